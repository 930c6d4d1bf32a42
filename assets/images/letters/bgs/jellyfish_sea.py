"""The J scene's sea: jellyfish_bgn1 and jellyfish_bgn2, two pictures that scroll down in turn.

They leapfrog vertically: each one's bottom edge runs on into the other's top edge, and the other
way round, overlapping by one or two percent of the height. So all that reaches a top or bottom
edge is shared and unchanged along y there: the water shades only across (darker towards the
sides), and the light shafts are the same in both pictures, upright at the edges and bowing a
little between them. What tells the two apart (bubbles, weed on rocks at the sides, far fish)
keeps clear of both edges by EDGE points.

The tiles are a little taller than the screen: just before a jump the upper tile's top stands
only 0.98 heights above the lower tile's bottom.
"""
import math
import random
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 336)
EDGE = 16   # pt at the top and bottom that only shared water and shafts reach
STEP = 4

WATER_SIDE, WATER_MIDDLE = "#1769a3", "#3fb0dc"
ROCK = "#5d6e9a"
WEEDS = [svgkit.mix(PALETTE["green"], PALETTE["teal"], 0.3), PALETTE["lime"], svgkit.darker(PALETTE["green"], 0.1)]
# (left x at the edges, width, bow): the bow moves a shaft sideways between the edges only.
SHAFTS = [(52, 34, 10), (146, 22, -8), (228, 46, 12), (330, 26, -10), (402, 38, 8)]


def bow(y):
    """0 and level at the top and bottom edges, 1 half way down."""
    return math.sin(math.pi * y / SIZE[1]) ** 2


def light_shafts():
    height = SIZE[1]
    out = []
    for x0, w, b in SHAFTS:
        ys = range(-STEP, height + 2 * STEP, STEP)
        left = [(x0 + b * bow(y), y) for y in ys]
        right = [(x + w * (1 - 0.25 * bow(y)), y) for x, y in reversed(left)]
        d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in left + right) + " Z"
        out.append(f'<path d="{d}" fill="#ffffff" opacity="0.1"/>')
    return "".join(out)


def bubble(x, y, r):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" {svgkit.paint("#bdeeff", True, 1.2)} '
            f'fill-opacity="0.55"/>'
            + svgkit.highlight(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.22, 0.8))


def bubble_column(x, y_bottom, count, seed):
    """A trail of bubbles rising from (x, y_bottom), smaller towards the top."""
    rng = random.Random(seed)
    out, y = [], y_bottom
    for k in range(count):
        r = 6.5 - 4.5 * k / max(count - 1, 1) + rng.uniform(-0.8, 0.8)
        out.append(bubble(x + 7 * math.sin(k * 1.3 + seed), y, r))
        y -= 2 * r + rng.uniform(6, 14)
    assert y > EDGE, "a bubble column reaches a joining edge"
    return "".join(out)


def weed(x, y_root, length, lean, colour, phase):
    """A wavy ribbon of weed growing up from (x, y_root), behind its rock."""
    n = 12
    spine = [(x + lean * t + 7 * math.sin(3.2 * t * math.pi + phase) * t, y_root - length * t)
             for t in (i / n for i in range(n + 1))]
    half = [6 * (1 - t) + 1.5 for t in (i / n for i in range(n + 1))]
    # The root runs on down into the rock, which is drawn over it, wherever the rock's top slopes.
    spine.insert(0, (x, y_root + 24))
    half.insert(0, half[0])
    left = [(px - h, py) for (px, py), h in zip(spine, half)]
    right = [(px + h, py) for (px, py), h in reversed(list(zip(spine, half)))]
    d = ("M " + " L ".join(f"{fmt(px)} {fmt(py)}" for px, py in left)
         + f" Q {fmt(spine[-1][0])} {fmt(spine[-1][1] - 6)} "
         + " L ".join(f"{fmt(px)} {fmt(py)}" for px, py in right) + " Z")
    return svgkit.path(d, colour, True, 2)


def rock_top(dx, reach, y_top, mid):
    """The height of a side rock's upper outline (the first curve of side_rock) dx points in."""
    lo, hi = 0.0, 1.0
    for _ in range(40):  # dx grows with the curve's parameter
        t = (lo + hi) / 2
        lo, hi = (t, hi) if 2 * (1 - t) * t * 0.7 * reach + t * t * reach < dx else (lo, t)
    return (1 - t) ** 2 * (y_top - 4) + 2 * (1 - t) * t * (y_top - 14) + t * t * (mid - 6)


