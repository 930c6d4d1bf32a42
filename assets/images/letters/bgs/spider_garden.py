"""The S scene's backdrop, spiderbg: a dim garden corner at dusk, 480 x 320, anchor (0, 0) at (0, 0).

A deep blue-violet evening sky with a pale moon and a few stars, the corner where two wooden
fence walls meet behind the middle (the web hangs across it), and dark flower bushes along the
bottom. The middle stays plain so that the spider and its silvery web stand out; the top-right
corner, under the picker button, stays calm sky, and the letter stands on the plain left.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
SKY_TOP, SKY_LOW = "#2e2f6e", "#6a5a9e"
FENCE, FENCE_DARK = "#7a6250", "#5a4638"
BUSH, BUSH_DARK = "#2f7a5a", "#225c44"
GROUND = "#3e5a3a"
PETALS = (PALETTE["pink"], PALETTE["yellow"], PALETTE["purple"], PALETTE["orange"])


def sky():
    w, h = SIZE
    stars = "".join(svgkit.circle(x, y, r, "#fff6c8", outline=False)
                    for x, y, r in ((40, 30, 1.4), (120, 18, 1.1), (200, 40, 1.2), (300, 22, 1.0), (370, 48, 1.3),
                                    (90, 70, 0.9), (260, 64, 0.8), (410, 90, 1.0)))
    moon = (svgkit.circle(340, 70, 22, "#fff3c4", True, 2.5)
            + svgkit.circle(332, 64, 4, "#efe0a8", outline=False) + svgkit.circle(348, 80, 3, "#efe0a8", outline=False))
    return f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + stars + moon


def fence():
    _, h = SIZE
    # Two walls of planks meeting in the corner at x = 240: their tops slope down to the sides.
    planks = ""
    for i in range(12):
        for side in (-1, 1):
            x0 = 240 + side * i * 22
            x1 = x0 + side * 22
            top0 = 120 + i * 7
            top1 = 120 + (i + 1) * 7
            left, right = sorted((x0, x1))
            tl, tr = (top0, top1) if side > 0 else (top1, top0)
            d = (f"M {fmt(left)} {h} L {fmt(left)} {fmt(tl + 6)} L {fmt((left + right) / 2)} {fmt(min(tl, tr) - 2)} "
                 f"L {fmt(right)} {fmt(tr + 6)} L {fmt(right)} {h} Z")
            shade = FENCE if (i + (side > 0)) % 2 else svgkit.mix(FENCE, FENCE_DARK, 0.4)
            planks += svgkit.path(d, shade, True, 2)
    rails = ""
    for y0 in (190, 250):
        for side in (-1, 1):
            x_end = 240 + side * 264
            rails += (f'<path d="M 240 {y0} L {fmt(x_end)} {fmt(y0 + 84)}" stroke="{FENCE_DARK}" '
                      f'stroke-width="7" stroke-linecap="round" opacity="0.7"/>')
    corner = f'<path d="M 240 118 L 240 {h}" stroke="#3a2c22" stroke-width="3"/>'
    return planks + rails + corner


def bushes():
    w, h = SIZE
    blobs = ""
    for i in range(14):
        x = i * 37 - 8
        r = 26 + 9 * math.sin(i * 1.9)
        blobs += svgkit.circle(x, h - 10 + 4 * math.cos(i * 2.7), r, BUSH if i % 2 else BUSH_DARK, True, 2.5)
    flowers = ""
    for i in range(11):
        x = 18 + i * 44 + 8 * math.sin(i * 3.1)
        y = h - 30 + 8 * math.cos(i * 2.2)
        colour = PETALS[i % len(PETALS)]
        petals = "".join(svgkit.circle(x + 5 * math.cos(a * math.pi / 3), y + 5 * math.sin(a * math.pi / 3), 3.6,
                                       colour, True, 1.4) for a in range(6))
        flowers += petals + svgkit.circle(x, y, 2.8, PALETTE["cream"], True, 1.2)
    ground = f'<rect x="0" y="{h - 8}" width="{w}" height="8" fill="{GROUND}"/>'
    return ground + blobs + flowers


def backdrop_svg():
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="0.6" stop-color="{SKY_LOW}"/></linearGradient>')
    return svgkit.document(*SIZE, sky() + fence() + bushes(), defs)


def main(out_dir):
    (Path(out_dir) / "spiderbg.svg").write_text(backdrop_svg())


if __name__ == "__main__":
    main(sys.argv[1])
