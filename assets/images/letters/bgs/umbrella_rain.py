"""The U scene's picture (umbrella_bg): a park on a rainy day under soft grey-blue clouds.

The scene hangs its rain emitters on this picture and places them in its own points, so it is
exactly the design size. It is opaque everywhere, for the world's outlines are drawn beneath it.
The umbrella stands left of the middle on the path (its hook at about y 255 from the top), the
letter right of the middle; both keep to the band every screen shape shows.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
HORIZON = 205
SKY_TOP, SKY_LOW = "#8fa9c9", "#d4e2ee"
CLOUD, CLOUD_DARK = "#eef3f8", "#b9c8da"
HILLS, GRASS, GRASS_NEAR = "#7fbf7a", "#62b35f", "#4fa04f"
PATH, PUDDLE = "#d9c39a", "#a9cbe8"


def wave_path(base, waves, bottom, step=4):
    width = SIZE[0]
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {bottom} L " + " L ".join(points) + f" L {width + 8} {bottom} Z"


def cloud(cx, cy, scale, fill):
    puffs = ((-22, 4, 13), (-8, -6, 17), (10, -4, 15), (25, 5, 11), (0, 8, 14))
    return f'<g fill="{fill}">' + "".join(
        f'<circle cx="{fmt(cx + dx * scale)}" cy="{fmt(cy + dy * scale)}" r="{fmt(r * scale)}"/>'
        for dx, dy, r in puffs) + '</g>'


def tree(x, ground, height, crown):
    trunk = svgkit.rounded_rect(x - 4, ground - height, 8, height, 3, "#8a5a32", True, 2)
    top = (svgkit.circle(x, ground - height - crown * 0.4, crown, "#3f9a52", True, 2)
           + svgkit.highlight(x - crown * 0.35, ground - height - crown * 0.8, crown * 0.4, crown * 0.25, 0.25))
    return trunk + top


def puddle(cx, cy, rx):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(rx * 0.28)}" '
            f'{svgkit.paint(PUDDLE, True, 1.5)}/>'
            f'<ellipse cx="{fmt(cx - rx * 0.3)}" cy="{fmt(cy - rx * 0.06)}" rx="{fmt(rx * 0.3)}" '
            f'ry="{fmt(rx * 0.07)}" fill="#ffffff" opacity="0.6"/>')


def flower(x, y, colour):
    petals = "".join(svgkit.circle(x + 3.2 * math.cos(a), y + 3.2 * math.sin(a), 2.4, colour, False)
                     for a in (k * math.pi / 2.5 for k in range(5)))
    return petals + svgkit.circle(x, y, 1.8, "#ffd23f", False)


def picture():
    w, h = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>')
    sky = f'<rect x="0" y="0" width="{w}" height="{HORIZON + 10}" fill="url(#sky)"/>'
    clouds = (cloud(70, 40, 1.3, CLOUD_DARK) + cloud(250, 30, 1.6, CLOUD_DARK) + cloud(400, 48, 1.2, CLOUD_DARK)
              + cloud(160, 62, 1.0, CLOUD) + cloud(330, 74, 0.9, CLOUD))
    hills = f'<path d="{wave_path(HORIZON - 10, ((7, 2, 0.8), (4, 5, 2.1)), HORIZON + 20)}" fill="{HILLS}"/>'
    trees = tree(40, HORIZON + 2, 26, 22) + tree(440, HORIZON, 30, 26) + tree(300, HORIZON - 4, 18, 16)
    grass = f'<path d="{wave_path(HORIZON, ((3, 3, 0.2), (2, 7, 2.0)), h + 10)}" fill="{GRASS}"/>'
    near = f'<path d="{wave_path(285, ((4, 2, 1.0), (2, 6, 0.3)), h + 10)}" fill="{GRASS_NEAR}"/>'
    walk = (f'<path d="M 150 320 Q 190 250 228 214 L 262 214 Q 250 260 300 320 Z" '
            f'{svgkit.paint(PATH, True, 2)}/>')
    puddles = puddle(225, 268, 34) + puddle(360, 250, 22) + puddle(95, 292, 20)
    flowers = "".join(flower(x, y, c) for x, y, c in
                      ((60, 240, "#f563b3"), (120, 255, "#ffffff"), (330, 292, "#ff9a1f"),
                       (410, 268, "#f563b3"), (455, 300, "#ffffff"), (30, 300, "#9b5de5")))
    return svgkit.document(w, h, sky + clouds + hills + trees + grass + near + walk + puddles + flowers, defs)


def main(out_dir):
    (Path(out_dir) / "umbrella_bg.svg").write_text(picture())


if __name__ == "__main__":
    main(sys.argv[1])
