"""The flower's face, flower_fe1 to flower_fe12, drawn on the inner disc without a background.

1 to 3 are the idle blink (open, half shut, shut); 4 to 12 a laugh that grows from a surprised
"oh" to a wide-open giggle with happy shut eyes, 12 being the held laugh. All frames share one
size, and the features keep to the middle half of the width, which is where a tap counts.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (64, 50)
EYE_Y, EYE_APART, EYE_R = 19, 10, 5.4
MOUTH_Y = 34
MOUTH = "#8c2331"
TONGUE = "#f27a8a"
CHEEK = "#ff7b9c"

# frame: (eyes: openness 0..1 or "happy", mouth: "smile" or opening 0..1, cheeks shown)
FRAMES = {
    1: (1.0, "smile", False), 2: (0.45, "smile", False), 3: (0.0, "smile", False),
    4: (1.15, 0.25, False), 5: (1.15, 0.4, False), 6: ("happy", 0.55, True), 7: ("happy", 0.75, True),
    8: ("happy", 0.5, True), 9: ("happy", 0.8, True), 10: ("happy", 0.55, True), 11: ("happy", 0.9, True),
    12: ("happy", 1.0, True),
}


def eye(cx, openness):
    cy = EYE_Y
    if openness == "happy":
        return (f'<path d="M {fmt(cx - 4.5)} {fmt(cy + 1.5)} Q {fmt(cx)} {fmt(cy - 5)} {fmt(cx + 4.5)} {fmt(cy + 1.5)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round"/>')
    if openness <= 0:
        return (f'<path d="M {fmt(cx - 4.5)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 3.5)} {fmt(cx + 4.5)} {fmt(cy)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round"/>')
    ry = EYE_R * openness
    white = (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(EYE_R * 0.85)}" ry="{fmt(ry)}" '
             f'{svgkit.paint("#ffffff", True, 1.8)}/>')
    pupil_r = min(2.6, ry * 0.8)
    pupil = f'<circle cx="{fmt(cx + 0.6)}" cy="{fmt(cy + 0.4)}" r="{fmt(pupil_r)}" fill="{OUTLINE}"/>'
    shine = f'<circle cx="{fmt(cx + 1.4)}" cy="{fmt(cy - 0.6)}" r="{fmt(pupil_r * 0.35)}" fill="#ffffff"/>'
    lid = ""
    if openness < 1:
        lid = (f'<path d="M {fmt(cx - EYE_R)} {fmt(cy - ry * 0.2)} L {fmt(cx + EYE_R)} {fmt(cy - ry * 0.2)}" '
               f'stroke="{OUTLINE}" stroke-width="1.8" stroke-linecap="round"/>')
    return white + pupil + shine + lid


def mouth(shape):
    cx, cy = SIZE[0] / 2, MOUTH_Y
    if shape == "smile":
        return (f'<path d="M {fmt(cx - 8)} {fmt(cy - 1)} Q {fmt(cx)} {fmt(cy + 7)} {fmt(cx + 8)} {fmt(cy - 1)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round"/>')
    width = 5 + 6 * shape
    depth = 3 + 9 * shape
    d = (f"M {fmt(cx - width)} {fmt(cy - 2)} Q {fmt(cx)} {fmt(cy - 4)} {fmt(cx + width)} {fmt(cy - 2)} "
         f"Q {fmt(cx + width)} {fmt(cy - 2 + depth)} {fmt(cx)} {fmt(cy - 2 + depth)} "
         f"Q {fmt(cx - width)} {fmt(cy - 2 + depth)} {fmt(cx - width)} {fmt(cy - 2)} Z")
    tongue = ""
    if shape >= 0.5:
        tongue = (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - 2 + depth * 0.72)}" rx="{fmt(width * 0.55)}" '
                  f'ry="{fmt(depth * 0.25)}" fill="{TONGUE}"/>')
    return svgkit.path(d, MOUTH, True, 2) + tongue


def face_svg(n):
    eyes, shape, cheeks = FRAMES[n]
    cx = SIZE[0] / 2
    body = eye(cx - EYE_APART, eyes) + eye(cx + EYE_APART, eyes) + mouth(shape)
    if cheeks:
        body += "".join(f'<ellipse cx="{fmt(cx + side * 15)}" cy="{fmt(MOUTH_Y - 5)}" rx="4" ry="2.6" '
                        f'fill="{CHEEK}" opacity="0.7"/>' for side in (-1, 1))
    return svgkit.document(*SIZE, body)


def main(out_dir):
    for n in FRAMES:
        (Path(out_dir) / f"flower_fe{n}.svg").write_text(face_svg(n))


if __name__ == "__main__":
    main(sys.argv[1])
