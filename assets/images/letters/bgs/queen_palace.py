"""The Q scene's background, queen_bg: a palace hall, 480 x 320, centred on the screen.

The queen and her throne stand right of the middle on the floor and the letter at the left
edge, so the hall's tall windows light the wall behind them while the top-right corner, under
the picker button, stays plain wall. A red carpet runs from the front edge to the throne.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
WALL_TOP, WALL_LOW = "#b58be0", "#e2c8f5"
FLOOR_Y = 236
FLOOR_LIGHT, FLOOR_DARK = "#f7e0b5", "#e6c48a"
PILLAR = "#f4ecff"
GOLD = "#ffc93c"
CARPET = "#d8324a"
WINDOWS = (70, 170, 380)
PILLARS = (20, 120, 222, 330, 430)


def window(x):
    """An arched window 56 wide with a sunny sky, centred on x."""
    left, top, w, h = x - 28, 58, 56, 120
    d = (f"M {fmt(left)} {fmt(top + h)} L {fmt(left)} {fmt(top + 28)} "
         f"A 28 28 0 0 1 {fmt(left + w)} {fmt(top + 28)} L {fmt(left + w)} {fmt(top + h)} Z")
    body = svgkit.path(d, "url(#glass)")
    body += (f'<path d="M {fmt(x)} {fmt(top + 2)} L {fmt(x)} {fmt(top + h)} M {fmt(left)} {fmt(top + 64)} '
             f'L {fmt(left + w)} {fmt(top + 64)}" stroke="{svgkit.OUTLINE}" stroke-width="2" fill="none"/>')
    body += svgkit.rounded_rect(left - 6, top + h - 2, w + 12, 8, 3, GOLD, True, 2)
    return body


def pillar(x):
    body = svgkit.rounded_rect(x - 9, 30, 18, FLOOR_Y - 30, 3, PILLAR, True, 2)
    body += f'<rect x="{fmt(x + 2)}" y="34" width="4" height="{FLOOR_Y - 38}" fill="#d9c8f0"/>'
    body += svgkit.rounded_rect(x - 13, 22, 26, 10, 3, GOLD, True, 2)
    body += svgkit.rounded_rect(x - 13, FLOOR_Y - 10, 26, 10, 3, GOLD, True, 2)
    return body


def banner(x, colour):
    d = f"M {fmt(x - 14)} 40 L {fmt(x + 14)} 40 L {fmt(x + 14)} 104 L {fmt(x)} 92 L {fmt(x - 14)} 104 Z"
    body = svgkit.path(d, colour, True, 2)
    body += svgkit.circle(x, 64, 6, GOLD, True, 1.5)
    body += svgkit.rounded_rect(x - 18, 34, 36, 7, 3, GOLD, True, 2)
    return body


def floor():
    w, h = SIZE
    body = f'<rect x="0" y="{FLOOR_Y}" width="{w}" height="{h - FLOOR_Y}" fill="{FLOOR_LIGHT}"/>'
    for row, y in enumerate(range(FLOOR_Y, h, 21)):
        for col, x in enumerate(range(-21 if row % 2 else 0, w, 42)):
            body += f'<rect x="{x}" y="{y}" width="21" height="21" fill="{FLOOR_DARK}"/>' if col % 2 == 0 else ""
    body += f'<path d="M 0 {FLOOR_Y} L {w} {FLOOR_Y}" stroke="{svgkit.OUTLINE}" stroke-width="2.5"/>'
    carpet = f"M 236 {FLOOR_Y} L 312 {FLOOR_Y} L 372 {h + 2} L 176 {h + 2} Z"
    body += svgkit.path(carpet, CARPET, True, 2.5)
    body += (f'<path d="M 244 {FLOOR_Y} L 190 {h} M 304 {FLOOR_Y} L 358 {h}" stroke="{GOLD}" '
             f'stroke-width="3" fill="none"/>')
    return body


def background_svg():
    w, h = SIZE
    defs = (f'<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{WALL_TOP}"/>'
            f'<stop offset="1" stop-color="{WALL_LOW}"/></linearGradient>'
            f'<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7fd3ff"/>'
            f'<stop offset="1" stop-color="#d9f3ff"/></linearGradient>')
    body = f'<rect width="{w}" height="{h}" fill="url(#wall)"/>'
    body += f'<rect x="0" y="0" width="{w}" height="18" fill="#8f5fc4"/>'
    body += f'<path d="M 0 18 L {w} 18" stroke="{svgkit.OUTLINE}" stroke-width="2.5"/>'
    for x in PILLARS:
        body += pillar(x)
    for x in WINDOWS:
        body += window(x)
    body += banner(276, svgkit.PALETTE["red"])
    body += floor()
    return svgkit.document(w, h, body, defs)


def main(out_dir):
    (Path(out_dir) / "queen_bg.svg").write_text(background_svg())


if __name__ == "__main__":
    main(sys.argv[1])
