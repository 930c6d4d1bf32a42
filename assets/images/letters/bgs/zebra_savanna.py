"""The Z scene's picture (zebrabg): golden grassland under a warm afternoon sky, a snowy
mountain far off and flat-topped trees along the horizon.

The zebra stands right of the middle with its hooves near y 240 (of 320, from the top) and
gallops along that line off both sides, so the ground it runs on is open from edge to edge; the
letter stands at the left over the plain. Details keep to the band every screen shape shows.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
HORIZON = 178
PLAIN = "#e8c95a"
PLAIN_NEAR = "#d9b443"
TRACK = "#e9cf8a"


def wave_path(base, waves, bottom, step=4):
    width = SIZE[0]
    points = []
    for x in range(-8, width + 12, step):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M -8 {bottom} L " + " L ".join(points) + f" L {width + 8} {bottom} Z"


def cloud(cx, cy, scale):
    puffs = [(-18, 3, 10), (-6, -5, 13), (10, -3, 12), (22, 3, 9), (2, 6, 11)]
    shapes = "".join(f'<circle cx="{fmt(cx + dx * scale)}" cy="{fmt(cy + dy * scale)}" r="{fmt(r * scale)}"/>'
                     for dx, dy, r in puffs)
    return f'<g fill="#fffaf0" opacity="0.92">{shapes}</g>'


def mountain(cx, base, half_width, height):
    peak = (cx, base - height)
    body = (f"M {fmt(cx - half_width)} {fmt(base)} L {fmt(cx - half_width * 0.25)} {fmt(peak[1] + 8)} "
            f"Q {fmt(cx)} {fmt(peak[1] - 2)} {fmt(cx + half_width * 0.3)} {fmt(peak[1] + 10)} "
            f"L {fmt(cx + half_width)} {fmt(base)} Z")
    snow = (f"M {fmt(cx - half_width * 0.25)} {fmt(peak[1] + 8)} Q {fmt(cx)} {fmt(peak[1] - 2)} "
            f"{fmt(cx + half_width * 0.3)} {fmt(peak[1] + 10)} L {fmt(cx + half_width * 0.22)} {fmt(peak[1] + 16)} "
            f"L {fmt(cx + half_width * 0.08)} {fmt(peak[1] + 12)} L {fmt(cx - half_width * 0.06)} {fmt(peak[1] + 18)} "
            f"L {fmt(cx - half_width * 0.16)} {fmt(peak[1] + 13)} Z")
    return (f'<path d="{body}" fill="#b7a9c9"/>'
            f'<path d="{snow}" fill="#ffffff" opacity="0.95"/>')


def acacia(x, ground, height, spread):
    trunk = (f'<path d="M {fmt(x - 1.5)} {fmt(ground)} L {fmt(x - 1)} {fmt(ground - height * 0.65)} '
             f'L {fmt(x - spread * 0.35)} {fmt(ground - height)} M {fmt(x)} {fmt(ground - height * 0.55)} '
             f'L {fmt(x + spread * 0.4)} {fmt(ground - height)}" fill="none" stroke="#6e5a3e" '
             f'stroke-width="2.6" stroke-linecap="round"/>')
    crown = (f'<ellipse cx="{fmt(x)}" cy="{fmt(ground - height - 3)}" rx="{fmt(spread)}" '
             f'ry="{fmt(spread * 0.22)}" {svgkit.paint("#6f9e4f", True, 1.6)}/>'
             f'<ellipse cx="{fmt(x - spread * 0.2)}" cy="{fmt(ground - height - 6)}" rx="{fmt(spread * 0.55)}" '
             f'ry="{fmt(spread * 0.14)}" fill="#86b562"/>')
    return trunk + crown


def grass_tuft(x, y, size, colour):
    blades = []
    for k, lean in enumerate((-0.8, -0.4, 0.0, 0.35, 0.7)):
        tip_x = x + lean * size
        tip_y = y - size * (1.3 - abs(lean) * 0.4)
        blades.append(f"M {fmt(x + (k - 2) * size * 0.1)} {fmt(y)} Q {fmt(x + lean * size * 0.3)} "
                      f"{fmt(y - size * 0.6)} {fmt(tip_x)} {fmt(tip_y)}")
    return (f'<path d="{" ".join(blades)}" fill="none" stroke="{colour}" stroke-width="1.8" '
            f'stroke-linecap="round"/>')


def termite_mound(x, ground, height):
    d = (f"M {fmt(x - height * 0.45)} {fmt(ground)} Q {fmt(x - height * 0.3)} {fmt(ground - height * 0.6)} "
         f"{fmt(x - height * 0.08)} {fmt(ground - height)} Q {fmt(x + height * 0.1)} {fmt(ground - height * 1.02)} "
         f"{fmt(x + height * 0.16)} {fmt(ground - height * 0.7)} Q {fmt(x + height * 0.4)} {fmt(ground - height * 0.4)} "
         f"{fmt(x + height * 0.5)} {fmt(ground)} Z")
    return svgkit.path(d, "#c98a4b", True, 1.8)


def zebrabg_svg():
    width, height = SIZE
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#52b8ef"/><stop offset="0.65" stop-color="#a9dcf4"/>'
            '<stop offset="1" stop-color="#ffe3a8"/></linearGradient>'
            '<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff6c9"/><stop offset="0.55" stop-color="#ffd66b"/>'
            '<stop offset="1" stop-color="#ffd66b" stop-opacity="0"/></radialGradient>')
    parts = [
        f'<rect width="{width}" height="{HORIZON + 20}" fill="url(#sky)"/>',
        '<circle cx="86" cy="70" r="44" fill="url(#sun)"/>',
        svgkit.circle(86, 70, 19, PALETTE["yellow"], True, 2),
        svgkit.highlight(80, 63, 8, 4, 0.45),
        cloud(200, 52, 0.9), cloud(360, 40, 1.0), cloud(430, 92, 0.6),
        mountain(330, HORIZON + 4, 110, 70),
        f'<path d="{wave_path(HORIZON - 6, [(5, 2, 1.2), (3, 6, 0.4)], HORIZON + 30)}" fill="#c7c97a"/>',
        acacia(46, HORIZON - 2, 24, 22), acacia(170, HORIZON - 4, 16, 14), acacia(268, HORIZON - 3, 20, 17),
        acacia(440, HORIZON - 1, 26, 23),
        f'<path d="{wave_path(HORIZON + 4, [(2, 3, 0.6), (1.2, 8, 1.9)], height + 4)}" fill="{PLAIN}"/>',
        termite_mound(120, HORIZON + 18, 16),
        # The track the zebra gallops along, and the near grass below it.
        f'<path d="{wave_path(226, [(2, 2, 0.3), (1, 5, 1.1)], 258)}" fill="{TRACK}"/>',
        f'<path d="{wave_path(256, [(3, 2, 2.0), (2, 7, 0.5)], height + 4)}" fill="{PLAIN_NEAR}" '
        f'stroke="{svgkit.darker(PLAIN_NEAR, 0.2)}" stroke-width="1.6"/>',
    ]
    for x, y, size in [(30, 272, 10), (92, 300, 12), (160, 280, 9), (214, 306, 11), (286, 284, 9),
                       (352, 304, 12), (410, 276, 10), (462, 300, 11), (250, 196, 6), (390, 200, 6),
                       (60, 204, 5), (196, 210, 5)]:
        parts.append(grass_tuft(x, y, size, svgkit.darker(PLAIN_NEAR, 0.3)))
    for x, y in [(120, 290), (330, 296), (448, 286)]:
        parts.append(svgkit.circle(x, y, 2.4, PALETTE["orange"], True, 1))
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "zebrabg.svg").write_text(zebrabg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
