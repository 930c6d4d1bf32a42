"""The E scene's picture (elephantbg): a warm savanna with a water hole, under a morning sky.

The elephant stands right of the middle with its feet on the grass at y 270 (of 320, from the
top), the letter at the left over the plain; both keep to the middle band every screen shape
shows (x 27-453 at 4:3, y 25-295 at 16:9), so the picture's details sit around them.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
HORIZON = 196
GRASS = "#c9d86a"
GRASS_NEAR = "#a9c957"
HILL = "#9fc7a0"


def wave_path(base, waves, bottom, step=4):
    width = SIZE[0]
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {bottom} L " + " L ".join(points) + f" L {width + 8} {bottom} Z"


def cloud(cx, cy, scale):
    puffs = [(-16, 2, 11), (-4, -6, 14), (12, -2, 12), (22, 4, 9), (2, 6, 11)]
    shapes = "".join(f'<circle cx="{fmt(cx + dx * scale)}" cy="{fmt(cy + dy * scale)}" r="{fmt(r * scale)}"/>'
                     for dx, dy, r in puffs)
    return f'<g fill="#ffffff" opacity="0.9">{shapes}</g>'


def acacia(x, ground, height, spread):
    """A flat-topped tree, far away and soft."""
    trunk = (f'<path d="M {fmt(x - 2)} {fmt(ground)} L {fmt(x - 1)} {fmt(ground - height * 0.7)} '
             f'L {fmt(x - spread * 0.3)} {fmt(ground - height)} M {fmt(x)} {fmt(ground - height * 0.6)} '
             f'L {fmt(x + spread * 0.35)} {fmt(ground - height)}" fill="none" stroke="#7a6a52" '
             f'stroke-width="2.4" stroke-linecap="round"/>')
    crown = (f'<ellipse cx="{fmt(x)}" cy="{fmt(ground - height - 3)}" rx="{fmt(spread)}" ry="{fmt(spread * 0.22)}" '
             f'fill="#7fae6e"/>'
             f'<ellipse cx="{fmt(x - spread * 0.25)}" cy="{fmt(ground - height - 6)}" rx="{fmt(spread * 0.6)}" '
             f'ry="{fmt(spread * 0.16)}" fill="#8fbe7b"/>')
    return trunk + crown


def tuft(x, y, size, colour):
    blades = []
    for k, lean in enumerate((-0.7, -0.3, 0.05, 0.4, 0.75)):
        tip_x = x + lean * size
        tip_y = y - size * (1.1 - abs(lean) * 0.4)
        blades.append(f"M {fmt(x + (k - 2) * size * 0.12)} {fmt(y)} Q {fmt(x + lean * size * 0.4)} "
                      f"{fmt(y - size * 0.5)} {fmt(tip_x)} {fmt(tip_y)}")
    return (f'<path d="{" ".join(blades)}" fill="none" stroke="{colour}" stroke-width="1.8" '
            f'stroke-linecap="round"/>')


def flower(x, y, colour):
    petals = "".join(f'<circle cx="{fmt(x + 2.6 * math.cos(a))}" cy="{fmt(y + 2.6 * math.sin(a))}" r="2.2" '
                     f'fill="{colour}"/>' for a in (k * 2 * math.pi / 5 for k in range(5)))
    return petals + f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="1.6" fill="{PALETTE["yellow"]}"/>'


def elephantbg_svg():
    width, height = SIZE
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#5ec2f2"/><stop offset="0.6" stop-color="#a8def7"/>'
            '<stop offset="1" stop-color="#fbe9b7"/></linearGradient>'
            '<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff6c9"/><stop offset="0.55" stop-color="#ffe27a"/>'
            '<stop offset="1" stop-color="#ffe27a" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#7fd0f5"/><stop offset="1" stop-color="{PALETTE["sky"]}"/>'
            '</linearGradient>')
    parts = [
        f'<rect width="{width}" height="{HORIZON + 20}" fill="url(#sky)"/>',
        '<circle cx="400" cy="76" r="46" fill="url(#sun)"/>',
        svgkit.circle(400, 76, 20, "#ffe066", True, 2),
        svgkit.highlight(394, 69, 9, 4, 0.45),
        cloud(92, 58, 1.0), cloud(250, 44, 0.8), cloud(330, 96, 0.6),
        # Far hills and trees on the horizon.
        f'<path d="{wave_path(HORIZON - 10, [(7, 2, 0.5), (4, 5, 2.0)], HORIZON + 30)}" fill="{HILL}"/>',
        acacia(60, HORIZON - 4, 26, 22), acacia(148, HORIZON - 6, 18, 15), acacia(456, HORIZON - 2, 24, 20),
        # The plain, then the nearer grass where the elephant stands.
        f'<path d="{wave_path(HORIZON, [(2, 3, 1.0), (1.5, 7, 0.2)], height + 4)}" fill="{GRASS}"/>',
        f'<path d="{wave_path(252, [(4, 2, 2.4), (2, 6, 0.9)], height + 4)}" fill="{GRASS_NEAR}" '
        f'stroke="{svgkit.darker(GRASS_NEAR, 0.2)}" stroke-width="1.6"/>',
        # The water hole, bottom left, the elephant's own bath.
        f'<ellipse cx="96" cy="282" rx="74" ry="16" fill="url(#water)" stroke="{svgkit.OUTLINE}" '
        f'stroke-width="2"/>',
        '<ellipse cx="78" cy="277" rx="30" ry="3.5" fill="#ffffff" opacity="0.45"/>',
        '<ellipse cx="128" cy="286" rx="16" ry="2.2" fill="#ffffff" opacity="0.35"/>',
    ]
    for x, y, size in [(36, 262, 9), (170, 272, 8), (208, 298, 10), (300, 300, 9), (440, 280, 10),
                       (404, 302, 8), (250, 262, 7), (20, 300, 8), (176, 290, 7), (356, 262, 6)]:
        parts.append(tuft(x, y, size, svgkit.darker(GRASS_NEAR, 0.28)))
    for x, y, colour in [(190, 300, PALETTE["pink"]), (262, 304, PALETTE["white"]), (318, 296, PALETTE["orange"]),
                         (424, 298, PALETTE["pink"]), (30, 252, PALETTE["white"]), (228, 258, PALETTE["purple"])]:
        parts.append(flower(x, y, colour))
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "elephantbg.svg").write_text(elephantbg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
