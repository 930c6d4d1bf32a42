"""The G scene's picture (goatbg): a sunny farm field with a red barn, a wooden fence and hills.

The goat stands left of the middle with its feet at about y 280 (of 320, from the top) and its
head up to y 70; the letter stands right of the middle. The barn and the sun keep clear of both,
and of the picker button in the top right corner; everything that matters stays in the band
every screen shape shows (x 27-453 at 4:3, y 25-295 at 16:9).
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
HORIZON = 196
SKY_TOP, SKY_LOW = "#5fc0f5", "#d4f1ff"
HILLS, HILLS_FAR = "#8fd16a", "#b5e08c"
FIELD, FIELD_NEAR = "#6cc24a", "#58ad3c"
BARN, BARN_DARK, ROOF = "#d9443f", "#b5312e", "#7a4a3a"
WOOD = "#c8915a"


def wave_path(base, waves, bottom, step=4):
    width = SIZE[0]
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {bottom} L " + " L ".join(points) + f" L {width + 8} {bottom} Z"


def barn(x, ground):
    w, wall = 62, 40
    body = svgkit.path(f"M {fmt(x)} {fmt(ground)} L {fmt(x)} {fmt(ground - wall)} L {fmt(x + w / 2)} "
                       f"{fmt(ground - wall - 26)} L {fmt(x + w)} {fmt(ground - wall)} L {fmt(x + w)} "
                       f"{fmt(ground)} Z", BARN, True, 2)
    roof = (f'<path d="M {fmt(x - 5)} {fmt(ground - wall + 3)} L {fmt(x + w / 2)} {fmt(ground - wall - 29)} '
            f'L {fmt(x + w + 5)} {fmt(ground - wall + 3)}" fill="none" stroke="{ROOF}" stroke-width="5" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    door = svgkit.rounded_rect(x + w / 2 - 11, ground - 24, 22, 24, 1, BARN_DARK, True, 1.6)
    cross = (f'<path d="M {fmt(x + w / 2 - 11)} {fmt(ground - 24)} L {fmt(x + w / 2 + 11)} {fmt(ground)} '
             f'M {fmt(x + w / 2 + 11)} {fmt(ground - 24)} L {fmt(x + w / 2 - 11)} {fmt(ground)}" '
             f'stroke="#ffffff" stroke-width="2"/>')
    loft = svgkit.rounded_rect(x + w / 2 - 7, ground - wall - 12, 14, 11, 1, "#fff3d6", True, 1.4)
    return body + roof + door + cross + loft


def fence(y, x0, x1):
    posts = "".join(svgkit.rounded_rect(x - 3, y - 26, 6, 30, 1.5, WOOD, True, 1.6)
                    for x in range(x0, x1 + 1, 34))
    rails = "".join(svgkit.rounded_rect(x0 - 4, y - r, x1 - x0 + 8, 4, 1.5, WOOD, True, 1.4)
                    for r in (20, 10))
    return rails + posts


def flower(x, y, colour):
    petals = "".join(svgkit.circle(x + 3 * math.cos(a), y + 3 * math.sin(a), 2.2, colour, False)
                     for a in (k * math.pi / 2.5 for k in range(5)))
    return petals + svgkit.circle(x, y, 1.6, "#ffd23f", False)


def tuft(x, y, size, colour):
    blades = " ".join(f"M {fmt(x + (k - 2) * size * 0.12)} {fmt(y)} Q {fmt(x + lean * size * 0.4)} "
                      f"{fmt(y - size * 0.5)} {fmt(x + lean * size)} {fmt(y - size * (1.1 - abs(lean) * 0.4))}"
                      for k, lean in enumerate((-0.7, -0.3, 0.05, 0.4, 0.75)))
    return f'<path d="{blades}" fill="none" stroke="{colour}" stroke-width="1.8" stroke-linecap="round"/>'


def picture():
    w, h = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>')
    sky = f'<rect x="0" y="0" width="{w}" height="{HORIZON + 10}" fill="url(#sky)"/>'
    sun = svgkit.circle(60, 52, 22, "#ffd23f", True, 2) + svgkit.highlight(53, 45, 8, 5, 0.4)
    clouds = "".join(f'<g fill="#ffffff" opacity="0.9">' + "".join(
        f'<circle cx="{fmt(cx + dx)}" cy="{fmt(cy + dy)}" r="{fmt(r)}"/>'
        for dx, dy, r in ((-14, 2, 9), (-3, -5, 12), (11, -1, 10), (20, 4, 7))) + '</g>'
        for cx, cy in ((190, 46), (330, 80)))
    far = f'<path d="{wave_path(HORIZON - 22, ((8, 2, 0.9), (5, 4, 2.1)), HORIZON + 20)}" fill="{HILLS_FAR}"/>'
    hills = f'<path d="{wave_path(HORIZON - 8, ((6, 3, 0.4), (3, 5, 1.3)), HORIZON + 20)}" fill="{HILLS}"/>'
    field = f'<path d="{wave_path(HORIZON, ((2, 3, 0.2), (1.5, 7, 2.0)), h + 10)}" fill="{FIELD}"/>'
    near = f'<path d="{wave_path(276, ((4, 2, 1.0), (2, 6, 0.3)), h + 10)}" fill="{FIELD_NEAR}"/>'
    tufts = "".join(tuft(x, y, s, "#3f8f2c") for x, y, s in
                    ((300, 302, 12), (350, 288, 9), (420, 304, 13), (455, 290, 10), (20, 300, 11),
                     (250, 236, 8), (440, 236, 7), (60, 226, 7)))
    flowers = "".join(flower(x, y, c) for x, y, c in
                      ((40, 262, "#ffffff"), (270, 258, "#f563b3"), (430, 262, "#ffffff"), (460, 250, "#9b5de5"),
                       (34, 296, "#f563b3"), (240, 300, "#ffffff")))
    return svgkit.document(w, h, sky + sun + clouds + far + barn(400, HORIZON - 6) + hills + field
                           + fence(HORIZON + 14, 18, 460) + near + tufts + flowers, defs)


def main(out_dir):
    (Path(out_dir) / "goatbg.svg").write_text(picture())


if __name__ == "__main__":
    main(sys.argv[1])
