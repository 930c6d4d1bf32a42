"""The O scene's background, owlbg: a moonlit night over a wood, 480 x 320, anchored at (0, 0).

The owl sits right of the centre and the letter at the left edge, so the moon rises between
them, high enough to show above the letter; the top-right corner, under the picker button,
stays plain sky. The wood's dark hills fill the bottom, where the branch and the leaves go.
"""
import random
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
SKY_TOP, SKY_LOW = "#141a45", "#3b4f95"
MOON = (182, 62, 30)
STAR_COLOURS = ["#ffffff", "#fff3b0", "#cfe3ff"]
HILLS = [("#22336b", 236, [(0, 250), (90, 222), (200, 246), (320, 214), (480, 240)]),
         ("#1a2a4f", 270, [(0, 282), (120, 256), (250, 278), (380, 250), (480, 268)])]


def stars(count, seed):
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        x, y = rng.uniform(6, SIZE[0] - 6), rng.uniform(6, 220)
        if (x - MOON[0]) ** 2 + (y - MOON[1]) ** 2 < (MOON[2] + 16) ** 2 or (x > 420 and y < 60):
            continue
        r = rng.choice([0.7, 0.9, 1.1, 1.4, 1.8])
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{rng.choice(STAR_COLOURS)}" '
                   f'opacity="{fmt(rng.uniform(0.6, 1))}"/>')
    return "".join(out)


def hill(colour, _base, points):
    d = f"M 0 {SIZE[1] + 4} L {fmt(points[0][0])} {fmt(points[0][1])}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d += f" Q {fmt((x0 + x1) / 2)} {fmt(min(y0, y1) - 14)} {fmt(x1)} {fmt(y1)}"
    d += f" L {SIZE[0]} {SIZE[1] + 4} Z"
    return svgkit.path(d, colour, True, 2)


def pine(x, base, height, colour):
    half = height * 0.32
    d = (f"M {fmt(x)} {fmt(base - height)} L {fmt(x + half)} {fmt(base - height * 0.35)} "
         f"L {fmt(x + half * 0.45)} {fmt(base - height * 0.38)} L {fmt(x + half * 1.2)} {fmt(base)} "
         f"L {fmt(x - half * 1.2)} {fmt(base)} L {fmt(x - half * 0.45)} {fmt(base - height * 0.38)} "
         f"L {fmt(x - half)} {fmt(base - height * 0.35)} Z")
    return svgkit.path(d, colour, True, 2)


def background_svg():
    w, h = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            f'<radialGradient id="halo"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>')
    mx, my, mr = MOON
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + stars(70, 15)
    body += f'<circle cx="{mx}" cy="{my}" r="{mr * 2.2}" fill="url(#halo)"/>'
    body += svgkit.circle(mx, my, mr, "#fff3c4")
    for dx, dy, r in ((-9, -6, 6), (8, 9, 4.5), (11, -10, 3)):
        body += svgkit.circle(mx + dx, my + dy, r, "#f1dfa0", True, 1.2)
    body += hill(*HILLS[0])
    for x, height in ((24, 70), (62, 52), (300, 60), (440, 76), (468, 50)):
        body += pine(x, 262, height, "#1d3d4f")
    body += hill(*HILLS[1])
    return svgkit.document(w, h, body, defs)


def main(out_dir):
    (Path(out_dir) / "owlbg.svg").write_text(background_svg())


if __name__ == "__main__":
    main(sys.argv[1])