def side_rock(side, y_top, y_bottom, weeds):
    """A rock jutting in from the left or right side, with weed on top; clear of both edges."""
    width = SIZE[0]
    reach = 58
    sign, x_edge = (1, -6) if side == "left" else (-1, width + 6)
    mid = (y_top + y_bottom) / 2
    roots = [rock_top(dx, reach, y_top, mid) + 3 for dx, _, _ in weeds]
    assert EDGE <= min(root - length - 6 for root, (_, length, _) in zip(roots, weeds)) and y_bottom <= SIZE[1] - EDGE
    d = (f"M {fmt(x_edge)} {fmt(y_top - 4)} "
         f"Q {fmt(x_edge + sign * reach * 0.7)} {fmt(y_top - 14)} {fmt(x_edge + sign * reach)} {fmt(mid - 6)} "
         f"Q {fmt(x_edge + sign * reach * 1.1)} {fmt(y_bottom - 4)} {fmt(x_edge + sign * reach * 0.4)} {fmt(y_bottom)} "
         f"L {fmt(x_edge)} {fmt(y_bottom + 2)} Z")
    plants = "".join(weed(x_edge + sign * dx, root, length, lean, WEEDS[i % 3], i)
                     for i, (root, (dx, length, lean)) in enumerate(zip(roots, weeds)))
    spots = "".join(svgkit.circle(x_edge + sign * dx, y, r, svgkit.darker(ROCK, 0.15), False)
                    for dx, y, r in [(20, mid - 2, 4), (36, mid + 10, 3), (14, y_bottom - 10, 3.5)])
    return plants + svgkit.path(d, ROCK, True, 2.2) + spots + svgkit.highlight(
        x_edge + sign * reach * 0.5, y_top + 2, 14, 4, 0.25)


def far_fish(x, y, size, facing):
    """A small dark fish far off, no outline."""
    s = size * facing
    d = (f"M {fmt(x - s)} {fmt(y)} Q {fmt(x)} {fmt(y - size * 0.6)} {fmt(x + s * 0.8)} {fmt(y)} "
         f"L {fmt(x + s * 1.3)} {fmt(y - size * 0.45)} L {fmt(x + s * 1.3)} {fmt(y + size * 0.45)} "
         f"L {fmt(x + s * 0.8)} {fmt(y)} Q {fmt(x)} {fmt(y + size * 0.6)} {fmt(x - s)} {fmt(y)} Z")
    return f'<path d="{d}" fill="#0f4f80" opacity="0.45"/>'


def sea_svg(scenery):
    width, height = SIZE
    defs = (f'<linearGradient id="water" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{WATER_SIDE}"/><stop offset="0.5" stop-color="{WATER_MIDDLE}"/>'
            f'<stop offset="1" stop-color="{WATER_SIDE}"/></linearGradient>')
    body = "".join([
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#water)"/>',
        light_shafts(),
        scenery,
    ])
    return svgkit.document(width, height, body, defs)


def first_svg():
    return sea_svg("".join([
        far_fish(300, 70, 9, 1), far_fish(322, 84, 7, 1), far_fish(150, 250, 8, -1),
        side_rock("left", 214, 300, [(10, 96, 8), (26, 70, -6), (42, 52, 10)]),
        side_rock("right", 96, 150, [(12, 54, -8), (30, 40, 6)]),
        bubble_column(120, 170, 6, 1), bubble_column(364, 292, 7, 2), bubble_column(250, 110, 4, 3),
    ]))


def second_svg():
    return sea_svg("".join([
        far_fish(110, 90, 8, -1), far_fish(132, 104, 6, -1), far_fish(360, 226, 9, 1),
        side_rock("right", 190, 296, [(14, 104, -10), (30, 80, 8), (46, 58, -6)]),
        side_rock("left", 80, 128, [(14, 46, 6), (30, 34, -6)]),
        bubble_column(200, 300, 7, 4), bubble_column(330, 150, 5, 5), bubble_column(84, 270, 4, 6),
    ]))


def main(out_dir):
    (Path(out_dir) / "jellyfish_bgn1.svg").write_text(first_svg())
    (Path(out_dir) / "jellyfish_bgn2.svg").write_text(second_svg())


if __name__ == "__main__":
    main(sys.argv[1])
