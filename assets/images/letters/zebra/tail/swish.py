"""The zebra's tail, zebra_t1 ... zebra_t6: a striped tail with a dark tuft, swinging from its
root at the top; the scene plays the frames forwards and back. All six are 30 x 60 pt, and the
root (x 15, y 4) lands on the standing zebra's rump."""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (30, 60)
FRAMES = 6
ROOT = (15, 4)
WHITE = "#fdfbf4"


def frame_svg(number):
    angle = -14 + 28 * (number - 1) / (FRAMES - 1)
    stem = f"M {fmt(ROOT[0])} {fmt(ROOT[1])} Q {fmt(ROOT[0] + 3)} 20 {fmt(ROOT[0])} 38"
    tail = (f'<path d="{stem}" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round" fill="none"/>'
            f'<path d="{stem}" stroke="{WHITE}" stroke-width="3.5" stroke-linecap="round" fill="none"/>'
            f'<path d="{stem}" stroke="{OUTLINE}" stroke-width="3.5" stroke-dasharray="2.5 3.5" fill="none"/>'
            + svgkit.path(f"M {fmt(ROOT[0] - 3)} 34 Q {fmt(ROOT[0] - 7)} 46 {fmt(ROOT[0] - 2)} 53 "
                          f"Q {fmt(ROOT[0])} 56 {fmt(ROOT[0] + 2)} 53 Q {fmt(ROOT[0] + 7)} 46 {fmt(ROOT[0] + 3)} 34 Z",
                          OUTLINE, True, 2)
            + f'<path d="M {fmt(ROOT[0] - 1)} 40 L {fmt(ROOT[0] - 2)} 50 M {fmt(ROOT[0] + 1.5)} 40 '
              f'L {fmt(ROOT[0] + 1.5)} 49" stroke="#5a4f66" stroke-width="1" stroke-linecap="round"/>')
    body = f'<g transform="rotate({fmt(angle)} {fmt(ROOT[0])} {fmt(ROOT[1])})">{tail}</g>'
    return svgkit.document(SIZE[0], SIZE[1], body)


def main(out_dir):
    for n in range(1, FRAMES + 1):
        (Path(out_dir) / f"zebra_t{n}.svg").write_text(frame_svg(n))


if __name__ == "__main__":
    main(sys.argv[1])
