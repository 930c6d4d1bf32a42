"""The T scene's picture (truck_bg): a building site beside a road, under a sunny sky.

The truck drives on the road across the bottom. Its road body lies 33-39 pt above the visible
bottom, which is y 281-287 (y down) at 3:2 and 25 pt higher at 16:9, so the asphalt runs from
y 242 to the bottom edge and the wheels stand on it on every screen shape. The building site
keeps to the middle and right (a half-built house in scaffolding, a sand heap, a crane), clear
of the letter at the left and low enough to leave the tipped bed and the balls in front of sky.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (480, 320)
ROAD_TOP = 242
KERB = 6
SKY_TOP, SKY_LOW = "#52b9f4", "#d6f2ff"
HILLS = svgkit.mix(PALETTE["lime"], "#ffffff", 0.35)
GROUND = "#d9b57a"
ASPHALT = "#6a687e"
CRANE = PALETTE["yellow"]


def hills():
    width, _ = SIZE
    points = [f"{fmt(x)} {fmt(205 + 9 * math.sin(x / 70 + 0.6) + 5 * math.sin(x / 29))}"
              for x in range(-8, width + 12, 4)]
    return f'<path d="M -8 {ROAD_TOP} L {" L ".join(points)} L {width + 8} {ROAD_TOP} Z" fill="{HILLS}"/>'


def cloud(cx, cy, s):
    puffs = [(-14, 3, 9), (-4, -4, 12), (9, -1, 10), (18, 4, 7)]
    return ("".join(svgkit.circle(cx + dx * s, cy + dy * s, r * s, "#ffffff", True, 2) for dx, dy, r in puffs)
            + "".join(svgkit.circle(cx + dx * s, cy + dy * s, r * s, "#ffffff", False) for dx, dy, r in puffs))


def house(x, ground):
    """A house half built: brick walls, an open roof frame and scaffolding in front."""
    brick = svgkit.mix(PALETTE["red"], PALETTE["orange"], 0.45)
    walls = svgkit.rounded_rect(x, ground - 62, 96, 62, 2, brick, True, 2)
    rows = "".join(f'<path d="M {x + 2} {ground - 62 + 10 * k} L {x + 94} {ground - 62 + 10 * k}" '
                   f'stroke="{svgkit.darker(brick, 0.2)}" stroke-width="1"/>' for k in range(1, 7))
    windows = (svgkit.rounded_rect(x + 12, ground - 48, 20, 18, 2, "#3c4a78", True, 1.8)
               + svgkit.rounded_rect(x + 62, ground - 48, 20, 18, 2, "#3c4a78", True, 1.8))
    roof = (f'<path d="M {x - 4} {ground - 62} L {x + 48} {ground - 96} L {x + 100} {ground - 62} '
            f'M {x + 22} {ground - 62} L {x + 48} {ground - 96} L {x + 74} {ground - 62}" fill="none" '
            f'stroke="{PALETTE["brown"]}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>')
    poles = "".join(f'<path d="M {x + px} {ground} L {x + px} {ground - 70}" stroke="#8d8fa8" stroke-width="3"/>'
                    for px in (-6, 40, 86))
    boards = "".join(f'<path d="M {x - 10} {ground - h} L {x + 92} {ground - h}" stroke="{PALETTE["brown"]}" '
                     f'stroke-width="3.5" stroke-linecap="round"/>' for h in (24, 50))
    return walls + rows + windows + roof + poles + boards


def crane(x, ground):
    mast_top = ground - 176
    lattice = "".join(f'<path d="M {x} {ground - 16 * k} L {x + 12} {ground - 16 * (k + 1)} '
                      f'M {x + 12} {ground - 16 * k} L {x} {ground - 16 * (k + 1)}" '
                      f'stroke="{svgkit.darker(CRANE, 0.25)}" stroke-width="1.6"/>' for k in range(11))
    mast = (f'<path d="M {x} {ground} L {x} {mast_top} M {x + 12} {ground} L {x + 12} {mast_top}" '
            f'stroke="{CRANE}" stroke-width="3.2"/>' + lattice)
    jib = (svgkit.rounded_rect(x - 70, mast_top - 8, 100, 8, 2, CRANE, True, 2)
           + svgkit.rounded_rect(x + 14, mast_top - 6, 14, 12, 2, "#7a7890", True, 1.8)
           + svgkit.rounded_rect(x - 4, mast_top, 20, 14, 3, PALETTE["orange"], True, 2))
    hook = (f'<path d="M {x - 52} {mast_top} L {x - 52} {mast_top + 60}" stroke="{OUTLINE}" stroke-width="1.4"/>'
            + svgkit.rounded_rect(x - 64, mast_top + 60, 24, 8, 2, PALETTE["sky"], True, 1.8))
    return mast + jib + hook


def cone(x, ground):
    return (svgkit.path(f"M {x - 6} {ground} L {x - 1.5} {ground - 16} L {x + 1.5} {ground - 16} L {x + 6} {ground} Z",
                        PALETTE["orange"], True, 1.6)
            + f'<path d="M {x - 3.6} {ground - 7} L {x + 3.6} {ground - 7}" stroke="#ffffff" stroke-width="2.4"/>')


def truck_bg_svg():
    width, height = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
            f'<stop offset="0.7" stop-color="{SKY_LOW}"/></linearGradient>')
    sun = (svgkit.circle(300, 54, 22, "#fff3b0", outline=False) + svgkit.circle(300, 54, 17, PALETTE["yellow"], outline=False))
    ground = f'<rect x="-4" y="216" width="{width + 8}" height="{ROAD_TOP - 216}" fill="{GROUND}"/>'
    sand = svgkit.path(f"M 196 {ROAD_TOP - 4} Q 226 196 262 {ROAD_TOP - 4} Z", svgkit.mix(GROUND, PALETTE["orange"], 0.3), True, 2)
    kerb = f'<rect x="-4" y="{ROAD_TOP - KERB}" width="{width + 8}" height="{KERB}" fill="#c9c7d6" stroke="{OUTLINE}" stroke-width="1.6"/>'
    road = f'<rect x="-4" y="{ROAD_TOP}" width="{width + 8}" height="{height - ROAD_TOP + 4}" fill="{ASPHALT}"/>'
    dashes = "".join(f'<rect x="{x}" y="298" width="22" height="4" rx="2" fill="#f4f1ff"/>' for x in range(8, width, 40))
    parts = [f'<rect width="{width}" height="{height}" fill="url(#sky)"/>', sun,
             cloud(220, 46, 1.0), cloud(380, 100, 0.8), cloud(150, 150, 0.7),
             hills(), ground, crane(412, ROAD_TOP - KERB), house(272, ROAD_TOP - KERB), sand,
             cone(180, ROAD_TOP - KERB), cone(460, ROAD_TOP - KERB), kerb, road, dashes]
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "truck_bg.svg").write_text(truck_bg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
