"""The goat's sheet: its body (gb1), tail (goattail), the bell's strap (bell1) and bell (bell2), the
tuft of grass (grass1) and the whole head: g1 (eyes open, mouth shut), g2 and g3 (a blink) and the
chewing frames g5 to g12. The goat faces left.

The scene lays the head's canvas over the body's top-left corner, its corner at the body's
HEAD_AT. The neck is one shape across both pictures: its front and back edges are curves in the
body's points, drawn by each picture as far as its canvas reaches, so the outline runs on unbroken
from under the chin into the chest where the head's canvas ends. The bell hangs under the chin at
the head's x 50: its strap runs down the throat from behind the beard, and the bell shows below
the head. The tail is pinned by its top-left corner under the rump at the body's (142, 23), so its
root is hidden. All head frames share one size, and g2 and g3 differ from g1 only in the eye, so
that the blinking eyes lie exactly over the face.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

COAT, COAT_SHADE = "#f6f1e7", "#ddd3c3"
HORN = "#b7a58e"
HOOF = "#5a4a44"
NOSE = "#f2a7a0"
MOUTH = "#8c2331"
IRIS = "#6b4a2a"
LEATHER, BRASS, BRASS_DARK = "#a0522d", "#ffc933", "#d99a1e"
GRASS, GRASS_DARK, CLOVER = "#52b83a", "#3a922a", "#8fdc5a"

HEAD = (100, 90)
BODY = (160, 140)
TAIL = (30, 70)
STRAP = (24, 30)
BELL = (36, 40)
TUFT = (50, 40)
EYE = (53, 35)

# Where the scene puts the head's top-left corner, in the body's points: the head's centre lies
# BODY width / 2.1 left of the body's and two thirds of its height above it.
HEAD_AT = (BODY[0] / 2 - BODY[0] / 2.1 - HEAD[0] / 2, BODY[1] / 2 - 2 * BODY[1] / 3 - HEAD[1] / 2)
# The neck's edges in the body's points, each a quadratic (start, control, end) from under the
# head down into the chest. Both leave the head's canvas inside its bottom edge and enter the
# body's canvas inside its left edge, so neither picture cuts the outline.
NECK_FRONT = ((40 + HEAD_AT[0], 56 + HEAD_AT[1]), (3, 30), (24, 60))
NECK_BACK = ((80 + HEAD_AT[0], 52 + HEAD_AT[1]), (50, 32), (70, 40))
EYE_R = 6

BLINK = {1: 1.0, 2: 0.45, 3: 0.0}
# chewing frame: (jaw drop, jaw shift sideways, grass blades still showing)
CHEW = {5: (4, -1, 3), 6: (1.5, 1, 3), 7: (4.5, 0, 2), 8: (1, -1, 2), 9: (3.5, 1, 1), 10: (1.5, 0, 1),
        11: (3, -1, 0), 12: (0.8, 0, 0)}


def neck(dx, dy, outline):
    """The neck shifted by (dx, dy): the edges stroked on their own, or the fill between them."""
    def pts(curve):
        return [(fmt(x + dx), fmt(y + dy)) for x, y in curve]
    (f0, f1, f2), (b0, b1, b2) = pts(NECK_FRONT), pts(NECK_BACK)
    if outline:
        return "".join(f'<path d="M {a[0]} {a[1]} Q {c[0]} {c[1]} {e[0]} {e[1]}" fill="none" stroke="{OUTLINE}" '
                       f'stroke-width="{fmt(svgkit.OUTLINE_WIDTH)}" stroke-linecap="round"/>'
                       for a, c, e in ((f0, f1, f2), (b0, b1, b2)))
    return (f'<path d="M {f0[0]} {f0[1]} Q {f1[0]} {f1[1]} {f2[0]} {f2[1]} L {b2[0]} {b2[1]} '
            f'Q {b1[0]} {b1[1]} {b0[0]} {b0[1]} Z" fill="{COAT}"/>')


def quadratic_points(curve, steps=16):
    (x0, y0), (x1, y1), (x2, y2) = curve
    for k in range(steps + 1):
        t = k / steps
        a, b, c = (1 - t) ** 2, 2 * t * (1 - t), t * t
        yield a * x0 + b * x1 + c * x2, a * y0 + b * y1 + c * y2, 2 * ((1 - t) * (x1 - x0) + t * (x2 - x1)), \
            2 * ((1 - t) * (y1 - y0) + t * (y2 - y1))


def neck_inside(margin):
    """The neck's outline in the body's points, moved `margin` inwards from both edges."""
    def edge(curve, side):
        points = []
        for x, y, dx, dy in quadratic_points(curve):
            length = math.hypot(dx, dy)
            points.append(f"{fmt(x - side * margin * dy / length)} {fmt(y + side * margin * dx / length)}")
        return points
    front, back = edge(NECK_FRONT, -1), edge(NECK_BACK, 1)
    return "M " + " L ".join(front + back[::-1]) + " Z"


def eye(openness):
    cx, cy = EYE
    if openness <= 0:
        return (f'<path d="M {fmt(cx - EYE_R)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 4)} {fmt(cx + EYE_R)} {fmt(cy)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round"/>')
    lid_top = cy - EYE_R * (2 * openness - 1)
    lid = ("" if openness >= 1 else
           f'<path d="M {fmt(cx - EYE_R - 1)} {fmt(cy - EYE_R - 1)} L {fmt(cx + EYE_R + 1)} {fmt(cy - EYE_R - 1)} '
           f'L {fmt(cx + EYE_R + 1)} {fmt(lid_top)} L {fmt(cx - EYE_R - 1)} {fmt(lid_top)} Z" fill="{COAT}"/>'
           f'<path d="M {fmt(cx - EYE_R)} {fmt(lid_top)} L {fmt(cx + EYE_R)} {fmt(lid_top)}" stroke="{OUTLINE}" '
           f'stroke-width="1.8" stroke-linecap="round"/>')
    return (svgkit.circle(cx, cy, EYE_R, "#ffffff", True, 1.6)
            + f'<rect x="{fmt(cx - 3.6)}" y="{fmt(cy - 1.6)}" width="7.2" height="3.6" rx="1.6" fill="{IRIS}"/>'
            + svgkit.circle(cx - 1.6, cy - 2.4, 1.1, "#ffffff", outline=False) + lid)


def head_svg(openness=1.0, jaw=0.0, shift=0.0, blades=0):
    w, h = HEAD
    horns = "".join(svgkit.path(f"M {fmt(x)} 22 Q {fmt(x + 6)} 2 {fmt(x + 26)} {fmt(y)} Q {fmt(x + 10)} 10 "
                                f"{fmt(x + 8)} 24 Z", HORN, True, 2) for x, y in ((56, 6), (64, 10)))
    ear = svgkit.path("M 74 32 Q 90 26 98 36 Q 88 42 74 40 Z", COAT, True, 2)
    inner_ear = '<path d="M 78 34 Q 88 31 93 36 Q 86 38 78 38 Z" fill="#f7c6c0"/>'
    neck_shape = neck(-HEAD_AT[0], -HEAD_AT[1], outline=False) + neck(-HEAD_AT[0], -HEAD_AT[1], outline=True)
    skull = f'<ellipse cx="58" cy="40" rx="26" ry="22" {svgkit.paint(COAT)}/>'
    jaw_y = 60 + jaw
    lower = svgkit.path(f"M {fmt(12 + shift)} {fmt(54 + jaw * 0.6)} Q {fmt(14 + shift)} {fmt(jaw_y + 6)} "
                        f"{fmt(28 + shift)} {fmt(jaw_y + 5)} Q {fmt(40 + shift)} {fmt(jaw_y + 4)} 46 56 Z",
                        COAT_SHADE, True, 2)
    beard = svgkit.path(f"M {fmt(24 + shift)} {fmt(jaw_y + 4)} L {fmt(30 + shift)} {fmt(jaw_y + 22)} "
                        f"L {fmt(38 + shift)} {fmt(jaw_y + 3)} Z", COAT_SHADE, True, 2)
    mouth_gap = (f'<path d="M 13 {fmt(54 + jaw * 0.4)} Q 24 {fmt(56 + jaw)} 40 55 Q 26 {fmt(58 + jaw * 1.2)} '
                 f'13 {fmt(55 + jaw * 0.6)} Z" fill="{MOUTH}"/>' if jaw > 1 else "")
    grass = "".join(f'<path d="M {fmt(20 + k * 5)} {fmt(56 + jaw * 0.5)} Q {fmt(10 + k * 4)} {fmt(62 + k * 2)} '
                    f'{fmt(4 + k * 5)} {fmt(70 + k * 3)}" fill="none" stroke="{GRASS_DARK}" stroke-width="2.4" '
                    f'stroke-linecap="round"/>' for k in range(blades))
    snout = svgkit.path("M 40 24 Q 14 26 8 44 Q 6 56 20 56 Q 34 56 48 54 Z", COAT, True, 2.5)
    nostril = svgkit.circle(12, 44, 1.6, OUTLINE, outline=False)
    nose = f'<ellipse cx="12" cy="46" rx="5" ry="4" fill="{NOSE}" opacity="0.7"/>'
    smile = ("" if jaw > 1 else
             f'<path d="M 12 54 Q 22 57 32 54" fill="none" stroke="{OUTLINE}" stroke-width="1.8" '
             f'stroke-linecap="round"/>')
    cheek = f'<ellipse cx="40" cy="48" rx="6" ry="3.5" fill="#f7b2b8" opacity="0.6"/>'
    shine = svgkit.highlight(54, 26, 10, 5, 0.35)
    return svgkit.document(w, h, neck_shape + horns + ear + inner_ear + beard + lower + skull + snout + mouth_gap
                           + grass + nose + nostril + smile + cheek + shine + eye(openness))


def body_svg():
    w, h = BODY
    legs = "".join(svgkit.rounded_rect(x, 80, 14, 52, 6, COAT_SHADE if far else COAT)
                   + svgkit.rounded_rect(x - 1, 126, 16, 10, 3, HOOF) for x, far in
                   ((36, True), (58, False), (114, True), (136, False)))
    torso = svgkit.path("M 26 44 Q 40 26 84 24 Q 124 20 146 16 Q 160 20 158 48 Q 156 88 130 96 "
                        "Q 88 104 50 96 Q 22 88 26 44 Z", COAT)
    # Painted over the torso's outline where the neck joins it, inside the neck's own outline.
    neck_fill = f'<path d="{neck_inside(0.75 * svgkit.OUTLINE_WIDTH)}" fill="{COAT}"/>'
    belly = f'<path d="M 58 92 Q 92 100 124 92" fill="none" stroke="{COAT_SHADE}" stroke-width="4" stroke-linecap="round"/>'
    spots = (f'<ellipse cx="104" cy="50" rx="15" ry="10" fill="{COAT_SHADE}"/>'
             f'<ellipse cx="128" cy="66" rx="9" ry="7" fill="{COAT_SHADE}"/>')
    shine = svgkit.highlight(84, 38, 28, 7, 0.4)
    return svgkit.document(w, h, legs + neck(0, 0, outline=False) + neck(0, 0, outline=True) + torso + neck_fill + belly + spots + shine)


def tail_svg():
    w, h = TAIL
    tail = svgkit.path("M 2 3 Q 14 0 19 12 Q 27 36 20 64 Q 12 58 9 40 Q 5 22 2 3 Z", COAT, True, 2)
    tip = '<path d="M 13 52 Q 17 46 22 48 Q 22 58 20 64 Q 14 60 13 52 Z" fill="#ddd3c3"/>'
    return svgkit.document(w, h, tail + tip)


def strap_svg():
    w, h = STRAP
    strap = svgkit.rounded_rect(7, 0, 10, 26, 3, LEATHER, True, 2)
    stitch = '<path d="M 12 3 L 12 22" stroke="#e6b07a" stroke-width="1" stroke-dasharray="2 2"/>'
    ring = f'<circle cx="12" cy="25.5" r="3.2" fill="none" stroke="{BRASS_DARK}" stroke-width="2.2"/>'
    return svgkit.document(w, h, strap + stitch + ring)


def bell_svg():
    w, h = BELL
    loop = f'<circle cx="18" cy="5" r="3.4" fill="none" stroke="{OUTLINE}" stroke-width="3.4"/>' \
           f'<circle cx="18" cy="5" r="3.4" fill="none" stroke="{BRASS_DARK}" stroke-width="1.6"/>'
    dome = svgkit.path("M 18 7 Q 8 7 8 20 Q 8 30 3 33 L 33 33 Q 28 30 28 20 Q 28 7 18 7 Z", BRASS, True, 2.2)
    clapper = svgkit.circle(18, 35.5, 3, BRASS_DARK, True, 1.8)
    band = f'<path d="M 6 29 L 30 29" stroke="{BRASS_DARK}" stroke-width="2"/>'
    shine = svgkit.highlight(13.5, 15, 2.5, 5, 0.6)
    return svgkit.document(w, h, clapper + dome + band + loop + shine)


def grass_svg():
    w, h = TUFT
    blades = ""
    for x, lean, tall, colour in ((9, -7, 24, GRASS_DARK), (16, -4, 32, GRASS), (23, -1, 27, GRASS_DARK),
                                  (28, 3, 36, GRASS), (34, 5, 28, GRASS_DARK), (41, 7, 30, GRASS)):
        blades += svgkit.path(f"M {fmt(x - 5)} 38 Q {fmt(x - 2 + lean * 0.3)} {fmt(38 - tall * 0.6)} "
                              f"{fmt(x + lean)} {fmt(38 - tall)} Q {fmt(x + 2 + lean * 0.3)} {fmt(38 - tall * 0.5)} "
                              f"{fmt(x + 5)} 38 Z", colour, True, 1.4)
    clover = "".join(svgkit.circle(x, y, 3.2, CLOVER, True, 1.4) for x, y in ((10, 33), (14, 31), (12, 36)))
    daisy = "".join(svgkit.circle(40 + dx, 31 + dy, 2, "#ffffff", True, 1.2)
                    for dx, dy in ((-2.5, 0), (2.5, 0), (0, -2.5), (0, 2.5))) + svgkit.circle(40, 31, 1.6, "#ffd23f", False)
    return svgkit.document(w, h, blades + clover + daisy)


def main(out_dir):
    out = Path(out_dir)
    (out / "gb1.svg").write_text(body_svg())
    (out / "goattail.svg").write_text(tail_svg())
    (out / "bell1.svg").write_text(strap_svg())
    (out / "bell2.svg").write_text(bell_svg())
    (out / "grass1.svg").write_text(grass_svg())
    for frame, openness in BLINK.items():
        (out / f"g{frame}.svg").write_text(head_svg(openness))
    for frame, (jaw, shift, blades) in CHEW.items():
        (out / f"g{frame}.svg").write_text(head_svg(1.0, jaw, shift, blades))


if __name__ == "__main__":
    main(sys.argv[1])
