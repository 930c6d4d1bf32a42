"""The Q scene's queen: the seated queen's frames, her blinking eyes, her crown and her throne.

The scene lays them out from their sizes, so the sizes below are the layout:
- q1 ... q8 and q11, 160 x 200: the queen seated, her face centred just right of the middle
  (the eyes sprite lands 0.86 pt right of the picture's centre, at 78 % of her height), the top
  of her head at 0.91 of her height, where the crown's rest holds it. q1 is at rest with her own
  eyes, q11 the same picture (each blink leaves it showing under the eyes), q2 half a smile on
  the way back, q3 ... q8 her face falling from surprise to tears once her crown is gone.
- qeye1 ... qeye3, 36 x 10: the eyes open (exactly as q1 paints them), half shut and shut; the
  shut ones cover the painted eyes with skin.
- crown, 42 x 34: gold, its band at the bottom edge so that it sits on her head.
- queen_chair, 136 x 240: the throne, 0.85 of her width, its back rising over her shoulders.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

QUEEN = (160, 200)
EYES = (36, 10)
CROWN = (42, 34)
CHAIR = (136, 240)

FACE_X = 80.86            # where the eyes sprite's centre falls in the queen picture
EYE_Y = 200 - 200 / 1.285  # 44.36
EYE_DX = 9                # each eye from the pair's centre
HEAD_R = 31

SKIN, SKIN_SHADE = "#ffd9b8", "#f3b98f"
HAIR = "#7a4424"
GOWN = svgkit.PALETTE["purple"]
GOLD = "#ffc93c"
CHEEK = "#ff8fa3"
WHITE = "#ffffff"
PUPIL = "#2b1d3a"
TEAR = "#7fd3ff"
THIN = 1.3


def eye_open(cx, cy):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="4.3" ry="4.2" {svgkit.paint(WHITE, True, THIN)}/>'
            + svgkit.circle(cx + 0.4, cy + 0.5, 2.5, PUPIL, False)
            + svgkit.circle(cx + 1.3, cy - 0.6, 0.9, WHITE, False))


def eye_cover(cx, cy):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="5.6" ry="4.9" fill="{SKIN}"/>'


def eye_half(cx, cy):
    clip = f'<clipPath id="low{int(cx)}"><rect x="{fmt(cx - 6)}" y="{fmt(cy - 0.5)}" width="12" height="6"/></clipPath>'
    body = eye_cover(cx, cy)
    body += f'<g clip-path="url(#low{int(cx)})">{eye_open(cx, cy)}</g>'
    body += (f'<path d="M {fmt(cx - 4.6)} {fmt(cy - 0.5)} L {fmt(cx + 4.6)} {fmt(cy - 0.5)}" '
             f'stroke="{PUPIL}" stroke-width="1.6" stroke-linecap="round"/>')
    return clip, body


def eye_shut(cx, cy):
    return eye_cover(cx, cy) + (f'<path d="M {fmt(cx - 4.4)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 3.4)} '
                                f'{fmt(cx + 4.4)} {fmt(cy)}" stroke="{PUPIL}" stroke-width="1.6" '
                                f'fill="none" stroke-linecap="round"/>')


def eyes_svg(frame):
    w, h = EYES
    cx, cy = w / 2, h / 2
    defs, body = "", ""
    for dx in (-EYE_DX, EYE_DX):
        if frame == 1:
            body += eye_open(cx + dx, cy)
        elif frame == 2:
            clip, part = eye_half(cx + dx, cy)
            defs += clip
            body += part
        else:
            body += eye_shut(cx + dx, cy)
    return svgkit.document(w, h, body, defs)


def crown_svg():
    w, h = CROWN
    points = (f"M 3 31 L 2 9 L 11 19 L 21 3 L 31 19 L 40 9 L 39 31 Z")
    body = svgkit.path(points, "url(#gold)", True, 2)
    body += svgkit.rounded_rect(2, 24, 38, 8.5, 2.5, GOLD, True, 2)
    for x, colour in ((11, svgkit.PALETTE["red"]), (21, svgkit.PALETTE["blue"]), (31, svgkit.PALETTE["green"])):
        body += svgkit.circle(x, 28.2, 2.3, colour, True, 1)
    for x, y in ((2, 8), (21, 3), (40, 8)):
        body += svgkit.circle(x, y, 2.2, WHITE, True, 1)
    body += svgkit.highlight(15, 15, 4, 2, 0.45)
    return svgkit.document(w, h, body, svgkit.gloss_gradient("gold", GOLD))


def chair_svg():
    w, h = CHAIR
    red = svgkit.PALETTE["red"]
    back = ("M 14 236 L 14 70 Q 14 22 68 10 Q 122 22 122 70 L 122 236 Z")
    body = svgkit.path(back, "url(#frame)", True, 2.5)
    inner = "M 26 200 L 26 76 Q 26 36 68 26 Q 110 36 110 76 L 110 200 Z"
    body += svgkit.path(inner, red, True, 2)
    for x, y in ((68, 44), (44, 70), (92, 70)):
        body += svgkit.circle(x, y, 3, GOLD, True, 1.2)
    body += svgkit.circle(68, 8, 6, GOLD, True, 2)
    body += svgkit.rounded_rect(2, 150, 20, 86, 6, "url(#frame)", True, 2.5)
    body += svgkit.rounded_rect(114, 150, 20, 86, 6, "url(#frame)", True, 2.5)
    body += svgkit.rounded_rect(4, 142, 128, 16, 6, red, True, 2.5)
    return svgkit.document(w, h, body, svgkit.gloss_gradient("frame", GOLD))


def mouth(kind):
    x, y = FACE_X, 64
    stroke = f'stroke="{PUPIL}" stroke-width="1.8" stroke-linecap="round"'
    if kind == "smile":
        return svgkit.path(f"M {fmt(x - 8)} {fmt(y - 1)} Q {fmt(x)} {fmt(y + 8)} {fmt(x + 8)} {fmt(y - 1)} Z",
                           svgkit.PALETTE["red"], True, 1.5)
    if kind == "small smile":
        return f'<path d="M {fmt(x - 6)} {fmt(y)} Q {fmt(x)} {fmt(y + 4.5)} {fmt(x + 6)} {fmt(y)}" {stroke} fill="none"/>'
    if kind == "flat":
        return f'<path d="M {fmt(x - 5)} {fmt(y + 1)} L {fmt(x + 5)} {fmt(y + 1)}" {stroke}/>'
    if kind == "o":
        return f'<ellipse cx="{fmt(x)}" cy="{fmt(y + 1)}" rx="3.6" ry="4.6" {svgkit.paint("#a8243a", True, 1.5)}/>'
    if kind == "frown":
        return f'<path d="M {fmt(x - 6)} {fmt(y + 3)} Q {fmt(x)} {fmt(y - 3)} {fmt(x + 6)} {fmt(y + 3)}" {stroke} fill="none"/>'
    # a wobbling cry, open
    return svgkit.path(f"M {fmt(x - 8)} {fmt(y + 5)} Q {fmt(x)} {fmt(y - 5)} {fmt(x + 8)} {fmt(y + 5)} "
                       f"Q {fmt(x)} {fmt(y + 2)} {fmt(x - 8)} {fmt(y + 5)} Z", "#a8243a", True, 1.5)


def painted_eyes(kind):
    body = ""
    for dx in (-EYE_DX, EYE_DX):
        cx = FACE_X + dx
        if kind == "open":
            body += eye_open(cx, EYE_Y)
        elif kind == "wide":
            body += (f'<ellipse cx="{fmt(cx)}" cy="{fmt(EYE_Y)}" rx="4.8" ry="5.2" {svgkit.paint(WHITE, True, THIN)}/>'
                     + svgkit.circle(cx, EYE_Y, 1.8, PUPIL, False))
        else:  # sad: open eyes under sloping lids
            body += eye_open(cx, EYE_Y + 0.6)
            inner = -1 if dx < 0 else 1
            body += (f'<path d="M {fmt(cx - 5)} {fmt(EYE_Y - 3 - 2 * inner)} L {fmt(cx + 5)} {fmt(EYE_Y - 3 + 2 * inner)} '
                     f'L {fmt(cx + 5)} {fmt(EYE_Y - 7)} L {fmt(cx - 5)} {fmt(EYE_Y - 7)} Z" fill="{SKIN}"/>')
            body += (f'<path d="M {fmt(cx - 5)} {fmt(EYE_Y - 3 - 2 * inner)} L {fmt(cx + 5)} {fmt(EYE_Y - 3 + 2 * inner)}" '
                     f'stroke="{PUPIL}" stroke-width="1.5" stroke-linecap="round"/>')
    return body


def brows(kind):
    body = ""
    for dx in (-EYE_DX, EYE_DX):
        cx = FACE_X + dx
        if kind == "up":
            y0 = y1 = EYE_Y - 10
        elif kind == "sad":
            y0, y1 = (EYE_Y - 7, EYE_Y - 11) if dx < 0 else (EYE_Y - 11, EYE_Y - 7)
        else:
            y0 = y1 = EYE_Y - 8
        body += (f'<path d="M {fmt(cx - 4)} {fmt(y0)} Q {fmt(cx)} {fmt(min(y0, y1) - 2)} {fmt(cx + 4)} {fmt(y1)}" '
                 f'stroke="{HAIR}" stroke-width="1.8" fill="none" stroke-linecap="round"/>')
    return body


def tears(amount):
    body = ""
    for dx in (-EYE_DX - 2, EYE_DX + 2):
        cx = FACE_X + dx
        top = EYE_Y + 5
        drop = 4 + 5 * amount
        body += svgkit.path(f"M {fmt(cx)} {fmt(top)} Q {fmt(cx + 2.6)} {fmt(top + drop)} {fmt(cx)} {fmt(top + drop + 2)} "
                            f"Q {fmt(cx - 2.6)} {fmt(top + drop)} {fmt(cx)} {fmt(top)} Z", TEAR, True, 1)
    return body


# (eyes, brows, mouth, tears, cheeks) for each frame.
FACES = {
    1: ("open", "calm", "smile", 0, True),
    11: ("open", "calm", "smile", 0, True),
    2: ("open", "calm", "small smile", 0, True),
    3: ("wide", "up", "flat", 0, True),
    4: ("wide", "up", "o", 0, False),
    5: ("sad", "sad", "frown", 0, False),
    6: ("sad", "sad", "frown", 0.3, False),
    7: ("sad", "sad", "cry", 0.7, False),
    8: ("sad", "sad", "cry", 1, False),
}


def queen_svg(frame):
    w, h = QUEEN
    eyes, brow, mouth_kind, tear, cheeks = FACES[frame]
    fx, head_y = FACE_X, 50
    body = ""
    # hair falling behind her shoulders
    body += svgkit.path(f"M {fmt(fx - 36)} 96 Q {fmt(fx - 42)} 40 {fmt(fx)} 17 Q {fmt(fx + 42)} 40 {fmt(fx + 36)} 96 Z",
                        HAIR, True, 2.5)
    # the gown, seated: a wide skirt to the floor, the bodice and a gold hem
    body += svgkit.path(f"M {fmt(fx - 26)} 84 Q {fmt(fx)} 78 {fmt(fx + 26)} 84 L {fmt(fx + 34)} 130 "
                        f"Q {fmt(fx + 74)} 150 {fmt(fx + 76)} 198 L {fmt(fx - 76)} 198 "
                        f"Q {fmt(fx - 74)} 150 {fmt(fx - 34)} 130 Z", "url(#gown)", True, 2.5)
    body += svgkit.path(f"M {fmt(fx - 76)} 198 Q {fmt(fx)} 184 {fmt(fx + 76)} 198", "none", True, 2)
    body += (f'<path d="M {fmt(fx - 74)} 190 Q {fmt(fx)} 177 {fmt(fx + 74)} 190" stroke="{GOLD}" '
             f'stroke-width="4" fill="none"/>')
    body += f'<path d="M {fmt(fx)} 96 L {fmt(fx)} 178" stroke="{GOLD}" stroke-width="3"/>'
    for y in (110, 130, 150):
        body += svgkit.circle(fx, y, 2.6, GOLD, True, 1)
    # arms resting in her lap, hands together
    for side in (-1, 1):
        body += svgkit.path(f"M {fmt(fx + side * 26)} 88 Q {fmt(fx + side * 40)} 120 {fmt(fx + side * 10)} 136 "
                            f"L {fmt(fx + side * 4)} 128 Q {fmt(fx + side * 26)} 116 {fmt(fx + side * 18)} 92 Z",
                            svgkit.darker(GOWN, 0.1), True, 2)
    body += svgkit.circle(fx - 5, 134, 5, SKIN, True, 2)
    body += svgkit.circle(fx + 5, 134, 5, SKIN, True, 2)
    # neck, a gold collar and the head
    body += svgkit.rounded_rect(fx - 7, 72, 14, 14, 3, SKIN_SHADE, True, 2)
    body += svgkit.path(f"M {fmt(fx - 22)} 84 Q {fmt(fx)} 96 {fmt(fx + 22)} 84 Q {fmt(fx)} 90 {fmt(fx - 22)} 84 Z",
                        GOLD, True, 1.5)
    body += svgkit.circle(fx, head_y, HEAD_R, SKIN, True, 2.5)
    # a fringe across the top of her head
    body += svgkit.path(f"M {fmt(fx - 30)} 46 Q {fmt(fx - 30)} 17 {fmt(fx)} 18 Q {fmt(fx + 30)} 17 {fmt(fx + 30)} 46 "
                        f"Q {fmt(fx + 16)} 28 {fmt(fx)} 31 Q {fmt(fx - 16)} 28 {fmt(fx - 30)} 46 Z", HAIR, True, 2)
    if cheeks:
        for dx in (-17, 17):
            body += f'<ellipse cx="{fmt(fx + dx)}" cy="58" rx="5" ry="3.2" fill="{CHEEK}" opacity="0.7"/>'
    body += brows(brow)
    body += painted_eyes(eyes)
    body += svgkit.path(f"M {fmt(fx - 1.5)} 52 Q {fmt(fx)} 56 {fmt(fx + 2)} 54", "none", True, 1.4)
    body += mouth(mouth_kind)
    if tear:
        body += tears(tear)
    return svgkit.document(w, h, body, svgkit.gloss_gradient("gown", GOWN))


def main(out_dir):
    out = Path(out_dir)
    for frame in FACES:
        (out / f"q{frame}.svg").write_text(queen_svg(frame))
    for frame in (1, 2, 3):
        (out / f"qeye{frame}.svg").write_text(eyes_svg(frame))
    (out / "crown.svg").write_text(crown_svg())
    (out / "queen_chair.svg").write_text(chair_svg())


if __name__ == "__main__":
    main(sys.argv[1])
