"""The D scene's picture (duck_bg): a sunny pond under a soft sky, with a grassy far bank.

The scene's five wave rows cover the bottom up to about 150-160 points above the visible bottom,
so this picture's own water only needs to show above them, behind the duck: it runs from the
bank line down. The letter stands at the top right and the picker button in that corner, so the
sky there holds nothing but a faint cloud; the sun and the reeds keep to the left and the middle.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
SKY_TOP = "#5cc0f5"
SKY_LOW = "#d8f2ff"
BANK = "#79c96a"
FAR_BANK = "#a6dc8f"
POND = "#4aa9e0"
BANK_Y = 128        # the far bank's water line, from the top


def bank_path(base, waves, step=4):
    width, _ = SIZE
    points = [f"{fmt(x)} {fmt(base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves))}"
              for x in range(-8, width + 12, step)]
    return f"M -8 {BANK_Y + 14} L " + " L ".join(points) + f" L {width + 8} {BANK_Y + 14} Z"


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


def tree(x, ground, size):
    return (f'<path d="M {fmt(x)} {fmt(ground)} L {fmt(x)} {fmt(ground - size * 0.8)}" stroke="#8a5a32" '
            f'stroke-width="{fmt(size * 0.22)}" stroke-linecap="round"/>'
            + f'<ellipse cx="{fmt(x)}" cy="{fmt(ground - size * 1.15)}" rx="{fmt(size * 0.55)}" '
              f'ry="{fmt(size * 0.68)}" {svgkit.paint("#3f9a4c", True, 1.6)}/>'
            + svgkit.highlight(x - size * 0.2, ground - size * 1.4, size * 0.2, size * 0.13, 0.3))


def reeds(x, ground, count):
    """Bulrushes at the water's edge: green blades and brown heads."""
    parts = []
    for k in range(count):
        bx = x + k * 6
        top = ground - 26 - 8 * ((k * 5) % 3)
        lean = (k % 2 * 2 - 1) * 3
        parts.append(f'<path d="M {fmt(bx)} {fmt(ground)} Q {fmt(bx + lean)} {fmt((ground + top) / 2)} '
                     f'{fmt(bx + lean * 1.5)} {fmt(top)}" fill="none" stroke="#3a8f3f" stroke-width="2.2" '
                     f'stroke-linecap="round"/>')
        if k % 2 == 0:
            parts.append(f'<rect x="{fmt(bx + lean * 1.5 - 2.6)}" y="{fmt(top - 2)}" width="5.2" height="13" '
                         f'rx="2.6" {svgkit.paint("#8a5a32", True, 1.4)}/>')
    return "".join(parts)


def lily_pad(cx, cy, r, flower=False):
    """A flat round leaf seen from the bank, with its notch towards the viewer."""
    ry = r * 0.42
    notch = math.radians(24)
    a = (cx + r * math.cos(math.pi / 2 - notch / 2), cy + ry * math.sin(math.pi / 2 - notch / 2))
    b = (cx + r * math.cos(math.pi / 2 + notch / 2), cy + ry * math.sin(math.pi / 2 + notch / 2))
    pad = (f'<path d="M {fmt(cx)} {fmt(cy)} L {fmt(a[0])} {fmt(a[1])} A {fmt(r)} {fmt(ry)} 0 1 0 '
           f'{fmt(b[0])} {fmt(b[1])} Z" {svgkit.paint("#4fb35a", True, 1.6)}/>')
    if flower:
        fx, fy = cx + r * 0.3, cy - ry * 0.3
        pad += "".join(svgkit.circle(fx + 3.2 * math.cos(t), fy + 1.8 * math.sin(t), 2.6, PALETTE["pink"], outline=False)
                       for t in (k * 2 * math.pi / 5 for k in range(5)))
        pad += svgkit.circle(fx, fy, 1.6, PALETTE["yellow"], outline=False)
    return pad


def duck_bg_svg():
    width, height = SIZE
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
            f'<linearGradient id="pond" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{svgkit.lighter(POND, 0.35)}"/>'
            f'<stop offset="1" stop-color="{POND}"/></linearGradient>')
    parts = [
        f'<rect width="{width}" height="{height}" fill="url(#sky)"/>',
        sun(82, 58, 20),
        cloud(180, 52, 1.0), cloud(300, 88, 0.8, 0.9), cloud(420, 40, 0.6, 0.5),
        f'<path d="{bank_path(BANK_Y - 16, [(7, 1.2, 0.5), (4, 2.7, 2.0)])}" fill="{FAR_BANK}"/>',
        tree(40, BANK_Y - 10, 16), tree(250, BANK_Y - 14, 12), tree(272, BANK_Y - 12, 9),
        f'<path d="{bank_path(BANK_Y - 4, [(4, 0.9, 1.6), (2, 3.3, 0.2)])}" fill="{BANK}"/>',
        f'<rect x="-4" y="{BANK_Y}" width="{width + 8}" height="{height - BANK_Y + 4}" fill="url(#pond)"/>',
        f'<path d="M -4 {BANK_Y} L {width + 4} {BANK_Y}" stroke="{svgkit.OUTLINE}" stroke-width="2" opacity="0.5"/>',
        reeds(22, BANK_Y + 6, 7), reeds(150, BANK_Y + 4, 4), reeds(330, BANK_Y + 5, 5),
        lily_pad(110, BANK_Y + 22, 13, True), lily_pad(370, BANK_Y + 26, 11), lily_pad(200, BANK_Y + 34, 9, True),
    ]
    for k in range(9):  # glints on the open water
        x, y = 30 + k * 52, BANK_Y + 14 + (k * 11) % 24
        parts.append(f'<path d="M {fmt(x)} {fmt(y)} q 8 -4 16 0" fill="none" stroke="#ffffff" '
                     f'stroke-width="1.6" stroke-linecap="round" opacity="0.55"/>')
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "duck_bg.svg").write_text(duck_bg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
