"""The lion's mane (hair): a round wheel of tufts in two shades that the finger spins.

It turns through any angle about its centre, so it is radially even and fills its square
canvas; the alternating shades show it turning.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = 150
TUFTS = 16
SHADES = ("#c8641e", "#e6862c")
INNER = "#d8732a"
CORE = "#b9561a"


def mane_svg():
    c = SIZE / 2
    tufts = ""
    for k in range(TUFTS):
        a = 2 * math.pi * k / TUFTS
        tufts += svgkit.circle(c + 58 * math.cos(a), c + 58 * math.sin(a), 15.5, SHADES[k % 2])
    inner = svgkit.circle(c, c, 54, INNER, outline=False)
    streaks = ""
    for k in range(TUFTS):
        a = 2 * math.pi * (k + 0.5) / TUFTS
        streaks += (f'<path d="M {fmt(c + 30 * math.cos(a))} {fmt(c + 30 * math.sin(a))} '
                    f'L {fmt(c + 52 * math.cos(a))} {fmt(c + 52 * math.sin(a))}" stroke="{CORE}" '
                    f'stroke-width="3" stroke-linecap="round"/>')
    core = svgkit.circle(c, c, 36, CORE, outline=False)
    return svgkit.document(SIZE, SIZE, tufts + inner + streaks + core + svgkit.highlight(c - 30, c - 38, 16, 8, 0.2))


def main(out_dir):
    (Path(out_dir) / "hair.svg").write_text(mane_svg())


if __name__ == "__main__":
    main(sys.argv[1])
