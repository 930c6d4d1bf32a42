"""The C scene's landscape: car_bg1 and car_bg2, two pictures that scroll past the car in turn.

They leapfrog: each one's right edge runs on into the other's left edge, and the other way round,
overlapping by half a percent. So everything that reaches an edge is the same in both pictures
and flat at the edge (sky, the far and near hills' heights and slopes, grass, kerb and road, the
road's dashes, with a gap across the edge); what tells the two apart (a house, a barn, trees, the
sun, clouds) stays clear of the edges. A hill line is a sum of cosines of whole periods in the
width, which is level at both edges, plus a picture's own bumps faded out towards the edges.

The pictures are a little wider than the screen, as the scroller needs to send a tile round only
once it has left the view (the road's wrap test is made before the frame's move).
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (496, 320)
STEP = 4
ROAD_TOP = 258       # y down: the road is the bottom 62 pt
KERB = 6
DASH_PERIOD = 31     # 16 dashes across, a gap at both edges
GRASS_TOP = 232

SKY_TOP, SKY_BOTTOM = "#4fb8f2", "#d8f3ff"
FAR_HILLS = svgkit.mix(PALETTE["teal"], "#ffffff", 0.5)
NEAR_HILLS = svgkit.mix(PALETTE["lime"], PALETTE["green"], 0.3)
GRASS = svgkit.mix(PALETTE["lime"], "#ffffff", 0.1)
ASPHALT = "#6c6a80"


def hill_line(base, shared, own):
    """Closed shape under a hill line; `shared` are (amplitude, periods), `own` (amplitude, periods, phase)."""
    width, height = SIZE
    points = []
    for x in range(-2 * STEP, width + 3 * STEP, STEP):
        fade = math.sin(math.pi * x / width) ** 2
        y = (base + sum(a * math.cos(2 * math.pi * k * x / width) for a, k in shared)
             + fade * sum(a * math.sin(2 * math.pi * k * x / width + p) for a, k, p in own))
        points.append(f"{fmt(x)} {fmt(y)}")
    return f"M {-2 * STEP} {height + 4} L " + " L ".join(points) + f" L {width + 2 * STEP} {height + 4} Z"


def cloud(cx, cy, scale):
    puffs = [(-18, 4, 12), (-6, -4, 15), (10, -2, 13), (22, 5, 10), (2, 7, 12)]
    outline = "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", True, 2)
                      for dx, dy, r in puffs)
    fill = "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", False)
                   for dx, dy, r in puffs)
    return outline + fill


def tree(x, ground, height, colour):
    trunk = svgkit.rounded_rect(x - 4, ground - height * 0.45, 8, height * 0.45 + 2, 3, PALETTE["brown"], True, 2)
    crown = (svgkit.circle(x, ground - height * 0.7, height * 0.3, colour, True, 2)
             + svgkit.circle(x - height * 0.18, ground - height * 0.58, height * 0.2, colour, True, 2)
             + svgkit.circle(x + height * 0.18, ground - height * 0.6, height * 0.2, colour, True, 2)
             + svgkit.circle(x, ground - height * 0.7, height * 0.27, colour, False)
             + svgkit.highlight(x - height * 0.1, ground - height * 0.85, height * 0.1, height * 0.05, 0.4))
    return trunk + crown


def house(x, ground, wall, roof):
    w, h = 58, 42
    return "".join([
        svgkit.rounded_rect(x, ground - h, w, h + 2, 3, wall, True, 2.2),
        svgkit.path(f"M {fmt(x - 8)} {fmt(ground - h + 2)} L {fmt(x + w / 2)} {fmt(ground - h - 30)} "
                    f"L {fmt(x + w + 8)} {fmt(ground - h + 2)} Z", roof, True, 2.2),
        svgkit.rounded_rect(x + 8, ground - h + 10, 14, 13, 2, "#bfe9ff", True, 1.8),
        svgkit.rounded_rect(x + 36, ground - 24, 14, 26, 2, PALETTE["brown"], True, 1.8),
        svgkit.circle(x + 47, ground - 11, 1.4, PALETTE["yellow"], False),
    ])


def barn(x, ground):
    w, h = 74, 48
    red = svgkit.darker(PALETTE["red"], 0.1)
    return "".join([
        svgkit.path(f"M {fmt(x)} {fmt(ground + 2)} L {fmt(x)} {fmt(ground - h)} L {fmt(x + 12)} {fmt(ground - h - 18)} "
                    f"L {fmt(x + w - 12)} {fmt(ground - h - 18)} L {fmt(x + w)} {fmt(ground - h)} "
                    f"L {fmt(x + w)} {fmt(ground + 2)} Z", red, True, 2.2),
        svgkit.rounded_rect(x + 24, ground - 30, 26, 32, 2, PALETTE["cream"], True, 2),
        svgkit.path(f"M {fmt(x + 24)} {fmt(ground - 30)} L {fmt(x + 50)} {fmt(ground + 2)} "
                    f"M {fmt(x + 50)} {fmt(ground - 30)} L {fmt(x + 24)} {fmt(ground + 2)}", "none", True, 2),
        svgkit.rounded_rect(x + 30, ground - h - 8, 14, 10, 2, PALETTE["cream"], True, 1.8),
    ])


def windmill(x, ground):
    tower = svgkit.path(f"M {fmt(x - 10)} {fmt(ground + 2)} L {fmt(x - 5)} {fmt(ground - 62)} "
                        f"L {fmt(x + 5)} {fmt(ground - 62)} L {fmt(x + 10)} {fmt(ground + 2)} Z", PALETTE["cream"], True, 2)
    blades = "".join(
        svgkit.path(f"M {fmt(x)} {fmt(ground - 62)} L {fmt(x + 34 * math.cos(a) - 5 * math.sin(a))} "
                    f"{fmt(ground - 62 + 34 * math.sin(a) + 5 * math.cos(a))} L {fmt(x + 34 * math.cos(a) + 5 * math.sin(a))} "
                    f"{fmt(ground - 62 + 34 * math.sin(a) - 5 * math.cos(a))} Z", PALETTE["white"], True, 1.8)
        for a in (math.radians(20 + 90 * k) for k in range(4)))
    return tower + blades + svgkit.circle(x, ground - 62, 4, PALETTE["orange"], True, 1.8)


def flowers(xs, y):
    out = []
    for i, x in enumerate(xs):
        colour = [PALETTE["pink"], PALETTE["yellow"], PALETTE["purple"], PALETTE["white"]][i % 4]
        out.append(svgkit.circle(x, y + (i % 3) * 5, 3, colour, True, 1.4))
    return "".join(out)


def sun(cx, cy, r):
    rays = " ".join(f"M {fmt(cx + (r + 5) * math.cos(a))} {fmt(cy + (r + 5) * math.sin(a))} "
                    f"L {fmt(cx + (r + 12) * math.cos(a))} {fmt(cy + (r + 12) * math.sin(a))}"
                    for a in (2 * math.pi * k / 12 for k in range(12)))
    return (f'<path d="{rays}" stroke="{PALETTE["yellow"]}" stroke-width="3.2" stroke-linecap="round"/>'
            + svgkit.circle(cx, cy, r, PALETTE["yellow"]) + svgkit.highlight(cx - 6, cy - 8, 8, 4, 0.45))


def road():
    width, height = SIZE
    dashes = "".join(svgkit.rounded_rect(DASH_PERIOD * k + 8, 286, 15, 4, 2, "#fff3d6", False)
                     for k in range(width // DASH_PERIOD))
    return "".join([
        f'<rect x="-4" y="{GRASS_TOP}" width="{width + 8}" height="{height - GRASS_TOP + 4}" fill="{GRASS}"/>',
        f'<path d="M -4 {GRASS_TOP} L {width + 4} {GRASS_TOP}" stroke="{svgkit.darker(GRASS, 0.3)}" stroke-width="2"/>',
        f'<rect x="-4" y="{ROAD_TOP - KERB}" width="{width + 8}" height="{KERB}" fill="#d9d4e6" '
        f'stroke="{OUTLINE}" stroke-width="2"/>',
        f'<rect x="-4" y="{ROAD_TOP}" width="{width + 8}" height="{height - ROAD_TOP + 4}" fill="{ASPHALT}"/>',
        dashes,
    ])


def landscape_svg(own_far, own_near, scenery):
    width, height = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_BOTTOM}"/></linearGradient>')
    body = "".join([
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#sky)"/>',
        f'<path d="{hill_line(176, [(8, 2), (4, 5)], own_far)}" fill="{FAR_HILLS}" '
        f'stroke="{svgkit.darker(FAR_HILLS, 0.3)}" stroke-width="1.5" stroke-linejoin="round"/>',
        f'<path d="{hill_line(214, [(5, 3), (3, 7)], own_near)}" fill="{NEAR_HILLS}" '
        f'stroke="{svgkit.darker(NEAR_HILLS, 0.35)}" stroke-width="2" stroke-linejoin="round"/>',
        road(),
        scenery,
    ])
    return svgkit.document(width, height, body, defs)


def first_svg():
    scenery = "".join([
        sun(96, 62, 22), cloud(250, 56, 1.0), cloud(410, 92, 0.8),
        tree(190, 246, 70, PALETTE["green"]), house(236, 246, PALETTE["cream"], PALETTE["blue"]),
        tree(330, 244, 56, svgkit.darker(PALETTE["green"], 0.1)), tree(440, 248, 64, PALETTE["green"]),
        flowers([40, 62, 120, 150, 300, 350, 380, 420, 460], 238),
    ])
    return landscape_svg([(10, 3, 0.6), (6, 4, 2.0)], [(6, 3, 1.1), (4, 6, 0.3)], scenery)


def second_svg():
    scenery = "".join([
        cloud(120, 70, 0.9), cloud(330, 48, 1.1),
        windmill(70, 200), barn(150, 246), tree(262, 246, 60, PALETTE["green"]),
        tree(300, 248, 46, svgkit.darker(PALETTE["green"], 0.1)), house(370, 246, "#ffd6e6", PALETTE["red"]),
        flowers([30, 100, 240, 330, 350, 450, 470], 238),
    ])
    return landscape_svg([(12, 2, 2.4), (5, 5, 0.9)], [(7, 2, 0.2), (3, 5, 1.7)], scenery)


def main(out_dir):
    (Path(out_dir) / "car_bg1.svg").write_text(first_svg())
    (Path(out_dir) / "car_bg2.svg").write_text(second_svg())


if __name__ == "__main__":
    main(sys.argv[1])
