"""The X scene's eight xylophone bars, s1 (the lowest note, at the left) to s8.

Each bar stands upright and fills its whole picture, because its physics box, the exact area a
finger strikes, is the picture's size turned 8 degrees: no transparent margin. All are 38 pt
wide; they shorten by 5 pt a bar from 150 pt, as a xylophone's bars shorten up the scale. Bar
1's size also sets the row's small overlaps (width / 32) and its rise (height / 32). The colours
run round the rainbow from red to purple, and two brass pins hold each bar to the frame's rails
a quarter of the way in from either end.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

WIDTH = 38
TALLEST = 150
SHORTER_BY = 5
COLOURS = ["red", "orange", "yellow", "lime", "green", "teal", "blue", "purple"]
PIN_FROM_END = 0.25  # of the bar's height; the background's rails pass under the pins
PIN = "#f2c14e"


def bar_svg(index):
    height = TALLEST - SHORTER_BY * (index - 1)
    colour = PALETTE[COLOURS[index - 1]]
    inset = svgkit.OUTLINE_WIDTH / 2
    w, h = WIDTH - 2 * inset, height - 2 * inset
    defs = (f'<linearGradient id="wood" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{svgkit.lighter(colour, 0.35)}"/>'
            f'<stop offset="0.5" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{svgkit.darker(colour, 0.18)}"/></linearGradient>')
    parts = [svgkit.rounded_rect(inset, inset, w, h, 9, "url(#wood)")]
    # The grain: a few soft lines along the bar.
    for x in (WIDTH * 0.3, WIDTH * 0.62):
        parts.append(f'<path d="M {fmt(x)} {fmt(height * 0.12)} L {fmt(x)} {fmt(height * 0.88)}" '
                     f'stroke="{svgkit.darker(colour, 0.22)}" stroke-width="1.2" stroke-linecap="round" '
                     f'opacity="0.45"/>')
    parts.append(svgkit.highlight(WIDTH * 0.3, height * 0.42, WIDTH * 0.1, height * 0.3, 0.3))
    for y in (height * PIN_FROM_END, height * (1 - PIN_FROM_END)):
        parts.append(svgkit.circle(WIDTH / 2, y, 3.6, PIN, width=1.6))
        parts.append(svgkit.highlight(WIDTH / 2 - 1, y - 1, 1.2, 0.9, 0.8))
    return svgkit.document(WIDTH, height, "".join(parts), defs)


def main(out_dir):
    for index in range(1, 9):
        (Path(out_dir) / f"s{index}.svg").write_text(bar_svg(index))


if __name__ == "__main__":
    main(sys.argv[1])
