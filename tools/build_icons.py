#!/usr/bin/env python3
"""Builds the desktop's launcher icons from the generator in assets/desktop/.

    build_icons.py --source assets/desktop/icon.py --out build/icons

Writes the icon theme's tree under OUT: hicolor/NxN/apps/letterbloom.png for every size
below, and hicolor/scalable/apps/letterbloom.svg. Equal sources give byte-identical files.
"""
import argparse
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import image_jobs, png  # noqa: E402
from lbassets.procs import ToolError, run  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
NAME = "letterbloom"


def build(source, out):
    script, svgs, error = image_jobs.run_generator(source)
    if error:
        raise ToolError(error)
    if list(svgs) != [NAME + ".svg"]:
        raise ToolError(f"{script}: expected one picture, {NAME}.svg, got {sorted(svgs)}")
    theme = out / "hicolor"
    if theme.exists():
        shutil.rmtree(theme)
    scalable = theme / "scalable" / "apps" / (NAME + ".svg")
    scalable.parent.mkdir(parents=True)
    scalable.write_text(svgs[NAME + ".svg"])
    for size in SIZES:
        target = theme / f"{size}x{size}" / "apps" / (NAME + ".png")
        target.parent.mkdir(parents=True)
        run(["rsvg-convert", "-w", size, "-h", size, "-o", target, scalable], target)
        png.optimise(target, lossy=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    try:
        build(args.source.resolve(), args.out)
    except ToolError as e:
        print(f"build_icons: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
