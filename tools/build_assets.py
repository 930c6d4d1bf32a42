#!/usr/bin/env python3
"""Builds the game's resource folder from the committed sources in assets/.

    build_assets.py --assets assets --out Resources [--jobs N]

Only recipes whose inputs changed run again (see lbassets/manifest.py), on all cores; equal
sources give byte-identical files. Pictures come from assets/images/, sounds from the recipe
modules in assets/sounds/, the font from the system's font package.
"""
import argparse
import contextlib
import fcntl
import multiprocessing
import os
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import image_jobs, sound_jobs, static_jobs  # noqa: E402
from lbassets.jobs import run_jobs  # noqa: E402
from lbassets.manifest import Manifest  # noqa: E402
from lbassets.procs import ToolError  # noqa: E402

# command: the Debian package that provides it
REQUIRED_TOOLS = {
    "rsvg-convert": "librsvg2-bin", "optipng": "optipng", "pngquant": "pngquant",
    "convert": "imagemagick", "fc-match": "fontconfig", "sox": "sox", "text2wave": "festival",
    "lame": "lame", "oggenc": "vorbis-tools",
}


def missing_tools():
    return {tool: package for tool, package in REQUIRED_TOOLS.items() if shutil.which(tool) is None}


def collect_jobs(assets_dir, manifest, pool, log):
    """Every recipe of the resource folder; generator failures come back as errors."""
    images = assets_dir / "images"
    generated, errors = ({}, [])
    if images.is_dir():
        generated, errors = image_jobs.generated_svgs(images, manifest, pool, log)
    jobs = []
    if images.is_dir():
        jobs, picture_errors = image_jobs.picture_jobs(images, generated)
        errors += picture_errors
    jobs += sound_jobs.sound_jobs(assets_dir / "sounds")
    jobs += static_jobs.font_jobs()
    jobs += static_jobs.plist_jobs(assets_dir)
    return jobs, errors


@contextlib.contextmanager
def exclusive(out_dir, log):
    """Several build folders may share one resource folder; their builds take turns."""
    with open(out_dir / ".build.lock", "w") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            log(f"waiting for another build of {out_dir}")
            fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def build(assets_dir, out_dir, processes=None, log=print):
    """Brings out_dir up to date; returns the list of errors (empty on success)."""
    assets_dir, out_dir = Path(assets_dir).resolve(), Path(out_dir).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    with exclusive(out_dir, log):
        return _build(assets_dir, out_dir, processes, log)


def _build(assets_dir, out_dir, processes, log):
    manifest = Manifest.load(out_dir)
    with multiprocessing.Pool(processes or len(os.sched_getaffinity(0))) as pool:
        try:
            jobs, errors = collect_jobs(assets_dir, manifest, pool, log)
            for error in errors:
                log(f"FAILED {error}")
            # With sources unreadable, their old outputs are kept rather than taken for stale.
            errors += run_jobs(jobs, manifest, pool, log, remove_stale=not errors)
        finally:
            manifest.save()
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=Path, help="the source folder (assets/)")
    parser.add_argument("--out", required=True, type=Path, help="the resource folder to write")
    parser.add_argument("--jobs", "-j", type=int, default=None, help="worker processes (default: all cores)")
    parser.add_argument("--quiet", "-q", action="store_true", help="report only failures and the summary")
    args = parser.parse_args()

    missing = missing_tools()
    if missing:
        packages = " ".join(sorted(set(missing.values())))
        sys.exit(f"error: missing tools: {', '.join(sorted(missing))}\n"
                 f"install the Debian packages {packages} (scripts/setup.sh installs everything)")
    if not args.assets.is_dir():
        sys.exit(f"error: {args.assets}: no such folder")

    started = time.monotonic()
    log = (lambda message: message.startswith("FAILED") and print(message)) if args.quiet else print
    try:
        errors = build(args.assets, args.out, args.jobs, log)
    except (ToolError, ValueError) as e:
        sys.exit(f"error: {e}")
    seconds = time.monotonic() - started
    if errors:
        print(f"\n{len(errors)} recipes failed ({seconds:.1f} s):", file=sys.stderr)
        for error in errors:
            print(f"  {error}", file=sys.stderr)
        sys.exit(1)
    print(f"{args.out}: up to date ({seconds:.1f} s)")


if __name__ == "__main__":
    main()
