"""The lion's body, face and eyes: body, face1 to face6 (the roar) and eye1 to eye3 (a blink).

The scene places the face on the mane's centre and the eyes from their own size at
(face - ew/3 + 6, face + eh/3 + 4), so the eyes' canvas is wider than the pair and the pair sits
right of its middle: it lands on the face's eye line, centred on the face. The blinking eyes are
hidden while the face roars, so every face frame paints its own eyes, frame 1 exactly as eye1;
the eye frames carry a lid of fur that covers the painted eyes below them.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

FUR = "#f2b33d"
FUR_DARK = "#d9952a"
MUZZLE = "#ffe6ad"
NOSE = "#6b3a2a"
MOUTH = "#8c2331"
TONGUE = "#f27a8a"
IRIS = "#5a3312"

FACE = (90, 80)
EYES = (76, 22)
BODY = (150, 130)
EYE_APART = 12      # from the face's middle to each eye
EYE_LINE = 28.67    # the pair's centre, from the face's top (its middle is 45 across)
EYE_R = 6
LID_R = 7.6         # covers a painted eye and its outline
# The eyes' canvas point (x, y) lies on the face at (x - 12.33, y + 17.67).
EYES_TO_FACE = (-12.33, 17.67)

# roar frame: (mouth opening 0..1, eyes squeezed shut)
ROAR = {1: (0.0, False), 2: (0.2, False), 3: (0.45, True), 4: (0.7, True), 5: (0.88, True), 6: (1.0, True)}
# blink frame: how open the eyes are
BLINK = {1: 1.0, 2: 0.45, 3: 0.0}


def open_eye(cx, cy, openness=1.0):
    if openness <= 0:
        return (f'<path d="M {fmt(cx - EYE_R)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 4)} {fmt(cx + EYE_R)} {fmt(cy)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round"/>')
    clip = f"lid{int(cx * 10)}"
    lid_top = cy - EYE_R * (2 * openness - 1) - 0.01
    lid_line = (f'<path d="M {fmt(cx - EYE_R)} {fmt(lid_top)} L {fmt(cx + EYE_R)} {fmt(lid_top)}" '
                f'stroke="{OUTLINE}" stroke-width="1.8" stroke-linecap="round"/>') if openness < 1 else ""
    return (f'<clipPath id="{clip}"><rect x="{fmt(cx - EYE_R - 2)}" y="{fmt(lid_top)}" '
            f'width="{fmt(2 * EYE_R + 4)}" height="{fmt(2 * EYE_R + 4)}"/></clipPath>'
            f'<g clip-path="url(#{clip})">'
            + svgkit.circle(cx, cy, EYE_R, "#ffffff", True, 1.6)
            + svgkit.circle(cx + 0.8, cy + 0.6, 3.3, IRIS, outline=False)
            + svgkit.circle(cx - 0.4, cy - 0.8, 1.1, "#ffffff", outline=False)
            + '</g>' + lid_line)


def squeezed_eye(cx, cy):
    return (f'<path d="M {fmt(cx - EYE_R)} {fmt(cy + 1)} L {fmt(cx + 1)} {fmt(cy - 1.5)} L {fmt(cx - EYE_R + 1)} '
            f'{fmt(cy - 4)}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round" '
            f'stroke-linejoin="round"/>' if cx < FACE[0] / 2 else
            f'<path d="M {fmt(cx + EYE_R)} {fmt(cy + 1)} L {fmt(cx - 1)} {fmt(cy - 1.5)} L {fmt(cx + EYE_R - 1)} '
            f'{fmt(cy - 4)}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def eye_centres(centre_x, centre_y):
    return [(centre_x - EYE_APART, centre_y), (centre_x + EYE_APART, centre_y)]


def face_svg(opening, squeezed):
    w, h = FACE
    cx = w / 2
    ears = "".join(svgkit.circle(x, 15, 10, FUR) + svgkit.circle(x, 15, 5, FUR_DARK, outline=False)
                   for x in (17, w - 17))
    head = f'<ellipse cx="{fmt(cx)}" cy="43" rx="35" ry="32" {svgkit.paint(FUR)}/>'
    eyes = "".join(squeezed_eye(x, y) if squeezed else open_eye(x, y) for x, y in eye_centres(cx, EYE_LINE))
    mouth_top = 56
    depth = 17 * opening
    mouth = ""
    if opening > 0:
        half = 7 + 7 * opening
        mouth = (f'<path d="M {fmt(cx - half)} {fmt(mouth_top)} Q {fmt(cx)} {fmt(mouth_top - 2)} {fmt(cx + half)} '
                 f'{fmt(mouth_top)} Q {fmt(cx + half * 0.8)} {fmt(mouth_top + depth)} {fmt(cx)} '
                 f'{fmt(mouth_top + depth)} Q {fmt(cx - half * 0.8)} {fmt(mouth_top + depth)} {fmt(cx - half)} '
                 f'{fmt(mouth_top)} Z" {svgkit.paint(MOUTH, True, 2)}/>'
                 f'<ellipse cx="{fmt(cx)}" cy="{fmt(mouth_top + depth * 0.72)}" rx="{fmt(half * 0.5)}" '
                 f'ry="{fmt(max(depth * 0.25, 0.6))}" fill="{TONGUE}"/>'
                 + "".join(f'<path d="M {fmt(cx + s * half * 0.55)} {fmt(mouth_top - 0.5)} l {fmt(-s * 1.5)} 4 '
                           f'l {fmt(-s * 1.5)} -4 Z" fill="#ffffff"/>' for s in (-1, 1)))
    spread = 2 + 5 * opening
    muzzle = "".join(f'<ellipse cx="{fmt(cx + s * (8 + spread * 0.4))}" cy="{fmt(52 - spread * 0.3)}" rx="11" '
                     f'ry="8.5" {svgkit.paint(MUZZLE, True, 1.8)}/>' for s in (-1, 1))
    whisker_dots = "".join(svgkit.circle(cx + s * dx, 51 + dy - spread * 0.3, 0.9, NOSE, outline=False)
                           for s in (-1, 1) for dx, dy in ((10, -1), (14, 1), (9, 3)))
    smile = ("" if opening > 0 else
             f'<path d="M {fmt(cx - 7)} 59 Q {fmt(cx)} 64 {fmt(cx + 7)} 59" fill="none" stroke="{OUTLINE}" '
             f'stroke-width="2" stroke-linecap="round"/>')
    nose = (f'<path d="M {fmt(cx - 6)} {fmt(43 - spread * 0.3)} L {fmt(cx + 6)} {fmt(43 - spread * 0.3)} '
            f'L {fmt(cx)} {fmt(50 - spread * 0.3)} Z" {svgkit.paint(NOSE, True, 1.6)}/>')
    brows = ("".join(f'<path d="M {fmt(cx + s * 5)} 19 L {fmt(cx + s * 17)} 16" fill="none" stroke="{OUTLINE}" '
                     f'stroke-width="2.2" stroke-linecap="round"/>' for s in (-1, 1)) if squeezed else "")
    cheeks = "".join(svgkit.highlight(cx + s * 25, 44, 5, 3, 0.25) for s in (-1, 1))
    return svgkit.document(w, h, ears + head + cheeks + eyes + brows + mouth + muzzle + whisker_dots + nose + smile)


def eyes_svg(openness):
    w, h = EYES
    body = ""
    for fx, fy in eye_centres(FACE[0] / 2, EYE_LINE):
        x, y = fx - EYES_TO_FACE[0], fy - EYES_TO_FACE[1]
        body += svgkit.circle(x, y, LID_R, FUR, outline=False) + open_eye(x, y, openness)
    return svgkit.document(w, h, body)


def body_svg():
    w, h = BODY
    cx = w / 2
    haunches = "".join(f'<ellipse cx="{fmt(cx + s * 46)}" cy="92" rx="27" ry="30" {svgkit.paint(FUR)}/>'
                       for s in (-1, 1))
    torso = (f'<path d="M {fmt(cx - 40)} 118 C {fmt(cx - 48)} 60 {fmt(cx - 38)} 4 {fmt(cx)} 2 '
             f'C {fmt(cx + 38)} 4 {fmt(cx + 48)} 60 {fmt(cx + 40)} 118 Z" {svgkit.paint(FUR)}/>')
    chest = f'<ellipse cx="{fmt(cx)}" cy="60" rx="22" ry="34" fill="{MUZZLE}"/>'
    legs = "".join(svgkit.rounded_rect(cx + s * 17 - 11, 70, 22, 50, 10, FUR) for s in (-1, 1))
    paws = ""
    for s in (-1, 1):
        px = cx + s * 18
        paws += f'<ellipse cx="{fmt(px)}" cy="119" rx="16" ry="8.5" {svgkit.paint(FUR)}/>'
        paws += "".join(f'<path d="M {fmt(px + t)} 116 L {fmt(px + t)} 124" stroke="{OUTLINE}" stroke-width="1.5" '
                        f'stroke-linecap="round"/>' for t in (-5, 0, 5))
    shine = svgkit.highlight(cx - 20, 40, 8, 14, 0.2)
    return svgkit.document(w, h, haunches + torso + chest + legs + paws + shine)


def main(out_dir):
    out = Path(out_dir)
    (out / "body.svg").write_text(body_svg())
    for frame, (opening, squeezed) in ROAR.items():
        (out / f"face{frame}.svg").write_text(face_svg(opening, squeezed))
    for frame, openness in BLINK.items():
        (out / f"eye{frame}.svg").write_text(eyes_svg(openness))


if __name__ == "__main__":
    main(sys.argv[1])
