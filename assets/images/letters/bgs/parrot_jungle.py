"""The P scene's scenery: parrot_bg, one picture whose two copies scroll right without end.

Each copy's right edge runs on into the other's left edge, overlapping by half a percent of the
width. So the sky shades only from top to bottom, the mountains and the two rows of treetops are
sums of whole periods in the width that run level within FLAT_EDGE of both sides, and the palms,
the hanging vines, the flowers and the sun keep clear of the sides. The sky fills the upper
half, where the parrot flies and the clouds cross; the letter stands at the left, mid-height.

The picture is a little wider than the screen, as the scroller sends a tile round only once it
has left the view, a frame late.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (496, 320)
STEP = 4
FLAT_EDGE, RAMP = 8, 40
SIDE = 24  # pt from the sides that only the level rows reach

SKY_TOP, SKY_LOW = "#3fb2f4", "#d6f4ff"
MOUNTAINS = svgkit.mix(PALETTE["teal"], "#ffffff", 0.5)
BACK_TREES = svgkit.mix(PALETTE["green"], PALETTE["teal"], 0.35)
FRONT_TREES = svgkit.mix(PALETTE["lime"], PALETTE["green"], 0.45)
UNDERGROWTH = svgkit.mix(PALETTE["green"], PALETTE["lime"], 0.15)
LEAF = svgkit.mix(PALETTE["green"], PALETTE["lime"], 0.3)


def edge_envelope(x):
    """0 within FLAT_EDGE of either side, rising smoothly to 1 over RAMP points."""
    t = min(max((min(x, SIZE[0] - x) - FLAT_EDGE) / RAMP, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def row(base, waves, scallops=0, depth=0.0):
    """Closed shape under a line level at both sides; `scallops` round bumps make it a treetop row."""
    width, height = SIZE
    points = []
    for x in range(-2 * STEP, width + 3 * STEP, STEP // 2):
        wave = sum(a * math.sin(2 * math.pi * k * x / width + p) for a, k, p in waves)
        bumps = depth * abs(math.sin(math.pi * scallops * x / width)) ** 0.6 if scallops else 0.0
        points.append(f"{fmt(x)} {fmt(base - edge_envelope(x) * (wave + bumps))}")
    return f"M {-2 * STEP} {height + 4} L " + " L ".join(points) + f" L {width + 2 * STEP} {height + 4} Z"


def layer(d, fill, stroke_width):
    return (f'<path d="{d}" fill="{fill}" stroke="{svgkit.darker(fill, 0.3)}" '
            f'stroke-width="{fmt(stroke_width)}" stroke-linejoin="round"/>')


def sun(cx, cy, r):
    rays = " ".join(f"M {fmt(cx + (r + 5) * math.cos(a))} {fmt(cy + (r + 5) * math.sin(a))} "
                    f"L {fmt(cx + (r + 12) * math.cos(a))} {fmt(cy + (r + 12) * math.sin(a))}"
                    for a in (2 * math.pi * k / 12 for k in range(12)))
    return (f'<path d="{rays}" stroke="{PALETTE["yellow"]}" stroke-width="3.2" stroke-linecap="round"/>'
            + svgkit.circle(cx, cy, r, PALETTE["yellow"]) + svgkit.highlight(cx - 6, cy - 8, 8, 4, 0.45))


def palm(x, ground, height, lean):
    """A palm tree rising from behind the front treetops."""
    assert SIDE <= x - 40 and x + 40 + lean <= SIZE[0] - SIDE, "a palm reaches a side"
    top = (x + lean, ground - height)
    trunk = (f"M {fmt(x - 5)} {fmt(ground)} Q {fmt(x - 4 + lean * 0.2)} {fmt(ground - height * 0.6)} "
             f"{fmt(top[0] - 3)} {fmt(top[1])} L {fmt(top[0] + 3)} {fmt(top[1])} "
             f"Q {fmt(x + 4 + lean * 0.2)} {fmt(ground - height * 0.6)} {fmt(x + 5)} {fmt(ground)} Z")
    fronds = []
    for angle, length in [(-160, 38), (-125, 32), (-90, 26), (-55, 32), (-20, 38), (-190, 28), (10, 28)]:
        a = math.radians(angle)
        tip = (top[0] + length * math.cos(a), top[1] + length * math.sin(a) + 12)
        mid = (top[0] + length * 0.55 * math.cos(a), top[1] + length * 0.55 * math.sin(a) - 6)
        normal = (-math.sin(a) * 6, math.cos(a) * 6)
        fronds.append(svgkit.path(
            f"M {fmt(top[0])} {fmt(top[1])} Q {fmt(mid[0] + normal[0])} {fmt(mid[1] + normal[1])} "
            f"{fmt(tip[0])} {fmt(tip[1])} Q {fmt(mid[0] - normal[0])} {fmt(mid[1] - normal[1])} "
            f"{fmt(top[0])} {fmt(top[1])} Z", LEAF, True, 1.8))
    coconuts = "".join(svgkit.circle(top[0] + dx, top[1] + 4, 3.6, PALETTE["brown"], True, 1.5) for dx in (-4, 4))
    return svgkit.path(trunk, PALETTE["brown"], True, 2) + "".join(fronds) + coconuts


def vine(x, length, sway):
    """A vine hanging from the top edge, with leaves along it."""
    assert SIDE <= x - 12 and x + sway + 12 <= SIZE[0] - SIDE, "a vine reaches a side"
    n = 8
    spine = [(x + sway * math.sin(math.pi * t) * t, -4 + (length + 4) * t) for t in (i / n for i in range(n + 1))]
    d = "M " + " L ".join(f"{fmt(px)} {fmt(py)}" for px, py in spine)
    stem = (f'<path d="{d}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="4.5" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{svgkit.darker(LEAF, 0.15)}" stroke-width="2" stroke-linecap="round"/>')
    leaves = []
    for i, (px, py) in enumerate(spine[1:], start=1):
        side = 1 if i % 2 else -1
        tip = (px + side * 11, py + 5)
        leaves.append(svgkit.path(f"M {fmt(px)} {fmt(py)} Q {fmt(px + side * 6)} {fmt(py - 5)} {fmt(tip[0])} {fmt(tip[1])} "
                                  f"Q {fmt(px + side * 3)} {fmt(py + 6)} {fmt(px)} {fmt(py)} Z", LEAF, True, 1.5))
    return stem + "".join(leaves)


def flower(cx, cy, colour):
    petals = "".join(svgkit.circle(cx + 4.5 * math.cos(a), cy + 4.5 * math.sin(a), 3.6, colour, True, 1.4)
                     for a in (2 * math.pi * k / 5 - math.pi / 2 for k in range(5)))
    return petals + svgkit.circle(cx, cy, 2.4, PALETTE["yellow"], False)


def jungle_svg():
    width, height = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="0.65" stop-color="{SKY_LOW}"/><stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>')
    body = "".join([
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#sky)"/>',
        sun(400, 58, 20),
        layer(row(196, [(22, 2, 0.9), (12, 3, 2.6), (5, 7, 0.4)]), MOUNTAINS, 1.5),
        palm(150, 262, 96, 10), palm(356, 258, 84, -8),
        layer(row(236, [(6, 3, 1.4), (3, 7, 0.3)], scallops=15, depth=14), BACK_TREES, 2),
        layer(row(270, [(5, 2, 0.5), (3, 5, 2.2)], scallops=11, depth=18), FRONT_TREES, 2.2),
        "".join(flower(x, y, colour) for x, y, colour in [
            (70, 262, PALETTE["pink"]), (118, 284, PALETTE["red"]), (214, 276, PALETTE["orange"]),
            (262, 290, PALETTE["pink"]), (318, 270, PALETTE["yellow"]), (398, 288, PALETTE["red"]),
            (440, 266, PALETTE["purple"])]),
        layer(row(306, [(3, 4, 1.0)], scallops=19, depth=10), UNDERGROWTH, 2),
        vine(96, 70, 8), vine(250, 44, -6), vine(300, 84, 10), vine(454, 56, -6),
    ])
    return svgkit.document(width, height, body, defs)


def main(out_dir):
    (Path(out_dir) / "parrot_bg.svg").write_text(jungle_svg())


if __name__ == "__main__":
    main(sys.argv[1])
