#!/usr/bin/env python3
"""Contact sheets of every picture in a resource folder, and a listing of every sound.

    gallery.py --resources Resources --out gallery

Writes one PNG per folder (pictures labelled with their names, on a grey checker so white and
transparent parts show), gallery/sounds.txt with each sound's length and levels, and reports
the folder's total size.
"""
import argparse
import multiprocessing
import sys
from collections import defaultdict
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import sox  # noqa: E402
from lbassets.procs import ToolError, run  # noqa: E402
from lbassets.static_jobs import FONT_FILE  # noqa: E402

TILE = 180  # px per picture on a sheet
PER_SHEET = 48


def contact_sheets(res, out):
    folders = defaultdict(list)
    for path in sorted(res.rglob("*.png")):
        folders[path.parent.relative_to(res).as_posix()].append(path)
    written = []
    for folder, pictures in sorted(folders.items()):
        slug = "top" if folder == "." else folder.replace("/", "_")
        for part in range(0, len(pictures), PER_SHEET):
            chunk = pictures[part:part + PER_SHEET]
            sheet = out / f"{slug}{'' if part == 0 else f'_{part // PER_SHEET + 1}'}.png"
            run(["montage", "-font", FONT_FILE, "-pointsize", 12, "-label", "%f\\n%wx%h",
                 *chunk, "-geometry", f"{TILE}x{TILE}>+6+6", "-tile", "8x",
                 "-texture", "pattern:checkerboard", "-background", "#9a9a9a",
                 "-title", "resource folder (top level)" if folder == "." else folder, sheet], sheet)
            written.append(sheet)
    return written


def _sound_line(path):
    try:
        level = sox.stats(path)
        return f"{path.name:28} {level['length']:6.2f} s  peak {level['peak']:6.1f} dBFS  rms {level['rms']:6.1f} dBFS"
    except ToolError as e:
        return f"{path.name:28} UNREADABLE: {e}"


def sound_listing(res):
    sounds = sorted(p for p in (res / "sounds").glob("*") if p.suffix in (".mp3", ".ogg", ".wav"))
    with multiprocessing.Pool() as pool:
        return pool.map(_sound_line, sounds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    if not args.resources.is_dir():
        sys.exit(f"error: {args.resources}: no such folder (build it with tools/build_assets.py)")
    args.out.mkdir(parents=True, exist_ok=True)
    try:
        sheets = contact_sheets(args.resources, args.out)
        lines = sound_listing(args.resources)
    except ToolError as e:
        sys.exit(f"error: {e}")
    (args.out / "sounds.txt").write_text("\n".join(lines) + "\n")
    print("\n".join(lines))
    files = [p for p in args.resources.rglob("*") if p.is_file() and not p.name.startswith(".")]
    total = sum(p.stat().st_size for p in files)
    print(f"\n{len(sheets)} contact sheets in {args.out}; {len(lines)} sounds")
    print(f"{args.resources}: {len(files)} files, {total / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
