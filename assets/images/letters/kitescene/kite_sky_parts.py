"""The K scene's loose pictures: the two drifting clouds and the string's texture.

cloud1 and cloud2 are drawn with anchor (0, 0) and leave the screen at the left edge, so the
puffs fill their whole box; cloud2 starts at C.y + 50 and stays below 85 pt tall, so that its
top is in view on a 16:9 screen too.

kiterope is the texture every rope segment repeats along its length (repeat wrapping needs a
power-of-two picture): 16 x 8 pixels of twisted twine, whose left and right edges join and
whose 8 pixels (2.3 pt) are the string's thickness.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

EDGE = "#b9cbe6"
BELLY = "#e4eefb"

# name: (width, height, puffs as (x, y, r) in fractions of width, height and height)
CLOUDS = {
    "cloud1": (120, 60, [(0.17, 0.66, 0.3), (0.36, 0.48, 0.38), (0.58, 0.45, 0.42), (0.8, 0.6, 0.32),
                         (0.48, 0.7, 0.28)]),
    "cloud2": (150, 70, [(0.15, 0.68, 0.28), (0.3, 0.5, 0.36), (0.5, 0.47, 0.44), (0.7, 0.48, 0.38),
                         (0.85, 0.66, 0.28), (0.42, 0.7, 0.26), (0.62, 0.7, 0.26)]),
}

# Power-of-two pixels at 3.5 px per point; the size is a hair under 16 x 8 pt / 3.5 so the
# rasteriser's rounding up gives exactly 16 x 8.
ROPE_PIXELS = (16, 8)
TWINE = "#6b4a2b"
TWINE_LIGHT = "#a8784a"


def cloud_svg(width, height, puffs):
    circles = [(x * width, y * height, r * height) for x, y, r in puffs]
    edges = "".join(svgkit.circle(x, y, r + 1.6, EDGE, outline=False) for x, y, r in circles)
    fills = "".join(svgkit.circle(x, y, r, "url(#puff)", outline=False) for x, y, r in circles)
    shine = svgkit.highlight(width * 0.45, height * 0.3, width * 0.14, height * 0.06, 0.6)
    defs = (f'<linearGradient id="puff" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
            f'y2="{fmt(height)}"><stop offset="0.5" stop-color="#ffffff"/>'
            f'<stop offset="1" stop-color="{BELLY}"/></linearGradient>')
    return svgkit.document(width, height, edges + fills + shine, defs)


def rope_svg():
    px_w, px_h = ROPE_PIXELS
    width, height = px_w / 3.5 - 0.0003, px_h / 3.5 - 0.0003
    # Drawn in pixels: a dark core with light twists every 8 px, so 16 px hold two and join.
    strands = "".join(f'<path d="M {x} 0 L {x + 4} {px_h}" stroke="{TWINE_LIGHT}" stroke-width="1.6"/>'
                      for x in (-4, 4, 12))
    body = (f'<svg x="0" y="0" width="{fmt(width)}" height="{fmt(height)}" viewBox="0 0 {px_w} {px_h}" '
            f'preserveAspectRatio="none"><rect width="{px_w}" height="{px_h}" fill="{TWINE}"/>{strands}</svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
            f'viewBox="0 0 {fmt(width)} {fmt(height)}">{body}</svg>\n')


def main(out_dir):
    for name, (width, height, puffs) in CLOUDS.items():
        (Path(out_dir) / f"{name}.svg").write_text(cloud_svg(width, height, puffs))
    (Path(out_dir) / "kiterope.svg").write_text(rope_svg())


if __name__ == "__main__":
    main(sys.argv[1])
