"""The hen's tap animation, ht1 to ht9: she ruffles up, sits down to lay and rises again."""
import sys
from pathlib import Path

from lbassets import hen_drawing


def main(out_dir):
    out = Path(out_dir)
    for number, pose in enumerate(hen_drawing.TAP, start=1):
        (out / f"ht{number}.svg").write_text(hen_drawing.hen_svg(pose))


if __name__ == "__main__":
    main(sys.argv[1])
