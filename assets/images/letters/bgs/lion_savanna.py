"""The L scene's picture (lionbg): a golden savanna in the late afternoon, a flat rock to sit on.

The lion sits left of the middle, its paws on the rock at about y 290 (of 320, from the top) and
its mane reaching up to y 60; the letter stands right of the middle. Both keep to the band every
screen shape shows (x 27-453 at 4:3, y 25-295 at 16:9); the sun stays clear of the picker button
in the top right corner.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
HORIZON = 200
SKY_TOP, SKY_LOW = "#7cc8f2", "#ffe3a6"
HILLS = "#d9b070"
GRASS, GRASS_NEAR = "#e9c35a", "#d8a844"
ROCK, ROCK_TOP = "#a88d78", "#c4ab95"


def wave_path(base, waves, bottom, step=4):
    width = SIZE[0]
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {bottom} L " + " L ".join(points) + f" L {width + 8} {bottom} Z"


def acacia(x, ground, height, spread):
    trunk = (f'<path d="M {fmt(x)} {fmt(ground)} L {fmt(x + 1)} {fmt(ground - height * 0.65)} '
             f'L {fmt(x - spread * 0.35)} {fmt(ground - height)} M {fmt(x + 1)} {fmt(ground - height * 0.6)} '
             f'L {fmt(x + spread * 0.4)} {fmt(ground - height)}" fill="none" stroke="#6e5a44" '
             f'stroke-width="3" stroke-linecap="round"/>')
    crown = (f'<ellipse cx="{fmt(x)}" cy="{fmt(ground - height - 3)}" rx="{fmt(spread)}" '
             f'ry="{fmt(spread * 0.22)}" fill="#8aa956"/>'
             f'<ellipse cx="{fmt(x - spread * 0.2)}" cy="{fmt(ground - height - 7)}" rx="{fmt(spread * 0.6)}" '
             f'ry="{fmt(spread * 0.15)}" fill="#9dba63"/>')
    return trunk + crown


def tuft(x, y, size, colour):
    blades = " ".join(f"M {fmt(x + (k - 2) * size * 0.12)} {fmt(y)} Q {fmt(x + lean * size * 0.4)} "
                      f"{fmt(y - size * 0.5)} {fmt(x + lean * size)} {fmt(y - size * (1.1 - abs(lean) * 0.4))}"
                      for k, lean in enumerate((-0.7, -0.3, 0.05, 0.4, 0.75)))
    return f'<path d="{blades}" fill="none" stroke="{colour}" stroke-width="1.8" stroke-linecap="round"/>'


def picture():
    w, h = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            f'<radialGradient id="sun"><stop offset="0.6" stop-color="#fff4c2"/>'
            f'<stop offset="1" stop-color="#fff4c2" stop-opacity="0"/></radialGradient>')
    sky = f'<rect x="0" y="0" width="{w}" height="{HORIZON + 10}" fill="url(#sky)"/>'
    sun = (f'<circle cx="70" cy="58" r="42" fill="url(#sun)"/>'
           + svgkit.circle(70, 58, 24, "#ffd23f", True, 2))
    clouds = "".join(f'<g fill="#ffffff" opacity="0.85">' + "".join(
        f'<circle cx="{fmt(cx + dx)}" cy="{fmt(cy + dy)}" r="{fmt(r)}"/>'
        for dx, dy, r in ((-14, 2, 9), (-3, -5, 12), (11, -1, 10), (20, 4, 7))) + '</g>'
        for cx, cy in ((300, 50), (210, 92)))
    hills = f'<path d="{wave_path(HORIZON - 8, ((6, 2, 0.4), (4, 5, 1.3)), HORIZON + 20)}" fill="{HILLS}"/>'
    trees = acacia(330, HORIZON - 4, 34, 30) + acacia(420, HORIZON - 6, 22, 20) + acacia(28, HORIZON - 5, 26, 22)
    grass = f'<path d="{wave_path(HORIZON, ((3, 3, 0.2), (2, 7, 2.0)), h + 10)}" fill="{GRASS}"/>'
    near = f'<path d="{wave_path(268, ((5, 2, 1.0), (3, 6, 0.3)), h + 10)}" fill="{GRASS_NEAR}"/>'
    rock = (f'<path d="M 40 320 L 52 282 Q 70 266 150 264 Q 240 262 262 280 L 272 320 Z" '
            f'{svgkit.paint(ROCK, True, 2.5)}/>'
            f'<path d="M 60 282 Q 80 272 150 271 Q 230 270 252 283" fill="none" stroke="{ROCK_TOP}" '
            f'stroke-width="4" stroke-linecap="round"/>')
    tufts = "".join(tuft(x, y, s, "#b98a33") for x, y, s in
                    ((300, 300, 12), (330, 286, 9), (380, 304, 13), (440, 292, 10), (20, 296, 11),
                     (290, 240, 8), (400, 236, 7), (160, 226, 7)))
    return svgkit.document(w, h, sky + sun + clouds + hills + trees + grass + near + rock + tufts, defs)


def main(out_dir):
    (Path(out_dir) / "lionbg.svg").write_text(picture())


if __name__ == "__main__":
    main(sys.argv[1])
