"""The I scene's picture (icecream_bg): a summer park under a striped ice-cream-shop awning.

The ice cream stands right of the middle (x 240-420, y 60-260 of 320, from the bottom) and
every bite shows this picture through it, so behind it lie only sky, hills and grass. The
awning's scallops stay above y 285 (from the bottom), clear of the letter at the left; the
middle band every screen shape shows (x 27-453 at 4:3, y 25-295 at 16:9) holds the rest.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
HORIZON = 218  # from the top
STRIPES = ("#ff8fb8", "#fff3d6")


def hill_path(base, waves, bottom, step=4):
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
    return f'<g fill="#ffffff" opacity="0.92">{shapes}</g>'


def awning():
    width = SIZE[0]
    stripe = 30
    parts = []
    for k in range(width // stripe + 1):
        x = k * stripe
        colour = STRIPES[k % 2]
        # Each stripe ends in a round scallop.
        parts.append(f'<path d="M {x} 0 L {x + stripe} 0 L {x + stripe} 22 A {stripe / 2} {stripe / 2 * 0.8} 0 0 1 '
                     f'{x} 22 Z" fill="{colour}" stroke="{svgkit.OUTLINE}" stroke-width="2"/>')
    parts.append(f'<rect x="-4" y="-4" width="{width + 8}" height="12" fill="{PALETTE["pink"]}" '
                 f'stroke="{svgkit.OUTLINE}" stroke-width="2"/>')
    return "".join(parts)


def flower(x, y, colour):
    petals = "".join(f'<circle cx="{fmt(x + 2.8 * math.cos(a))}" cy="{fmt(y + 2.8 * math.sin(a))}" r="2.4" '
                     f'fill="{colour}"/>' for a in (k * 2 * math.pi / 5 for k in range(5)))
    return petals + f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="1.7" fill="{PALETTE["yellow"]}"/>'


def tree(x, ground, size):
    trunk = svgkit.rounded_rect(x - size * 0.12, ground - size * 1.1, size * 0.24, size * 1.1, 2, PALETTE["brown"],
                                width=1.8)
    crown = "".join(svgkit.circle(x + dx * size, ground - size * 1.3 + dy * size, r * size, colour, width=1.8)
                    for dx, dy, r, colour in ((-0.35, 0.1, 0.45, "#4fc27a"), (0.35, 0.1, 0.45, "#4fc27a"),
                                              (0, -0.25, 0.55, "#62d18a")))
    return trunk + crown


def icecream_bg_svg():
    width, height = SIZE
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#63c6f7"/><stop offset="0.7" stop-color="#b4e4fa"/>'
            '<stop offset="1" stop-color="#fff4d2"/></linearGradient>'
            '<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff8d0"/><stop offset="0.55" stop-color="#ffe27a"/>'
            '<stop offset="1" stop-color="#ffe27a" stop-opacity="0"/></radialGradient>')
    parts = [
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        '<circle cx="190" cy="78" r="42" fill="url(#sun)"/>',
        svgkit.circle(190, 78, 20, "#ffe066", outline=False),
        cloud(110, 92, 1.0), cloud(300, 64, 0.8), cloud(430, 110, 0.9),
        f'<path d="{hill_path(HORIZON - 14, [(10, 1, 0.4), (6, 2.3, 1.7)], height)}" fill="#a6dba0"/>',
        f'<path d="{hill_path(HORIZON + 8, [(7, 1.4, 2.1), (4, 3.1, 0.2)], height)}" fill="#8fd17f"/>',
        tree(40, HORIZON + 4, 22), tree(452, HORIZON + 2, 18),
        f'<path d="{hill_path(HORIZON + 36, [(4, 2, 0.9), (2, 5, 2.2)], height)}" fill="#74c365"/>',
    ]
    colours = [PALETTE["red"], PALETTE["purple"], "#ffffff", PALETTE["orange"], PALETTE["pink"]]
    for k in range(22):
        x = 14 + k * 21.5 + (k * 7) % 9
        y = HORIZON + 50 + (k * 13) % 40
        parts.append(flower(x, y, colours[k % len(colours)]))
    parts.append(awning())
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "icecream_bg.svg").write_text(icecream_bg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
