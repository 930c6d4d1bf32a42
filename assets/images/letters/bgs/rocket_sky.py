"""The R scene's sky: rocket_bg, one picture whose two copies scroll down without end.

Each copy's bottom edge runs on into the other's top edge, overlapping by half a percent of the
height. So the night only shades across (darker towards the sides), which is the same at every
height, and the stars, the glow and the planets all keep clear of the top and bottom edges by
EDGE points. The right side, where the white letter stands, is kept to small stars.

The picture is a little taller than the screen: just before a jump the upper copy's top stands
only 0.995 heights above the lower copy's bottom.
"""
import math
import random
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 336)
EDGE = 14
NIGHT_SIDE, NIGHT_MIDDLE = "#161a46", "#2c3478"
STAR_COLOURS = ["#ffffff", "#fff3b0", "#cfe3ff"]
# Star-free rings around the planets and the big stars: (x, y, radius).
PLANETS = [(96, 92, 30), (318, 236, 16), (190, 276, 9)]
BIG_STARS = [(250, 64), (60, 230), (404, 140), (150, 170), (380, 300)]


def glow(gradient_id, cx, cy, r, colour):
    """A soft round haze of `colour`, gone well inside its radius' reach of the edges."""
    assert EDGE <= cy - r and cy + r <= SIZE[1] - EDGE
    defs = (f'<radialGradient id="{gradient_id}"><stop offset="0" stop-color="{colour}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    return defs, f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{gradient_id})"/>'


def sparkle(cx, cy, r, colour):
    """A four-pointed star in the house outline."""
    points = []
    for k in range(8):
        a = math.pi / 4 * k - math.pi / 2
        radius = r if k % 2 == 0 else r * 0.38
        points.append(f"{fmt(cx + radius * math.cos(a))} {fmt(cy + radius * math.sin(a))}")
    return svgkit.path("M " + " L ".join(points) + " Z", colour, True, 1.4)


def clear_of(x, y, keep_out):
    return all(math.hypot(x - px, y - py) > pr + 8 for px, py, pr in keep_out)


def small_stars(count, seed):
    """Dots of several sizes, scattered deterministically away from the edges and planets."""
    rng = random.Random(seed)
    keep_out = PLANETS + [(x, y, 10) for x, y in BIG_STARS]
    out = []
    while len(out) < count:
        x, y = rng.uniform(6, SIZE[0] - 6), rng.uniform(EDGE + 2, SIZE[1] - EDGE - 2)
        if not clear_of(x, y, keep_out):
            continue
        r = rng.choice([0.8, 1.0, 1.2, 1.6, 2.0])
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{rng.choice(STAR_COLOURS)}" '
                   f'opacity="{fmt(rng.uniform(0.55, 1.0))}"/>')
        keep_out.append((x, y, r))
    return "".join(out)


def ring_half(cx, cy, r, sweep):
    """The upper (sweep 1, behind the planet) or lower (sweep 0, in front) half of a tilted ring."""
    d = f"M {fmt(cx - r * 1.75)} {fmt(cy)} A {fmt(r * 1.75)} {fmt(r * 0.45)} 0 0 {sweep} {fmt(cx + r * 1.75)} {fmt(cy)}"
    ring = svgkit.mix(PALETTE["yellow"], PALETTE["cream"], 0.4)
    return "".join(f'<path d="{d}" transform="rotate(-12 {fmt(cx)} {fmt(cy)})" fill="none" stroke="{colour}" '
                   f'stroke-width="{width}" stroke-linecap="round"/>'
                   for colour, width in ((svgkit.OUTLINE, 6.5), (ring, 3.5)))


def ringed_planet(cx, cy, r):
    back, front = ring_half(cx, cy, r, 1), ring_half(cx, cy, r, 0)
    body = "".join([
        svgkit.circle(cx, cy, r, "url(#planet)", True, 2.2),
        f'<path d="M {fmt(cx - r * 0.9)} {fmt(cy - r * 0.35)} Q {fmt(cx)} {fmt(cy - r * 0.5)} '
        f'{fmt(cx + r * 0.9)} {fmt(cy - r * 0.35)}" fill="none" stroke="{svgkit.darker(PALETTE["orange"], 0.12)}" '
        f'stroke-width="3" stroke-linecap="round"/>',
        svgkit.highlight(cx - r * 0.4, cy - r * 0.5, r * 0.3, r * 0.16, 0.45),
    ])
    return back + body + front


def moon(cx, cy, r):
    grey = "#d9d7ee"
    craters = "".join(svgkit.circle(cx + dx * r, cy + dy * r, cr * r, svgkit.darker(grey, 0.12), False)
                      for dx, dy, cr in [(-0.3, -0.2, 0.22), (0.35, 0.15, 0.18), (-0.05, 0.45, 0.14)])
    return (svgkit.circle(cx, cy, r, grey, True, 2) + craters
            + svgkit.highlight(cx - r * 0.4, cy - r * 0.5, r * 0.28, r * 0.15, 0.5))


def little_planet(cx, cy, r):
    return (svgkit.circle(cx, cy, r, PALETTE["teal"], True, 1.8)
            + svgkit.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.2, 0.45))


def sky_svg():
    width, height = SIZE
    for x, y, r in PLANETS:
        assert EDGE <= y - r * 0.6 - 4 and y + r * 0.6 + 4 <= height - EDGE, "a planet crosses a joining edge"
    purple_defs, purple = glow("haze1", 170, 120, 96, PALETTE["purple"])
    teal_defs, teal = glow("haze2", 330, 250, 70, PALETTE["teal"])
    defs = "".join([
        f'<linearGradient id="night" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{NIGHT_SIDE}"/>'
        f'<stop offset="0.5" stop-color="{NIGHT_MIDDLE}"/><stop offset="1" stop-color="{NIGHT_SIDE}"/>'
        f'</linearGradient>',
        svgkit.gloss_gradient("planet", PALETTE["orange"]),
        purple_defs, teal_defs,
    ])
    (px, py, pr), (mx, my, mr), (lx, ly, lr) = PLANETS
    body = "".join([
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#night)"/>',
        purple, teal,
        small_stars(110, 18),
        "".join(sparkle(x, y, 9 - 1.5 * (k % 3), STAR_COLOURS[k % 2]) for k, (x, y) in enumerate(BIG_STARS)),
        ringed_planet(px, py, pr * 0.6), moon(mx, my, mr), little_planet(lx, ly, lr),
    ])
    return svgkit.document(width, height, body, defs)


def main(out_dir):
    (Path(out_dir) / "rocket_bg.svg").write_text(sky_svg())


if __name__ == "__main__":
    main(sys.argv[1])
