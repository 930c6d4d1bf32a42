"""The H scene's farmyard, hen_bg: a barn on the left, a wooden fence across the yard, a sunny
sky over rolling hills, and a grassy ground where the eggs roll.

The hen stands in the middle with her feet 64 pt above the bottom, and the letter takes the
upper right, so both stay over quiet sky and grass. The barn and the hay keep 27 pt clear of the
left edge and everything that matters keeps 25 pt clear of top and bottom, which a 4:3 or a 16:9
screen cuts off.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (480, 320)
GROUND = 236          # y down: where the yard's grass begins
SKY_TOP, SKY_BOTTOM = "#5cc2f5", "#dff5ff"
HILLS = svgkit.mix(PALETTE["lime"], "#ffffff", 0.35)
GRASS = svgkit.mix(PALETTE["lime"], PALETTE["green"], 0.25)
WOOD = "#c98a4b"
BARN = "#e0483e"


def hills():
    points = [f"{fmt(x)} {fmt(200 + 10 * math.cos(2 * math.pi * x / 240) + 6 * math.sin(2 * math.pi * x / 160))}"
              for x in range(-8, SIZE[0] + 12, 4)]
    return f'<path d="M -8 {SIZE[1]} L ' + " L ".join(points) + f' L {SIZE[0] + 8} {SIZE[1]} Z" ' \
           f'{svgkit.paint(HILLS, True, 2)}/>'


def sun(cx, cy):
    rays = "".join(
        f'<path d="M {fmt(cx + 30 * math.cos(a))} {fmt(cy + 30 * math.sin(a))} '
        f'L {fmt(cx + 40 * math.cos(a))} {fmt(cy + 40 * math.sin(a))}" stroke="{PALETTE["orange"]}" '
        f'stroke-width="4" stroke-linecap="round"/>'
        for a in (k * math.pi / 6 for k in range(12)))
    return rays + svgkit.circle(cx, cy, 22, PALETTE["yellow"]) + svgkit.highlight(cx - 7, cy - 8, 8, 5, 0.5)


def cloud(cx, cy, scale):
    puffs = [(-18, 4, 12), (-6, -4, 15), (10, -2, 13), (22, 5, 10), (2, 7, 12)]
    return ("".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", True, 2)
                    for dx, dy, r in puffs)
            + "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", False)
                      for dx, dy, r in puffs))


def barn(x, ground):
    w, wall = 96, 70
    roof = svgkit.path(f"M {fmt(x - 8)} {fmt(ground - wall)} L {fmt(x + w / 2)} {fmt(ground - wall - 44)} "
                       f"L {fmt(x + w + 8)} {fmt(ground - wall)} Z", svgkit.darker(BARN, 0.35))
    walls = svgkit.rounded_rect(x, ground - wall, w, wall, 2, BARN)
    planks = "".join(f'<path d="M {fmt(x + k * 12)} {fmt(ground - wall + 2)} L {fmt(x + k * 12)} {fmt(ground - 1)}" '
                     f'stroke="{svgkit.darker(BARN, 0.2)}" stroke-width="1.4"/>' for k in range(1, 8))
    door = (svgkit.rounded_rect(x + 30, ground - 44, 36, 44, 2, "#ffffff")
            + svgkit.rounded_rect(x + 34, ground - 40, 28, 40, 1, svgkit.darker(BARN, 0.1), True, 2)
            + f'<path d="M {fmt(x + 34)} {fmt(ground - 40)} L {fmt(x + 62)} {fmt(ground)} M {fmt(x + 62)} '
              f'{fmt(ground - 40)} L {fmt(x + 34)} {fmt(ground)}" stroke="#ffffff" stroke-width="3"/>')
    loft = (svgkit.circle(x + w / 2, ground - wall - 16, 10, "#ffe7a8")
            + f'<path d="M {fmt(x + w / 2)} {fmt(ground - wall - 26)} L {fmt(x + w / 2)} {fmt(ground - wall - 6)} '
              f'M {fmt(x + w / 2 - 10)} {fmt(ground - wall - 16)} L {fmt(x + w / 2 + 10)} {fmt(ground - wall - 16)}" '
              f'stroke="{OUTLINE}" stroke-width="2"/>')
    return roof + walls + planks + door + loft


def fence(top, bottom):
    parts = []
    for y in (top + 10, top + 28):
        parts.append(svgkit.rounded_rect(-6, y, SIZE[0] + 12, 7, 2, WOOD, True, 2))
    for x in range(14, SIZE[0], 34):
        parts.append(svgkit.path(f"M {fmt(x)} {fmt(bottom)} L {fmt(x)} {fmt(top + 4)} L {fmt(x + 5)} {fmt(top - 2)} "
                                 f"L {fmt(x + 10)} {fmt(top + 4)} L {fmt(x + 10)} {fmt(bottom)} Z",
                                 svgkit.lighter(WOOD, 0.15), True, 2))
    return "".join(parts)


def hay(cx, ground):
    bale = svgkit.rounded_rect(cx - 26, ground - 30, 52, 32, 6, PALETTE["yellow"])
    straws = "".join(f'<path d="M {fmt(cx - 20 + 8 * k)} {fmt(ground - 24)} L {fmt(cx - 16 + 8 * k)} '
                     f'{fmt(ground - 6)}" stroke="{svgkit.darker(PALETTE["yellow"], 0.2)}" stroke-width="1.6" '
                     f'stroke-linecap="round"/>' for k in range(6))
    return bale + straws


def flower(x, y, colour):
    petals = "".join(svgkit.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 3.2, colour, True, 1.4)
                     for a in (k * 2 * math.pi / 5 for k in range(5)))
    return (f'<path d="M {fmt(x)} {fmt(y + 4)} L {fmt(x)} {fmt(y + 14)}" stroke="{svgkit.darker(GRASS, 0.3)}" '
            f'stroke-width="2"/>' + petals + svgkit.circle(x, y, 2.4, PALETTE["yellow"], True, 1.2))


def farmyard_svg():
    w, h = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{SKY_BOTTOM}"/></linearGradient>'
            f'<linearGradient id="yard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            f'stop-color="{svgkit.lighter(GRASS, 0.15)}"/><stop offset="1" stop-color="{GRASS}"/></linearGradient>')
    body = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>', sun(84, 66), cloud(200, 58, 1.0),
            cloud(330, 40, 0.8), hills(), barn(40, GROUND + 2), fence(GROUND - 40, GROUND + 6),
            f'<path d="M -6 {GROUND} Q {w / 2} {GROUND - 8} {w + 6} {GROUND} L {w + 6} {h + 6} L -6 {h + 6} Z" '
            f'fill="url(#yard)" stroke="{OUTLINE}" stroke-width="2"/>',
            hay(428, GROUND + 18)]
    body += [flower(x, y, c) for x, y, c in ((60, 262, PALETTE["pink"]), (120, 280, PALETTE["white"]),
                                                 (190, 268, PALETTE["purple"]), (300, 284, PALETTE["pink"]),
                                                 (370, 266, PALETTE["white"]), (440, 282, PALETTE["purple"]))]
    tufts = "".join(f'<path d="M {fmt(x - 4)} {fmt(y)} L {fmt(x - 2)} {fmt(y - 6)} L {fmt(x)} {fmt(y)} L {fmt(x + 2)} '
                    f'{fmt(y - 7)} L {fmt(x + 4)} {fmt(y)}" fill="none" stroke="{svgkit.darker(GRASS, 0.25)}" '
                    f'stroke-width="1.4" stroke-linejoin="round"/>'
                    for x, y in ((36, 252), (96, 296), (160, 250), (236, 290), (268, 256), (344, 298), (404, 252)))
    body.append(tufts)
    return svgkit.document(w, h, "".join(body), defs)


def main(out_dir):
    (Path(out_dir) / "hen_bg.svg").write_text(farmyard_svg())


if __name__ == "__main__":
    main(sys.argv[1])
