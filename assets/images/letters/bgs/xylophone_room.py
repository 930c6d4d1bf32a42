"""The X scene's picture (xylophonebg): a cheerful music room with the xylophone's wooden frame.

The eight bars are sprites laid out from the window size (480 x 320 points, whatever the screen
shape), so their places are known here: bar 1 at (480 / 2.9, 320 / 2.2), each next one a bar's
width to the right less a little, rising 150 / 32 points a bar, all turned 8 degrees
counter-clockwise. The frame's two rails run under the bars' pins, a quarter of each bar in from
either end, and stand on four legs on the floor. The letter stands at the left, on the floor's
edge; the top right corner stays plain under the picker button.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
WALL_TOP = "#ffe3f1"
WALL_LOW = "#d9ecff"
FLOOR = "#d99a5b"
FLOOR_LINE = "#b87a42"
FLOOR_TOP = 62  # points above the bottom
RAIL = "#8a5a32"

# The bars' layout (points, y up), as the scene computes it.
BAR_WIDTH = 38
BAR_HEIGHTS = [150 - 5 * i for i in range(8)]
PULL = [0, 2 + 1 / 1.5, 5, 7, 8, 9, 11, 12 + 1 / 1.5]
TILT = math.radians(8)
PIN_FROM_CENTRE = 0.25  # of a bar's height


def bar_centres():
    x1, y1 = SIZE[0] / 2.9, SIZE[1] / 2.2
    u, v = BAR_WIDTH / 32, BAR_HEIGHTS[0] / 32
    return [(x1 + BAR_WIDTH * i - PULL[i] * u, y1 + i * v) for i in range(8)]


def pins(sign):
    """The pins on one side of every bar: +1 the upper, -1 the lower, in SVG coordinates."""
    up = (-math.sin(TILT), math.cos(TILT))
    points = []
    for (x, y), h in zip(bar_centres(), BAR_HEIGHTS):
        d = sign * PIN_FROM_CENTRE * h
        points.append((x + d * up[0], SIZE[1] - (y + d * up[1])))
    return points


def extended(a, b, by):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    return ((a[0] - dx / length * by, a[1] - dy / length * by), (b[0] + dx / length * by, b[1] + dy / length * by))


def rail(a, b):
    d = f"M {fmt(a[0])} {fmt(a[1])} L {fmt(b[0])} {fmt(b[1])}"
    return (f'<path d="{d}" stroke="{svgkit.OUTLINE}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="{RAIL}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="#b07a4a" stroke-width="2" stroke-linecap="round" transform="translate(0 -1.5)"/>')


def leg(top, floor_y, lean):
    x, y = top
    d = f"M {fmt(x)} {fmt(y)} L {fmt(x + lean)} {fmt(floor_y)}"
    return (f'<path d="{d}" stroke="{svgkit.OUTLINE}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="{svgkit.darker(RAIL, 0.1)}" stroke-width="5" stroke-linecap="round"/>')


def note(x, y, size, colour, double=False):
    """A music note: one or two heads with their stems (and a beam or a flag)."""
    r = size * 0.28
    heads = [(x, y)] + ([(x + size * 0.75, y - size * 0.2)] if double else [])
    parts = []
    for hx, hy in heads:
        parts.append(f'<ellipse cx="{fmt(hx)}" cy="{fmt(hy)}" rx="{fmt(r * 1.2)}" ry="{fmt(r)}" '
                     f'transform="rotate(-20 {fmt(hx)} {fmt(hy)})" {svgkit.paint(colour, True, 1.6)}/>')
        parts.append(f'<path d="M {fmt(hx + r * 1.05)} {fmt(hy)} L {fmt(hx + r * 1.05)} {fmt(hy - size)}" '
                     f'stroke="{svgkit.OUTLINE}" stroke-width="1.8" stroke-linecap="round"/>')
    if double:
        x0, x1 = x + r * 1.05, x + size * 0.75 + r * 1.05
        parts.append(f'<path d="M {fmt(x0)} {fmt(y - size)} L {fmt(x1)} {fmt(y - size * 1.2)}" '
                     f'stroke="{svgkit.OUTLINE}" stroke-width="3.2" stroke-linecap="round"/>')
    else:
        sx = x + r * 1.05
        parts.append(f'<path d="M {fmt(sx)} {fmt(y - size)} q {fmt(size * 0.35)} {fmt(size * 0.2)} '
                     f'{fmt(size * 0.25)} {fmt(size * 0.55)}" fill="none" stroke="{svgkit.OUTLINE}" '
                     f'stroke-width="1.8" stroke-linecap="round"/>')
    return "".join(parts)


def bunting(y, count):
    width = SIZE[0]
    colours = [PALETTE["red"], PALETTE["yellow"], PALETTE["teal"], PALETTE["purple"], PALETTE["orange"],
               PALETTE["green"], PALETTE["pink"], PALETTE["blue"]]
    step = width / count
    parts = [f'<path d="M -4 {fmt(y)} Q {fmt(width / 2)} {fmt(y + 14)} {fmt(width + 4)} {fmt(y)}" '
             f'fill="none" stroke="{svgkit.OUTLINE}" stroke-width="1.4"/>']
    for k in range(count):
        x = step * (k + 0.5)
        sag = 14 * (1 - ((x - width / 2) / (width / 2)) ** 2) * 0.5
        top = y + sag
        parts.append(svgkit.path(f"M {fmt(x - step * 0.36)} {fmt(top)} L {fmt(x + step * 0.36)} {fmt(top)} "
                                 f"L {fmt(x)} {fmt(top + step * 0.62)} Z", colours[k % len(colours)], True, 1.4))
    return "".join(parts)


def xylophonebg_svg():
    width, height = SIZE
    floor_y = height - FLOOR_TOP
    defs = (f'<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{WALL_TOP}"/><stop offset="1" stop-color="{WALL_LOW}"/></linearGradient>')
    parts = [f'<rect width="{width}" height="{height}" fill="url(#wall)"/>']
    # Soft wallpaper dots.
    for row in range(7):
        for col in range(13):
            x, y = col * 40 + (20 if row % 2 else 0), 30 + row * 34
            if y < floor_y - 10:
                parts.append(svgkit.circle(x, y, 3, "#ffffff", outline=False).replace("/>", ' opacity="0.55"/>'))
    parts.append(bunting(34, 12))
    parts += [note(60, 110, 20, PALETTE["pink"]), note(200, 66, 16, PALETTE["sky"], True),
              note(300, 52, 18, PALETTE["orange"]), note(380, 96, 15, PALETTE["purple"], True),
              note(450, 160, 16, PALETTE["green"]), note(110, 188, 14, PALETTE["yellow"])]
    # The floor: planks with a skirting board.
    parts.append(f'<rect x="0" y="{fmt(floor_y)}" width="{width}" height="{FLOOR_TOP}" fill="{FLOOR}"/>')
    for k in range(1, 4):
        y = floor_y + k * FLOOR_TOP / 4
        parts.append(f'<path d="M 0 {fmt(y)} L {width} {fmt(y)}" stroke="{FLOOR_LINE}" stroke-width="1.2"/>')
    for k in range(12):
        x = k * 44 + (22 if k % 2 else 0)
        row = k % 4
        y0 = floor_y + row * FLOOR_TOP / 4
        parts.append(f'<path d="M {fmt(x)} {fmt(y0)} L {fmt(x)} {fmt(y0 + FLOOR_TOP / 4)}" '
                     f'stroke="{FLOOR_LINE}" stroke-width="1.2"/>')
    parts.append(f'<rect x="0" y="{fmt(floor_y - 5)}" width="{width}" height="6" '
                 f'{svgkit.paint("#ffffff", True, 1.6)}/>')
    # A rug under the xylophone.
    parts.append(f'<ellipse cx="300" cy="{fmt(floor_y + 30)}" rx="150" ry="22" '
                 f'{svgkit.paint(PALETTE["teal"], True, 2)}/>')
    parts.append(f'<ellipse cx="300" cy="{fmt(floor_y + 30)}" rx="132" ry="15" fill="none" '
                 f'stroke="#ffffff" stroke-width="2" stroke-dasharray="6 5"/>')
    # The frame: legs first, then the rails over them (the bars cover the rails in the game).
    upper, lower = pins(+1), pins(-1)
    up_a, up_b = extended(upper[0], upper[-1], 14)
    low_a, low_b = extended(lower[0], lower[-1], 14)
    legs_floor = floor_y + 26
    parts += [leg(low_a, legs_floor + 6, -6), leg(low_b, legs_floor - 4, 6),
              leg(up_a, legs_floor - 2, -16), leg(up_b, legs_floor - 10, 14)]
    parts += [rail(up_a, up_b), rail(low_a, low_b)]
    # Two mallets resting on the rug.
    for x, angle, colour in ((360, -14, PALETTE["red"]), (392, 10, PALETTE["blue"])):
        y = floor_y + 32
        parts.append(f'<g transform="rotate({angle} {x} {fmt(y)})">'
                     f'{svgkit.rounded_rect(x - 30, y - 2, 34, 4, 2, "#e8c48e", True, 1.4)}'
                     f'{svgkit.circle(x + 8, y, 6, colour, True, 1.8)}'
                     f'{svgkit.highlight(x + 6, y - 2.4, 2.2, 1.4, 0.6)}</g>')
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "xylophonebg.svg").write_text(xylophonebg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
