"""The standing zebra, zebra_s1 ... zebra_s8: a white zebra with bold dark stripes, facing left.

The frames nod the head a little further down each time and the chest breathes; the scene plays
them forwards and back. Every frame is 200 x 160 pt, the whole picture is the zebra's tap area,
so the art fills it. The rump ends at x 178, y 80, where the tail picture (drawn over it at 19 pt
in from the right edge and 27 pt below the middle) has its root.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (200, 160)
FRAMES = 8
WHITE = "#fdfbf4"
FAR_WHITE = "#e9e4dc"
STRIPE = OUTLINE
MUZZLE = "#4a4054"
HOOF = "#3a3046"
NECK_PIVOT = (66, 72)


def ellipse_d(cx, cy, rx, ry):
    return (f"M {fmt(cx - rx)} {fmt(cy)} A {fmt(rx)} {fmt(ry)} 0 1 0 {fmt(cx + rx)} {fmt(cy)} "
            f"A {fmt(rx)} {fmt(ry)} 0 1 0 {fmt(cx - rx)} {fmt(cy)} Z")


def striped(shape_id, d, stripes, fill=WHITE, width=5.5):
    """A white shape with dark stripes kept inside it, outlined on top."""
    clip = f'<clipPath id="{shape_id}"><path d="{d}"/></clipPath>'
    strokes = "".join(f'<path d="{s}" fill="none" stroke="{STRIPE}" stroke-width="{fmt(width)}" '
                      f'stroke-linecap="round"/>' for s in stripes)
    return clip, (f'<path d="{d}" fill="{fill}"/><g clip-path="url(#{shape_id})">{strokes}</g>'
                  f'<path d="{d}" {svgkit.paint("none")}/>')


def leg(x, top, bottom, fill):
    """A straight leg of stripes with a dark hoof."""
    line = f"M {fmt(x)} {fmt(top)} L {fmt(x)} {fmt(bottom - 6)}"
    return (f'<path d="{line}" stroke="{OUTLINE}" stroke-width="14.5" stroke-linecap="round" fill="none"/>'
            f'<path d="{line}" stroke="{fill}" stroke-width="9.5" stroke-linecap="round" fill="none"/>'
            f'<path d="M {fmt(x)} {fmt(top + 8)} L {fmt(x)} {fmt(bottom - 10)}" stroke="{STRIPE}" '
            f'stroke-width="9.5" stroke-dasharray="3.5 5" fill="none"/>'
            + svgkit.rounded_rect(x - 7.5, bottom - 9, 15, 8, 3, HOOF, True, 2))


def torso(breath):
    d = ellipse_d(112, 78, 64, 31 + breath)
    stripes = [f"M {fmt(x)} 40 Q {fmt(x + 7)} 78 {fmt(x - 3)} 116" for x in range(66, 176, 13)]
    return striped("torso", d, stripes)


def head_and_neck():
    neck = "M 50 50 Q 38 30 32 18 L 50 12 Q 66 34 86 62 L 76 100 Q 58 88 50 50 Z"
    neck_stripes = [f"M 20 {fmt(y)} L 100 {fmt(y - 18)}" for y in range(22, 110, 11)]
    head = ("M 36 12 Q 48 16 46 30 Q 42 46 28 62 Q 18 72 8 66 Q 0 60 6 50 Q 16 36 22 22 Q 26 10 36 12 Z")
    head_stripes = ["M 28 16 Q 40 22 46 18", "M 24 26 Q 38 30 46 26", "M 20 36 Q 32 40 42 36"]
    neck_clip, neck_art = striped("neck", neck, neck_stripes)
    head_clip, head_art = striped("head", head, head_stripes, width=4)
    mane = ("M 32 16 Q 34 6 42 4 Q 46 8 50 6 Q 56 14 60 16 Q 66 26 72 30 Q 78 40 82 44 Q 88 52 88 60 "
            "Q 80 54 72 44 Q 60 32 50 20 Q 42 14 32 16 Z")
    mane_art = (svgkit.path(mane, OUTLINE, True, 2)
                + '<path d="M 40 8 L 44 12 M 50 10 L 52 16 M 60 20 L 60 26 M 70 32 L 68 38 M 78 42 L 76 48" '
                  'stroke="#f4efe6" stroke-width="2.2" stroke-linecap="round"/>')
    ears = (svgkit.path("M 36 14 Q 30 0 38 -2 Q 44 4 42 14 Z", WHITE, True, 2)
            + '<path d="M 37.5 11 Q 34 3 38 1.5 Q 41 5 40 11 Z" fill="#f5a9c8"/>')
    muzzle = (f'<path d="{ellipse_d(11, 60, 10, 8.5)}" {svgkit.paint(MUZZLE, True, 2)}/>'
              + svgkit.circle(7, 57, 1.6, OUTLINE, False)
              + '<path d="M 5 64 Q 11 69 17 65" fill="none" stroke="#fdfbf4" stroke-width="1.4" '
                'stroke-linecap="round"/>')
    eye = (svgkit.circle(27, 35, 5, "#ffffff", True, 1.6) + svgkit.circle(25.5, 35.5, 2.8, OUTLINE, False)
           + svgkit.circle(24.6, 34.4, 1, "#ffffff", False)
           + '<path d="M 22 29 Q 27 27 32 30" fill="none" stroke="#2b1d3a" stroke-width="1.4" '
             'stroke-linecap="round"/>')
    cheek = '<ellipse cx="20" cy="48" rx="4.5" ry="3" fill="#ff9fb8" opacity="0.6"/>'
    art = neck_art + mane_art + ears + head_art + muzzle + eye + cheek
    return neck_clip + head_clip, art


def frame_svg(number):
    t = (number - 1) / (FRAMES - 1)
    nod = -7 * t             # degrees; the head comes down and forward
    breath = 1.6 * math.sin(math.pi * t)
    head_defs, head_art = head_and_neck()
    torso_defs, torso_art = torso(breath)
    body = "".join([
        leg(92, 100, 158, FAR_WHITE), leg(162, 98, 158, FAR_WHITE),
        torso_art,
        leg(72, 100, 159, WHITE), leg(142, 102, 159, WHITE),
        f'<g transform="rotate({fmt(nod)} {fmt(NECK_PIVOT[0])} {fmt(NECK_PIVOT[1])}) translate(0 6)">{head_art}</g>',
    ])
    return svgkit.document(SIZE[0], SIZE[1], body, head_defs + torso_defs)


def main(out_dir):
    for n in range(1, FRAMES + 1):
        (Path(out_dir) / f"zebra_s{n}.svg").write_text(frame_svg(n))


if __name__ == "__main__":
    main(sys.argv[1])
