"""The command line the listening checks share: a resource folder in, one line per file and a
count out, exit status 1 when any file fails."""
import argparse
import sys
from pathlib import Path

from .procs import ToolError


def main(description, check, total, counted):
    """`check(resources, jobs)` returns (lines, recognised, passed); `counted` names what
    `total` counts, as in "letter names"."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--resources", required=True, type=Path)
    parser.add_argument("--jobs", "-j", type=int, default=2)
    args = parser.parse_args()
    if not args.resources.is_dir():
        sys.exit(f"error: {args.resources}: no such folder (build it with tools/build_assets.py)")
    try:
        lines, recognised, passed = check(args.resources, args.jobs)
    except ToolError as e:
        sys.exit(f"error: {e}")
    print("\n".join(lines))
    print(f"{args.resources}: {recognised} of {total} {counted} recognised")
    sys.exit(0 if passed else 1)
