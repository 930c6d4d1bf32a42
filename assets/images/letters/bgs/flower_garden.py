"""The F scene's picture (flowerbg): a sunny meadow with a fence and a few small far flowers.

The letter stands left of the middle and the big flower on its stem right of it, its head
around (320, 128 from the top); the sky behind the head is kept plain so the petals stand out,
and the sun shines between the letter and the flower, clear of the picker button in the top
right corner.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
HORIZON = 214
SKY_TOP, SKY_LOW = "#5fc4f7", "#c9efff"
HILLS, HILLS_FAR = "#7fd36a", "#a6e08a"
GRASS, GRASS_NEAR = "#58c257", "#45ad4a"
FENCE = "#f4e4c4"
SMALL_FLOWERS = ("#ff4f5e", "#ffd23f", "#f563b3", "#ffffff", "#9b5de5")


def wave_path(base, waves, bottom, step=4):
    width = SIZE[0]
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {bottom} L " + " L ".join(points) + f" L {width + 8} {bottom} Z"


def cloud(cx, cy, scale):
    return '<g fill="#ffffff" opacity="0.9">' + "".join(
        f'<circle cx="{fmt(cx + dx * scale)}" cy="{fmt(cy + dy * scale)}" r="{fmt(r * scale)}"/>'
        for dx, dy, r in ((-16, 3, 10), (-4, -6, 13), (11, -1, 11), (22, 4, 8))) + "</g>"


def fence():
    posts = "".join(svgkit.rounded_rect(x, HORIZON - 22, 7, 30, 2, FENCE, True, 1.5) for x in range(-4, 490, 34))
    rails = (svgkit.rounded_rect(-10, HORIZON - 16, 500, 5, 2, FENCE, True, 1.5)
             + svgkit.rounded_rect(-10, HORIZON - 6, 500, 5, 2, FENCE, True, 1.5))
    return rails + posts


def small_flower(x, y, r, colour):
    petals = "".join(svgkit.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, colour, True, 1.2)
                     for a in (2 * math.pi * k / 5 - math.pi / 2 for k in range(5)))
    stem = f'<path d="M {fmt(x)} {fmt(y)} L {fmt(x)} {fmt(y + r * 4)}" stroke="#2b8a3e" stroke-width="1.6"/>'
    return stem + petals + svgkit.circle(x, y, r * 0.6, "#ffb02e", True, 1.2)


def tuft(x, y, size):
    blades = " ".join(f"M {fmt(x + (k - 2) * size * 0.12)} {fmt(y)} Q {fmt(x + lean * size * 0.4)} "
                      f"{fmt(y - size * 0.5)} {fmt(x + lean * size)} {fmt(y - size * (1.1 - abs(lean) * 0.4))}"
                      for k, lean in enumerate((-0.7, -0.3, 0.05, 0.4, 0.75)))
    return f'<path d="{blades}" fill="none" stroke="#2f9440" stroke-width="1.8" stroke-linecap="round"/>'


def picture():
    w, h = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            f'<radialGradient id="sun"><stop offset="0.6" stop-color="#fff6c8"/>'
            f'<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>')
    sky = f'<rect x="0" y="0" width="{w}" height="{HORIZON + 10}" fill="url(#sky)"/>'
    rays = "".join(f'<path d="M {fmt(196 + 30 * math.cos(a))} {fmt(50 + 30 * math.sin(a))} '
                   f'L {fmt(196 + 40 * math.cos(a))} {fmt(50 + 40 * math.sin(a))}" stroke="#ffc21f" '
                   f'stroke-width="4" stroke-linecap="round"/>' for a in (2 * math.pi * k / 10 for k in range(10)))
    sun = f'<circle cx="196" cy="50" r="46" fill="url(#sun)"/>' + rays + svgkit.circle(196, 50, 22, "#ffd23f", True, 2)
    clouds = cloud(72, 42, 0.9) + cloud(432, 122, 0.8) + cloud(180, 130, 0.6)
    far = f'<path d="{wave_path(HORIZON - 26, ((8, 2, 0.9), (5, 5, 0.2)), HORIZON + 20)}" fill="{HILLS_FAR}"/>'
    hills = f'<path d="{wave_path(HORIZON - 12, ((6, 3, 2.1), (3, 7, 1.0)), HORIZON + 20)}" fill="{HILLS}"/>'
    grass = f'<path d="{wave_path(HORIZON, ((3, 3, 0.2), (2, 7, 2.0)), h + 10)}" fill="{GRASS}"/>'
    near = f'<path d="{wave_path(282, ((4, 2, 1.0), (3, 6, 0.3)), h + 10)}" fill="{GRASS_NEAR}"/>'
    flowers = "".join(small_flower(x, y, r, SMALL_FLOWERS[i % len(SMALL_FLOWERS)]) for i, (x, y, r) in enumerate(
        ((30, 250, 5), (70, 236, 4), (180, 244, 4.5), (220, 262, 5), (420, 248, 5), (460, 236, 4),
         (395, 280, 6), (20, 292, 6), (250, 296, 5.5), (450, 300, 6))))
    tufts = "".join(tuft(x, y, s) for x, y, s in
                    ((110, 300, 12), (160, 286, 9), (290, 304, 11), (360, 298, 10), (60, 272, 8), (470, 270, 9)))
    body = sky + sun + clouds + far + hills + fence() + grass + near + flowers + tufts
    return svgkit.document(w, h, body, defs)


def main(out_dir):
    (Path(out_dir) / "flowerbg.svg").write_text(picture())


if __name__ == "__main__":
    main(sys.argv[1])
