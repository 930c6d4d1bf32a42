"""The D scene's duck, frames duck1-duck7 of one sheet: a yellow duck facing left on the water.

duck1 is the duck at rest. A tap plays 1 to 7 at 0.05 s a frame and back again: the beak opens
wider and wider in a quack while the wing lifts and the head tips back. The scene's physics box
and the duck's tap area are the whole picture, so the duck fills it; the frames share one size.
The lowest points are a ring of ripples, where the duck sits in the water between the rows.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (100, 90)
FRAMES = 7
FEATHERS = PALETTE["yellow"]
BEAK = PALETTE["orange"]
HEAD = (33, 30)          # centre of the head at rest
HINGE = (19, 33)         # where the beak opens


def rotate(point, centre, degrees):
    a = math.radians(degrees)
    x, y = point[0] - centre[0], point[1] - centre[1]
    return centre[0] + x * math.cos(a) - y * math.sin(a), centre[1] + x * math.sin(a) + y * math.cos(a)


def turned(points, centre, degrees):
    return " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in (rotate(p, centre, degrees) for p in points))


def beak(opening, tip_back):
    """Upper and lower halves about the hinge; the whole head turns back by tip_back degrees."""
    upper = [HINGE, (HINGE[0] + 1, HINGE[1] - 6), (HINGE[0] - 10, HINGE[1] - 4), (HINGE[0] - 17, HINGE[1] - 1),
             (HINGE[0] - 15, HINGE[1] + 1)]
    lower = [HINGE, (HINGE[0] - 14, HINGE[1] + 1), (HINGE[0] - 12, HINGE[1] + 4), (HINGE[0] + 1, HINGE[1] + 4)]
    up = [rotate(p, HEAD, tip_back) for p in upper]
    down = [rotate(p, HEAD, tip_back) for p in lower]
    hinge = rotate(HINGE, HEAD, tip_back)
    mouth = (f'<path d="M {turned([hinge, up[3], down[1]], hinge, 0)} Z" fill="#b8323f"/>' if opening > 2 else "")
    return (f'<g transform="rotate({fmt(-opening)} {fmt(hinge[0])} {fmt(hinge[1])})">'
            f'<path d="M {turned(up, HEAD, 0)} Z" {svgkit.paint(BEAK, True, 2)}/></g>'
            f'<g transform="rotate({fmt(opening * 0.6)} {fmt(hinge[0])} {fmt(hinge[1])})">'
            f'{mouth}<path d="M {turned(down, HEAD, 0)} Z" {svgkit.paint(svgkit.darker(BEAK, 0.08), True, 2)}/></g>')


def ripples():
    return (f'<ellipse cx="56" cy="82" rx="40" ry="5.5" fill="#bfe8ff" opacity="0.8"/>'
            f'<path d="M 20 84 q 9 4 18 0 M 46 86 q 10 4 20 0 M 74 84 q 9 4 18 0" fill="none" '
            f'stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>')


def duck_svg(frame):
    t = (frame - 1) / (FRAMES - 1)
    opening = 28 * t
    tip_back = -10 * t             # the head tips back (counter-clockwise, the beak rises)
    wing_lift = -34 * t
    defs = svgkit.gloss_gradient("feathers", FEATHERS)
    body = (f"M 22 58 Q 22 80 52 80 L 74 80 Q 94 78 96 56 L 98 40 Q 90 46 84 48 "
            f"Q 72 44 56 48 Q 42 50 30 50 Q 22 52 22 58 Z")
    wing = (f'<g transform="rotate({fmt(wing_lift)} 50 58)">'
            f'<path d="M 50 58 Q 62 50 80 54 Q 86 58 80 64 Q 70 72 56 68 Q 46 64 50 58 Z" '
            f'{svgkit.paint(svgkit.darker(FEATHERS, 0.06), True, 2)}/>'
            f'<path d="M 60 60 Q 68 58 74 60 M 58 64 Q 66 64 72 66" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="1.4" stroke-linecap="round" opacity="0.6"/></g>')
    hx, hy = rotate((HEAD[0], HEAD[1]), (38, 52), tip_back * 0.3)
    eye = rotate((HEAD[0] - 4, HEAD[1] - 4), HEAD, tip_back)
    blink = frame >= 5           # eyes squeezed shut at the loudest part of the quack
    eye_svg = (f'<path d="M {fmt(eye[0] - 4)} {fmt(eye[1])} q 4 -4 8 0" fill="none" stroke="{OUTLINE}" '
               f'stroke-width="2.2" stroke-linecap="round"/>' if blink else
               svgkit.circle(eye[0], eye[1], 4.2, "#ffffff", True, 1.6)
               + svgkit.circle(eye[0] - 1, eye[1] + 0.4, 2.3, OUTLINE, outline=False)
               + svgkit.circle(eye[0] - 1.8, eye[1] - 0.6, 0.8, "#ffffff", outline=False))
    parts = [
        ripples(),
        f'<path d="{body}" {svgkit.paint("url(#feathers)")}/>',
        svgkit.highlight(48, 56, 14, 4, 0.3),
        f'<path d="M 28 56 Q 32 40 {fmt(hx)} {fmt(hy + 10)}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>',
        f'<g transform="translate({fmt(hx - HEAD[0])} {fmt(hy - HEAD[1])})">'
        + svgkit.circle(HEAD[0], HEAD[1], 17, "url(#feathers)")
        + svgkit.highlight(HEAD[0] + 3, HEAD[1] - 9, 7, 3.5, 0.4)
        + f'<path d="M {fmt(HEAD[0] + 2)} {fmt(HEAD[1] - 17)} q 2 -7 7 -6 q -3 2 -3 6" '
          f'{svgkit.paint(FEATHERS, True, 1.8)}/>'
        + svgkit.circle(HEAD[0] - 6, HEAD[1] + 7, 3.6, "#ffa3a3", outline=False)
        + eye_svg + beak(opening, tip_back) + "</g>",
        wing,
    ]
    return svgkit.document(*SIZE, "".join(parts), defs)


def main(out_dir):
    for frame in range(1, FRAMES + 1):
        (Path(out_dir) / f"duck{frame}.svg").write_text(duck_svg(frame))


if __name__ == "__main__":
    main(sys.argv[1])
