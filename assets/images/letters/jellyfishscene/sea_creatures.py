"""The J scene's drifting targets: a seahorse (40 x 70) and a starfish (60 x 60).

They sink from the top of the screen to below the bottom while they wobble to and fro, and
they have no bodies: nothing touches them. Both are drawn upright and fill their pictures; the
widths stay far below the narrowest visible width, which the scene's random x needs.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SEAHORSE = (40, 70)
STARFISH = (60, 60)


def eye(x, y, r=3.6):
    return (svgkit.circle(x, y, r, "#ffffff", True, 1.5)
            + svgkit.circle(x - 0.6, y + 0.5, r * 0.55, OUTLINE, outline=False)
            + svgkit.circle(x - 1.2, y - 0.6, r * 0.22, "#ffffff", outline=False))


def seahorse_svg():
    colour = PALETTE["orange"]
    defs = svgkit.gloss_gradient("seahorse", colour)
    tail = "M 25 50 C 27 58 24 64 18 65 C 12 66 10 60 13 57 C 15 55 18 56 18 58"
    body = ("M 14 22 C 8 30 9 42 17 50 C 21 54 28 53 29 47 C 31 40 27 34 30 27 "
            "C 32 21 30 15 26 12 C 21 9 16 14 14 22 Z")
    snout = "M 17 14 C 12 12 6 12 3 13 C 2 16 3 18 5 19 C 9 19 13 19 17 20 Z"
    crest = "M 25 10 L 28 4 L 30 10 L 33 8 L 32 15 L 34 16 L 31 20 Z"
    fin = "M 29 30 C 36 28 38 36 34 40 C 32 42 30 40 29 38 Z"
    belly = "".join(f'<path d="M {fmt(11 + k * 0.6)} {fmt(30 + k * 5)} q 4 1.5 7 0" fill="none" '
                    f'stroke="{OUTLINE}" stroke-width="1.3" stroke-linecap="round" opacity="0.55"/>'
                    for k in range(4))
    parts = [
        f'<path d="{tail}" fill="none" stroke="{OUTLINE}" stroke-width="7.5" stroke-linecap="round"/>',
        f'<path d="{tail}" fill="none" stroke="{colour}" stroke-width="4.5" stroke-linecap="round"/>',
        svgkit.path(fin, svgkit.lighter(PALETTE["yellow"], 0.2), width=1.8),
        svgkit.path(crest, PALETTE["yellow"], width=1.8),
        svgkit.path(body, "url(#seahorse)"),
        svgkit.path(snout, "url(#seahorse)", width=2),
        belly,
        svgkit.highlight(21, 18, 4, 2.4, 0.4),
        svgkit.circle(22, 23, 2.2, "#ff8fb3", outline=False),
        eye(21, 16),
    ]
    return svgkit.document(*SEAHORSE, "".join(parts), defs)


def starfish_svg():
    colour = PALETTE["yellow"]
    cx, cy = 30, 31.5
    outer, inner = 27, 11
    d = ""
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        b = math.radians(-90 + 72 * i + 36)
        ox, oy = cx + outer * math.cos(a), cy + outer * math.sin(a)
        ix, iy = cx + inner * math.cos(b), cy + inner * math.sin(b)
        if i == 0:
            d += f"M {fmt(ox)} {fmt(oy)}"
        nxt = math.radians(-90 + 72 * (i + 1))
        nx, ny = cx + outer * math.cos(nxt), cy + outer * math.sin(nxt)
        d += f" Q {fmt(ix)} {fmt(iy)} {fmt(nx)} {fmt(ny)}"
    d += " Z"
    defs = svgkit.gloss_gradient("starfish", colour)
    dots = "".join(svgkit.circle(cx + 17 * math.cos(math.radians(-90 + 72 * i)),
                                 cy + 17 * math.sin(math.radians(-90 + 72 * i)), 1.8,
                                 svgkit.darker(PALETTE["orange"], 0.05), outline=False)
                   for i in range(5))
    parts = [
        f'<path d="{d}" {svgkit.paint("url(#starfish)")}/>',
        dots,
        svgkit.highlight(24, 22, 5, 2.5, 0.45),
        eye(cx - 5, cy - 3, 3.4),
        eye(cx + 5, cy - 3, 3.4),
        f'<path d="M {fmt(cx - 5)} {fmt(cy + 4)} Q {fmt(cx)} {fmt(cy + 9)} {fmt(cx + 5)} {fmt(cy + 4)}" '
        f'fill="none" stroke="{OUTLINE}" stroke-width="1.8" stroke-linecap="round"/>',
        svgkit.circle(cx - 9, cy + 3, 1.8, "#ff8fb3", outline=False),
        svgkit.circle(cx + 9, cy + 3, 1.8, "#ff8fb3", outline=False),
    ]
    return svgkit.document(*STARFISH, "".join(parts), defs)


def main(out_dir):
    out = Path(out_dir)
    (out / "seahorse.svg").write_text(seahorse_svg())
    (out / "starfish.svg").write_text(starfish_svg())


if __name__ == "__main__":
    main(sys.argv[1])
