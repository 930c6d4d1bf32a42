"""The K scene's picture (kitebg): a wide breezy sky over rolling green hills.

The sky takes the upper three quarters, where the kite flies (its string runs down to a point
below the middle of the bottom edge) and the two clouds drift (at C.y - 100 and C.y + 50). The
hills keep low, under the letter at the bottom right, and hold only small details: every screen
shape shows the middle band (x 27-453 at 4:3, y 25-295 at 16:9).
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
SKY_TOP = "#4fb4f2"
SKY_LOW = "#c9ecff"
FAR_HILL = "#9fd6a0"
NEAR_HILL = "#6cc56a"
FRONT_HILL = "#4fae55"


def hill_path(base, waves, step=4):
    width, height = SIZE
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {height + 8} L " + " L ".join(points) + f" L {width + 8} {height + 8} Z"


def sun(cx, cy, r):
    rays = []
    for k in range(12):
        a = k * math.pi / 6
        rays.append(f"M {fmt(cx + (r + 5) * math.cos(a))} {fmt(cy + (r + 5) * math.sin(a))} "
                    f"L {fmt(cx + (r + 13) * math.cos(a))} {fmt(cy + (r + 13) * math.sin(a))}")
    return (f'<path d="{" ".join(rays)}" stroke="{PALETTE["yellow"]}" stroke-width="3.5" '
            f'stroke-linecap="round" opacity="0.8"/>'
            + svgkit.circle(cx, cy, r + 4, "#fff3b0", outline=False)
            + svgkit.circle(cx, cy, r, PALETTE["yellow"], outline=False))


def breeze(x, y, length):
    """A curling stroke of wind."""
    return (f'<path d="M {fmt(x)} {fmt(y)} q {fmt(length * 0.4)} -6 {fmt(length * 0.7)} 0 '
            f't {fmt(length * 0.3)} -4 a 4 4 0 1 0 -4 -6" fill="none" stroke="#ffffff" '
            f'stroke-width="2" stroke-linecap="round" opacity="0.7"/>')


def flower(x, y, colour):
    petals = "".join(svgkit.circle(x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), 2.2, colour, outline=False)
                     for a in (k * 2 * math.pi / 5 for k in range(5)))
    return (f'<path d="M {fmt(x)} {fmt(y)} L {fmt(x)} {fmt(y + 9)}" stroke="#3d8a3f" stroke-width="1.4"/>'
            + petals + svgkit.circle(x, y, 1.6, PALETTE["yellow"], outline=False))


def tree(x, ground, size):
    return (f'<path d="M {fmt(x)} {fmt(ground)} L {fmt(x)} {fmt(ground - size * 0.7)}" stroke="#8a5a32" '
            f'stroke-width="{fmt(size * 0.2)}" stroke-linecap="round"/>'
            + f'<ellipse cx="{fmt(x)}" cy="{fmt(ground - size * 1.05)}" rx="{fmt(size * 0.5)}" '
              f'ry="{fmt(size * 0.62)}" {svgkit.paint("#3f9a4c", True, 1.4)}/>'
            + svgkit.highlight(x - size * 0.18, ground - size * 1.3, size * 0.18, size * 0.12, 0.3))


def kitebg_svg():
    width, height = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="0.75" stop-color="{SKY_LOW}"/></linearGradient>')
    parts = [
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        sun(70, 62, 20),
        breeze(150, 120, 40), breeze(330, 80, 34), breeze(390, 190, 30), breeze(90, 200, 26),
        f'<path d="{hill_path(262, [(10, 1, 0.4), (6, 2.3, 1.9)])}" fill="{FAR_HILL}"/>',
        tree(60, 262, 12), tree(418, 254, 10),
        f'<path d="{hill_path(282, [(9, 0.8, 2.6), (4, 2.6, 0.3)])}" fill="{NEAR_HILL}"/>',
        f'<path d="{hill_path(300, [(6, 1.3, 1.1), (3, 3.1, 2.2)])}" fill="{FRONT_HILL}"/>',
    ]
    colours = [PALETTE["pink"], PALETTE["yellow"], "#ffffff", PALETTE["orange"], PALETTE["purple"]]
    for k, (x, y) in enumerate([(40, 292), (96, 300), (140, 288), (196, 304), (300, 292), (356, 300),
                                 (250, 296), (170, 310), (60, 310), (118, 312)]):
        parts.append(flower(x, y, colours[k % len(colours)]))
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "kitebg.svg").write_text(kitebg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
