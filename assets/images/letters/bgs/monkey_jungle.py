"""The M scene's backdrop, monkeybg: a sunny jungle clearing, 480 x 320, drawn at the centre.

The top is a light canopy glow where the branch and the monkey hang; trunks and hanging vines
stand back at the sides and leave the middle open for the swinging monkey; a grassy floor runs
along the bottom (the monkey's ground). The top-right corner, under the picker button, stays
calm leafy green, and the letter stands on the plain left-middle.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
SKY_TOP, SKY_LOW = "#c9f2a6", "#fdf8d2"
FAR = svgkit.mix(PALETTE["green"], "#ffffff", 0.55)
MID = svgkit.mix(PALETTE["green"], PALETTE["teal"], 0.25)
CANOPY = svgkit.mix(PALETTE["green"], PALETTE["lime"], 0.2)
TRUNK = "#8a5a32"
VINE = "#3f9b45"
GRASS = svgkit.mix(PALETTE["lime"], PALETTE["green"], 0.3)
GRASS_DARK = svgkit.mix(PALETTE["green"], "#000000", 0.1)


def hills(base, amplitude, periods, colour, phase):
    w, h = SIZE
    points = [(x, base + amplitude * math.sin(x / w * periods * 2 * math.pi + phase)) for x in range(0, w + 1, 8)]
    d = "M 0 " + fmt(h) + " " + " ".join(f"L {x} {fmt(y)}" for x, y in points) + f" L {w} {h} Z"
    return svgkit.path(d, colour, outline=False)


def canopy():
    w, _ = SIZE
    blobs = ""
    for i in range(17):
        x = i * 30 - 5
        r = 26 + 8 * math.sin(i * 1.7)
        blobs += svgkit.circle(x, 6 + 6 * math.cos(i * 2.3), r, CANOPY, True, 2.5)
    return blobs + svgkit.rounded_rect(-10, -10, w + 20, 18, 0, CANOPY, outline=False)


def tree(x, width, lean):
    _, h = SIZE
    d = (f"M {fmt(x - width / 2)} {h + 5} C {fmt(x - width / 2 + lean)} 200, {fmt(x - width / 3 + lean)} 80, "
         f"{fmt(x - width / 3 + lean)} 0 L {fmt(x + width / 3 + lean)} 0 C {fmt(x + width / 3 + lean)} 80, "
         f"{fmt(x + width / 2 + lean)} 200, {fmt(x + width / 2)} {h + 5} Z")
    bark = "".join(f'<path d="M {fmt(x - 4 + lean * (1 - y / h))} {y} q 4 -6 8 0" fill="none" stroke="#5f3b1e" '
                   f'stroke-width="1.6" stroke-linecap="round"/>' for y in (70, 140, 210))
    return svgkit.path(d, TRUNK) + bark


def vine(x, length, sway):
    d = f"M {fmt(x)} 0 C {fmt(x + sway)} {fmt(length * 0.35)}, {fmt(x - sway)} {fmt(length * 0.7)}, {fmt(x)} {fmt(length)}"
    leaves = ""
    for i in range(1, 6):
        t = i / 6
        ly = length * t
        lx = x + sway * math.sin(t * math.pi * 2) * 0.4
        side = 1 if i % 2 else -1
        leaves += (f'<ellipse cx="{fmt(lx + side * 5)}" cy="{fmt(ly)}" rx="6" ry="3" '
                   f'transform="rotate({side * 30} {fmt(lx + side * 5)} {fmt(ly)})" {svgkit.paint(PALETTE["lime"], True, 1.6)}/>')
    return (f'<path d="{d}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{VINE}" stroke-width="2.6" stroke-linecap="round"/>' + leaves)


def floor():
    w, h = SIZE
    d = "M 0 " + fmt(h) + " L 0 292 " + " ".join(
        f"Q {fmt(x + 6)} {fmt(280 - 6 * (1 + math.sin(x)))} {fmt(x + 12)} 292" for x in range(0, w, 12)) + f" L {w} {h} Z"
    flowers = "".join(svgkit.circle(x, 300 + 6 * math.sin(x), 3.2, PALETTE[c], True, 1.4)
                      for x, c in ((70, "yellow"), (150, "pink"), (215, "orange"), (330, "yellow"), (420, "pink")))
    return svgkit.path(d, GRASS) + hills(306, 3, 5, GRASS_DARK, 0.4) + flowers


def main(out_dir):
    w, h = SIZE
    defs = (f'<linearGradient id="glow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#glow)"/>'
            + hills(230, 10, 3, FAR, 0.8) + hills(262, 8, 4, MID, 2.1)
            + tree(36, 46, 6) + tree(452, 40, -8) + tree(128, 22, 4)
            + vine(176, 150, 10) + vine(402, 120, -8) + vine(80, 90, 6)
            + canopy() + floor())
    (Path(out_dir) / "monkeybg.svg").write_text(svgkit.document(w, h, body, defs))


if __name__ == "__main__":
    main(sys.argv[1])
