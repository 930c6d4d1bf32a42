"""The W scene's picture (whale_bg): the open sea under a bright sky, a small island far off.

The five wave rows cover the bottom up to about 150-160 points above the visible bottom, so the
picture's own sea shows only above them: from the horizon down. The letter stands at the top
left and the picker button at the top right, so both corners hold only sky; the sun, the island
and the gulls keep to the middle, where the whale never swims in front of them.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (480, 320)
SKY_TOP = "#49b3f2"
SKY_LOW = "#e2f6ff"
SEA_FAR = "#5fc2ec"
SEA_NEAR = "#2f8fd6"
HORIZON = 150       # from the top


def sun(cx, cy, r):
    rays = " ".join(f"M {fmt(cx + (r + 5) * math.cos(a))} {fmt(cy + (r + 5) * math.sin(a))} "
                    f"L {fmt(cx + (r + 12) * math.cos(a))} {fmt(cy + (r + 12) * math.sin(a))}"
                    for a in (k * math.pi / 6 + 0.26 for k in range(12)))
    return (f'<path d="{rays}" stroke="{PALETTE["yellow"]}" stroke-width="3.5" stroke-linecap="round" opacity="0.8"/>'
            + svgkit.circle(cx, cy, r + 4, "#fff3b0", outline=False)
            + svgkit.circle(cx, cy, r, PALETTE["yellow"]))


def cloud(cx, cy, scale, opacity=1.0):
    puffs = [(-18, 2, 10), (-6, -6, 13), (10, -3, 12), (22, 3, 9), (2, 5, 12)]
    shapes = "".join(svgkit.circle(cx + dx * scale, cy + dy * scale, r * scale, "#ffffff", outline=False)
                     for dx, dy, r in puffs)
    return f'<g opacity="{fmt(opacity)}">{shapes}</g>'


def island(cx, base):
    """A sandy hump with one palm, its trunk bending to the right."""
    sand = (f'<path d="M {fmt(cx - 42)} {fmt(base)} Q {fmt(cx - 20)} {fmt(base - 16)} {fmt(cx)} {fmt(base - 17)} '
            f'Q {fmt(cx + 24)} {fmt(base - 16)} {fmt(cx + 44)} {fmt(base)} Z" {svgkit.paint("#f4d58d", True, 1.8)}/>')
    trunk = (f'<path d="M {fmt(cx - 4)} {fmt(base - 15)} Q {fmt(cx + 2)} {fmt(base - 40)} {fmt(cx + 12)} {fmt(base - 58)}" '
             f'fill="none" stroke="{OUTLINE}" stroke-width="6.5" stroke-linecap="round"/>'
             f'<path d="M {fmt(cx - 4)} {fmt(base - 15)} Q {fmt(cx + 2)} {fmt(base - 40)} {fmt(cx + 12)} {fmt(base - 58)}" '
             f'fill="none" stroke="#a86a3a" stroke-width="3.5" stroke-linecap="round"/>')
    top = (cx + 12, base - 58)
    leaves = ""
    for angle, length in ((-160, 26), (-120, 22), (-60, 22), (-20, 26), (20, 20), (160, 20)):
        a = math.radians(angle)
        tip = (top[0] + length * math.cos(a), top[1] + length * math.sin(a) + 8)
        mid = (top[0] + length * 0.5 * math.cos(a), top[1] + length * 0.5 * math.sin(a) - 6)
        leaves += (f'<path d="M {fmt(top[0])} {fmt(top[1])} Q {fmt(mid[0])} {fmt(mid[1] - 5)} {fmt(tip[0])} {fmt(tip[1])} '
                   f'Q {fmt(mid[0])} {fmt(mid[1] + 4)} {fmt(top[0])} {fmt(top[1])} Z" {svgkit.paint("#3fae55", True, 1.6)}/>')
    return sand + trunk + leaves + svgkit.circle(top[0] - 2, top[1] + 3, 3, "#8a5a32", True, 1.2)


def gull(x, y, span):
    return (f'<path d="M {fmt(x - span)} {fmt(y)} q {fmt(span / 2)} {fmt(-span / 2)} {fmt(span)} 0 '
            f'q {fmt(span / 2)} {fmt(-span / 2)} {fmt(span)} 0" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')


def whale_bg_svg():
    width, height = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            f'<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SEA_FAR}"/><stop offset="1" stop-color="{SEA_NEAR}"/></linearGradient>')
    parts = [
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        sun(300, 62, 22),
        cloud(190, 44, 1.0), cloud(400, 96, 0.8, 0.9), cloud(90, 118, 0.6, 0.6),
        gull(230, 90, 7), gull(252, 78, 5), gull(350, 120, 6),
        island(170, HORIZON + 2),
        f'<rect x="-4" y="{HORIZON}" width="{width + 8}" height="{height - HORIZON + 4}" fill="url(#sea)"/>',
        f'<path d="M -4 {HORIZON} L {width + 4} {HORIZON}" stroke="{OUTLINE}" stroke-width="2" opacity="0.45"/>',
    ]
    for k in range(10):  # glints on the far water
        x, y = 20 + k * 48, HORIZON + 10 + (k * 13) % 26
        parts.append(f'<path d="M {fmt(x)} {fmt(y)} q 8 -4 16 0" fill="none" stroke="#ffffff" '
                     f'stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>')
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "whale_bg.svg").write_text(whale_bg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
