"""The Y scene's picture (yatch_bg): the open sea under a bright sky, with a far green shore and
its lighthouse.

The scene's five wave rows cover the bottom up to about 150-160 points above the visible bottom,
so the picture's own sea only needs to show from the horizon down to them, behind the yacht at
the bottom left. The letter stands at the top right and the picker button in that corner, so
the sky there holds only a faint cloud; the sun, the gulls and the shore keep to the left and
the middle.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
SKY_TOP = "#4fb8f2"
SKY_LOW = "#dff4ff"
SEA_FAR = "#7fd0f2"
SEA_NEAR = "#2f95d8"
SHORE = "#7cc96a"
HORIZON_Y = 150     # from the top


def sun(cx, cy, r):
    rays = " ".join(f"M {fmt(cx + (r + 5) * math.cos(a))} {fmt(cy + (r + 5) * math.sin(a))} "
                    f"L {fmt(cx + (r + 12) * math.cos(a))} {fmt(cy + (r + 12) * math.sin(a))}"
                    for a in (k * math.pi / 6 for k in range(12)))
    return (f'<path d="{rays}" stroke="{PALETTE["yellow"]}" stroke-width="3.5" stroke-linecap="round" opacity="0.8"/>'
            + svgkit.circle(cx, cy, r + 4, "#fff3b0", outline=False)
            + svgkit.circle(cx, cy, r, PALETTE["yellow"]))


def cloud(cx, cy, scale, opacity=1.0):
    puffs = [(-16, 2, 11), (-4, -6, 14), (12, -2, 12), (22, 4, 9), (2, 5, 12)]
    shapes = "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", outline=False)
                     for dx, dy, r in puffs)
    return f'<g opacity="{fmt(opacity)}">{shapes}</g>'


def gull(x, y, span):
    return (f'<path d="M {fmt(x - span)} {fmt(y)} q {fmt(span / 2)} {fmt(-span / 2)} {fmt(span)} 0 '
            f'q {fmt(span / 2)} {fmt(-span / 2)} {fmt(span)} 0" fill="none" stroke="{svgkit.OUTLINE}" '
            f'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')


def shore(x0, x1, height):
    """A low green headland sitting on the horizon, with a sandy hem."""
    mid = (x0 + x1) / 2
    land = (f"M {fmt(x0)} {HORIZON_Y} Q {fmt(x0 + (mid - x0) * 0.4)} {fmt(HORIZON_Y - height)} {fmt(mid)} "
            f"{fmt(HORIZON_Y - height)} Q {fmt(x1 - (x1 - mid) * 0.3)} {fmt(HORIZON_Y - height * 0.9)} "
            f"{fmt(x1)} {HORIZON_Y} Z")
    return (f'<path d="{land}" {svgkit.paint(SHORE, True, 1.8)}/>'
            + f'<path d="M {fmt(x0 + 4)} {HORIZON_Y - 1.5} L {fmt(x1 - 4)} {HORIZON_Y - 1.5}" stroke="#f3dc9a" '
              f'stroke-width="3"/>')


def lighthouse(x, base):
    width, height = 12, 44
    tower = (f"M {fmt(x - width / 2)} {fmt(base)} L {fmt(x - width * 0.35)} {fmt(base - height)} "
             f"L {fmt(x + width * 0.35)} {fmt(base - height)} L {fmt(x + width / 2)} {fmt(base)} Z")
    bands = "".join(f'<rect x="{fmt(x - 7)}" y="{fmt(base - height + 8 + 12 * k)}" width="14" height="6" '
                    f'fill="{PALETTE["red"]}"/>' for k in range(3))
    clip = f'<clipPath id="tower"><path d="{tower}"/></clipPath>'
    return clip, (f'<path d="{tower}" fill="#ffffff"/>'
                  + f'<g clip-path="url(#tower)">{bands}</g>'
                  + f'<path d="{tower}" {svgkit.paint("none", True, 1.8)}/>'
                  + svgkit.rounded_rect(x - 5, base - height - 9, 10, 9, 2, PALETTE["yellow"], width=1.6)
                  + f'<path d="M {fmt(x - 7)} {fmt(base - height - 9)} L {fmt(x)} {fmt(base - height - 16)} '
                    f'L {fmt(x + 7)} {fmt(base - height - 9)} Z" {svgkit.paint(PALETTE["red"], True, 1.6)}/>')


def yatch_bg_svg():
    width, height = SIZE
    tower_clip, tower = lighthouse(196, HORIZON_Y - 14)
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            f'<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SEA_FAR}"/><stop offset="1" stop-color="{SEA_NEAR}"/></linearGradient>'
            + tower_clip)
    parts = [
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        sun(70, 56, 20),
        cloud(170, 46, 1.0), cloud(290, 84, 0.85, 0.9), cloud(420, 36, 0.55, 0.45),
        gull(130, 92, 7), gull(150, 80, 5), gull(262, 56, 6),
        shore(120, 260, 22), tower, shore(300, 360, 10),
        f'<rect x="-4" y="{HORIZON_Y}" width="{width + 8}" height="{height - HORIZON_Y + 4}" fill="url(#sea)"/>',
        f'<path d="M -4 {HORIZON_Y} L {width + 4} {HORIZON_Y}" stroke="{svgkit.OUTLINE}" stroke-width="2" opacity="0.45"/>',
    ]
    for k in range(10):  # glints on the open water
        x, y = 20 + k * 48, HORIZON_Y + 12 + (k * 13) % 30
        parts.append(f'<path d="M {fmt(x)} {fmt(y)} q 8 -4 16 0" fill="none" stroke="#ffffff" '
                     f'stroke-width="1.6" stroke-linecap="round" opacity="0.55"/>')
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "yatch_bg.svg").write_text(yatch_bg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
