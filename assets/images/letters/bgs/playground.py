"""The B scene's playground: ballbg.

The ball bounces off every edge of the visible part, so the picture keeps its middle open:
sky above, a low fence on the horizon, grass below, and the slide and swings out at the sides.
The big B stands just right of the centre (x 240-360, y 48-198 from the top) and the picker
button covers the top right corner; neither has anything behind it worth hiding. What matters
stays inside the part every screen shape shows (x 27-453 at 4:3, y 25-295 at 16:9).
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (480, 320)
HORIZON = 226
STEP = 4
WOOD = "#e8b06a"
METAL = PALETTE["sky"]


def ground_line(base, waves):
    width, height = SIZE
    points = []
    for x in range(-2 * STEP, width + 3 * STEP, STEP):
        y = base + sum(a * math.sin(2 * math.pi * k * x / width + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M {-2 * STEP} {height + 4} L " + " L ".join(points) + f" L {width + 2 * STEP} {height + 4} Z"


def cloud(cx, cy, scale):
    puffs = [(-18, 4, 12), (-6, -4, 15), (10, -2, 13), (22, 5, 10), (2, 7, 12)]
    outline = "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", True, 2)
                      for dx, dy, r in puffs)
    fill = "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", False)
                   for dx, dy, r in puffs)
    return f'<g opacity="0.95">{outline}{fill}</g>'


def sun(cx, cy, r):
    rays = []
    for k in range(12):
        a = 2 * math.pi * k / 12
        rays.append(f'M {fmt(cx + (r + 5) * math.cos(a))} {fmt(cy + (r + 5) * math.sin(a))} '
                    f'L {fmt(cx + (r + 12) * math.cos(a))} {fmt(cy + (r + 12) * math.sin(a))}')
    return (f'<path d="{" ".join(rays)}" stroke="{PALETTE["yellow"]}" stroke-width="3.2" stroke-linecap="round"/>'
            + svgkit.circle(cx, cy, r, "url(#sun)") + svgkit.highlight(cx - 6, cy - 8, 8, 4, 0.45))


def picket_fence(top, bottom):
    width = SIZE[0]
    parts = [svgkit.rounded_rect(-4, top + 9, width + 8, 5, 2, WOOD, True, 1.6),
             svgkit.rounded_rect(-4, bottom - 13, width + 8, 5, 2, WOOD, True, 1.6)]
    for x in range(4, width, 18):
        parts.append(svgkit.path(f"M {x} {bottom} L {x} {top + 5} L {x + 5} {top} L {x + 10} {top + 5} "
                                 f"L {x + 10} {bottom} Z", svgkit.lighter(WOOD, 0.25), True, 1.6))
    return "".join(parts)


def slide(x, ground):
    """A ladder on the left and a chute sloping down to the right."""
    top = ground - 92
    rails = "".join(svgkit.rounded_rect(x + dx, top, 5, ground - top, 2.5, METAL, True, 1.8) for dx in (0, 22))
    rungs = "".join(svgkit.rounded_rect(x + 3, y, 22, 3.5, 1.5, svgkit.lighter(METAL, 0.3), True, 1.4)
                    for y in range(int(top) + 14, int(ground) - 4, 15))
    platform = svgkit.rounded_rect(x - 3, top - 4, 34, 7, 3, PALETTE["orange"], True, 2)
    chute = svgkit.path(f"M {x + 27} {top} Q {x + 58} {top + 12} {x + 78} {ground - 24} "
                        f"Q {x + 88} {ground - 8} {x + 104} {ground - 6} L {x + 104} {ground + 3} "
                        f"Q {x + 82} {ground + 2} {x + 70} {ground - 18} Q {x + 52} {top + 24} "
                        f"{x + 27} {top + 10} Z", "url(#chute)", True, 2.2)
    return rungs + rails + chute + platform


def swings(x, ground):
    """An A-frame at each end, a top bar and two seats on chains."""
    top = ground - 96
    span = 72  # the right leg stays on a 4:3 screen
    frame = ""
    for fx in (x, x + span):
        frame += svgkit.path(f"M {fx - 14} {ground + 2} L {fx} {top} L {fx + 14} {ground + 2}", "none", True, 5)
        frame += (f'<path d="M {fx - 14} {ground + 2} L {fx} {top} L {fx + 14} {ground + 2}" fill="none" '
                  f'stroke="{PALETTE["purple"]}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>')
    bar = svgkit.rounded_rect(x - 6, top - 4, span + 12, 7, 3.5, PALETTE["purple"], True, 2)
    seats = ""
    for sx, lean in ((x + 13, -3), (x + 43, 4)):
        seat_y = ground - 30
        seats += (f'<path d="M {sx} {top + 2} L {sx + lean} {seat_y} M {sx + 13} {top + 2} L {sx + 13 + lean} {seat_y}" '
                  f'stroke="#6b6380" stroke-width="1.6" stroke-dasharray="2.5 1.5"/>')
        seats += svgkit.rounded_rect(sx - 3 + lean, seat_y - 2, 19, 6, 3, PALETTE["red"], True, 1.8)
    return frame + bar + seats


def tuft(x, y):
    return (f'<path d="M {fmt(x - 5)} {fmt(y)} Q {fmt(x - 4)} {fmt(y - 7)} {fmt(x - 6)} {fmt(y - 11)} '
            f'M {fmt(x)} {fmt(y)} Q {fmt(x + 1)} {fmt(y - 9)} {fmt(x)} {fmt(y - 14)} '
            f'M {fmt(x + 5)} {fmt(y)} Q {fmt(x + 5)} {fmt(y - 7)} {fmt(x + 7)} {fmt(y - 10)}" '
            f'fill="none" stroke="{svgkit.darker(PALETTE["green"], 0.1)}" stroke-width="1.8" stroke-linecap="round"/>')


def daisy(x, y, colour):
    petals = "".join(svgkit.circle(x + 4 * math.cos(2 * math.pi * k / 5), y + 4 * math.sin(2 * math.pi * k / 5),
                                   3, colour, True, 1.2) for k in range(5))
    return petals + svgkit.circle(x, y, 2.4, PALETTE["yellow"], True, 1.2)


def ballbg_svg():
    width, height = SIZE
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#45b3f0"/><stop offset="0.7" stop-color="#a5def9"/>'
            '<stop offset="1" stop-color="#dff4ff"/></linearGradient>'
            '<linearGradient id="grass" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{svgkit.lighter(PALETTE["lime"], 0.15)}"/>'
            f'<stop offset="1" stop-color="{svgkit.mix(PALETTE["lime"], PALETTE["green"], 0.55)}"/></linearGradient>'
            + svgkit.gloss_gradient("sun", PALETTE["yellow"])
            + svgkit.gloss_gradient("chute", PALETTE["yellow"]))
    far = svgkit.mix(PALETTE["teal"], "#ffffff", 0.55)
    ground = HORIZON + 24
    blooms = [(64, 292, "pink"), (150, 304, "white"), (214, 286, "purple"), (300, 300, "pink"),
              (380, 290, "white"), (430, 306, "purple")]
    tufts = [(40, 270), (118, 282), (190, 268), (262, 276), (338, 266), (410, 280), (448, 266), (96, 300)]
    body = "".join([
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        sun(70, 58, 20),
        cloud(178, 60, 1.0), cloud(330, 34, 0.8), cloud(262, 112, 0.6),
        f'<path d="{ground_line(HORIZON - 6, [(8, 2, 0.5), (4, 5, 2.0)])}" fill="{far}" '
        f'stroke="{svgkit.darker(far, 0.3)}" stroke-width="1.5" stroke-linejoin="round"/>',
        picket_fence(HORIZON - 22, HORIZON + 8),
        f'<path d="{ground_line(HORIZON + 4, [(3, 2, 1.1), (2, 5, 0.3)])}" fill="url(#grass)" '
        f'stroke="{svgkit.darker(PALETTE["green"], 0.2)}" stroke-width="2" stroke-linejoin="round"/>',
        slide(34, ground), swings(364, ground),
        "".join(tuft(x, y) for x, y in tufts),
        "".join(daisy(x, y, PALETTE[c]) for x, y, c in blooms),
    ])
    return svgkit.document(width, height, body, defs)


def main(out_dir):
    (Path(out_dir) / "ballbg.svg").write_text(ballbg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
