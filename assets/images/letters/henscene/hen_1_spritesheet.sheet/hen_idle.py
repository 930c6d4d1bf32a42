"""The hen's idle loop, h1 to h7, and the egg she lays, Egg."""
import sys
from pathlib import Path

from lbassets import hen_drawing


def main(out_dir):
    out = Path(out_dir)
    for number, pose in enumerate(hen_drawing.IDLE, start=1):
        (out / f"h{number}.svg").write_text(hen_drawing.hen_svg(pose))
    (out / "Egg.svg").write_text(hen_drawing.egg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
