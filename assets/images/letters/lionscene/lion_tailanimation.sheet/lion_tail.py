"""The lion's tail, tail_1 to tail_6: one wag from leaning far out to nearly upright.

It grows from the lower right of its canvas, which lies behind the body's left haunch, and
curls up to a dark tuft; every frame turns it about that root, so all share one size.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (60, 80)
ROOT = (52, 76)
LENGTH = 56
FUR = "#f2b33d"
TUFT = "#a4521c"
LEANS = {1: 42, 2: 35, 3: 28, 4: 21, 5: 14, 6: 8}  # degrees from upright, towards the left


def tail_svg(lean):
    a = math.radians(lean)
    tip = (ROOT[0] - LENGTH * math.sin(a), ROOT[1] - LENGTH * math.cos(a))
    # The curve bows outwards and its end flicks back towards the upright.
    bend = (ROOT[0] - LENGTH * 0.62 * math.sin(a + 0.35), ROOT[1] - LENGTH * 0.62 * math.cos(a + 0.35))
    d = f"M {fmt(ROOT[0])} {fmt(ROOT[1])} Q {fmt(bend[0])} {fmt(bend[1])} {fmt(tip[0])} {fmt(tip[1])}"
    stroke = (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="8.5" stroke-linecap="round"/>'
              f'<path d="{d}" fill="none" stroke="{FUR}" stroke-width="4.5" stroke-linecap="round"/>')
    tuft = (f'<g transform="translate({fmt(tip[0])} {fmt(tip[1])}) rotate({fmt(-lean)})">'
            f'<path d="M 0 4 C -9 2 -8 -9 0 -13 C 8 -9 9 2 0 4 Z" {svgkit.paint(TUFT, True, 2)}/>'
            + svgkit.highlight(-2, -6, 2, 3, 0.3) + '</g>')
    return svgkit.document(*SIZE, stroke + tuft)


def main(out_dir):
    for frame, lean in LEANS.items():
        (Path(out_dir) / f"tail_{frame}.svg").write_text(tail_svg(lean))


if __name__ == "__main__":
    main(sys.argv[1])
