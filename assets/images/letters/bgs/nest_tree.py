"""The N scene's picture (nestbg): up in a tree on a sunny day.

Leafy boughs frame the top and the right, where the trunk stands and the nest's branch comes
from; the middle, where the nest sits (x 120-360, y 105-215 from the bottom), stays open sky so
the brown nest and the eggs stand out. The letter covers the top left corner and the picker
button the top right, so the foliage there is plain. Every screen shape shows the middle band
(x 27-453 at 4:3, y 25-295 at 16:9).
"""
import math
import random
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
SKY_TOP = "#6cc7fb"
SKY_LOW = "#e3f6ff"
FAR_LEAVES = "#a9dd8f"
LEAVES = "#5cbf55"
DARK_LEAVES = "#3f9c47"
TRUNK = "#8a5a32"


def clump(rng, cx, cy, r, colour, puffs=6):
    """A rounded mass of leaves: overlapping circles with a lighter top."""
    circles = []
    for k in range(puffs):
        a = 2 * math.pi * k / puffs + rng.uniform(-0.3, 0.3)
        d = r * rng.uniform(0.45, 0.7)
        circles.append((cx + d * math.cos(a), cy + d * math.sin(a), r * rng.uniform(0.45, 0.6)))
    circles.append((cx, cy, r * 0.65))
    return "".join(svgkit.circle(x, y, rr, colour, outline=False) for x, y, rr in circles)


def cloud(x, y, scale):
    puffs = [(-18, 2, 11), (-4, -6, 15), (14, -2, 12), (26, 4, 8), (2, 6, 10)]
    return "".join(svgkit.circle(x + dx * scale, y + dy * scale, r * scale, "#ffffff", outline=False)
                   for dx, dy, r in puffs)


def main(out_dir):
    width, height = SIZE
    rng = random.Random("nest-tree")
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            + svgkit.gloss_gradient("trunk", TRUNK))
    far = "".join(clump(rng, x, 300 + rng.uniform(-8, 8), 40, FAR_LEAVES) for x in range(-20, 520, 60))
    sun = (svgkit.circle(300, 52, 26, "#fff3b0", outline=False) + svgkit.circle(300, 52, 20, PALETTE["yellow"]))
    trunk = (svgkit.path("M 436 330 C 446 220 444 120 452 -10 L 500 -10 L 500 330 Z", "url(#trunk)")
             + "".join(f'<path d="M {fmt(x)} {fmt(y)} q 6 8 2 18" fill="none" stroke="#6b4226" '
                       f'stroke-width="2" stroke-linecap="round"/>' for x, y in [(458, 60), (466, 150), (456, 240)]))
    top = "".join(clump(rng, x, rng.uniform(-4, 8), 34, LEAVES) for x in range(-10, 500, 48))
    top_dark = "".join(clump(rng, x, -14, 30, DARK_LEAVES) for x in range(10, 500, 56))
    right = "".join(clump(rng, 470 + rng.uniform(-6, 6), y, 30, LEAVES) for y in (40, 110, 190))
    bushes = "".join(clump(rng, x, 318, 26, LEAVES) for x in range(0, 500, 70))
    body = (f'<rect width="{width}" height="{height}" fill="url(#sky)"/>' + sun
            + cloud(200, 80, 1.0) + cloud(390, 120, 0.8) + far + trunk + top_dark + top + right + bushes)
    (Path(out_dir) / "nestbg.svg").write_text(svgkit.document(width, height, body, defs))


if __name__ == "__main__":
    main(sys.argv[1])
