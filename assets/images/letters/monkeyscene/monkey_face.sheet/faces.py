"""The monkey's face, monkey_fe1 to monkey_fe15, drawn over the cream patch of the head.

Idle: 1, 2, 3, 2 and then 1 eight times, 0.2 s each: a blink (open, half shut, shut). Tap: 4 to
15, then 15 three times more and 1, 0.15 s each: eyes pop wide and the mouth rounds to an "oh"
(4-6), the tongue comes out and waggles with the eyes crossed (7-12), and a big giggle with the
eyes squeezed shut (13-15). All frames share one size and centre: the head places them by it.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (50, 40)
EYES = ((16, 12), (34, 12))
MOUTH = (25, 29)
IRIS = "#3a2414"
LIP = "#c2412f"
TONGUE = "#ff7a8a"

# frame: (eyes, mouth, tongue sideways in points or None)
FRAMES = {
    1: ("open", "smile", None), 2: ("half", "smile", None), 3: ("shut", "smile", None),
    4: ("wide", "oh_small", None), 5: ("wide", "oh", None), 6: ("wide", "oh_big", None),
    7: ("open", "open", 0), 8: ("crossed", "open", 0), 9: ("crossed", "open", -4),
    10: ("crossed", "open", 4), 11: ("crossed", "open", -4), 12: ("open", "open", 4),
    13: ("squeezed", "laugh", None), 14: ("squeezed", "laugh_big", None), 15: ("squeezed", "laugh", None),
}


def eye(x, y, kind, inward):
    if kind == "shut":
        return (f'<path d="M {fmt(x - 5)} {fmt(y)} Q {fmt(x)} {fmt(y + 4)} {fmt(x + 5)} {fmt(y)}" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round"/>')
    if kind == "squeezed":
        return (f'<path d="M {fmt(x - 5)} {fmt(y + 2)} L {fmt(x + 1)} {fmt(y - 1)} L {fmt(x - 5)} {fmt(y - 4)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round" '
                f'stroke-linejoin="round" transform="{"" if inward > 0 else f"rotate(180 {fmt(x - 2)} {fmt(y - 1)})"}"/>')
    r = 7 if kind == "wide" else 5.5
    look = (inward * 2.2, 0.6) if kind == "crossed" else (0.4, 0.4)
    white = svgkit.circle(x, y, r, "#ffffff", True, 1.8)
    pupil = svgkit.circle(x + look[0], y + look[1], 2.8 if kind != "wide" else 2.4, IRIS, outline=False)
    glint = svgkit.circle(x + look[0] - 0.9, y + look[1] - 1.1, 0.9, "#ffffff", outline=False)
    lid = ""
    if kind == "half":
        lid = (f'<path d="M {fmt(x - r)} {fmt(y)} A {fmt(r)} {fmt(r)} 0 0 1 {fmt(x + r)} {fmt(y)} Z" '
               f'{svgkit.paint("#e8b98a", True, 1.8)}/>')
    return white + pupil + glint + lid


def mouth(kind, tongue):
    x, y = MOUTH
    if kind == "smile":
        return (f'<path d="M {fmt(x - 8)} {fmt(y - 2)} Q {fmt(x)} {fmt(y + 6)} {fmt(x + 8)} {fmt(y - 2)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    if kind.startswith("oh"):
        r = {"oh_small": 2.6, "oh": 3.8, "oh_big": 5}[kind]
        return f'<ellipse cx="{fmt(x)}" cy="{fmt(y + 1)}" rx="{fmt(r)}" ry="{fmt(r * 1.2)}" {svgkit.paint(LIP, True, 2)}/>'
    if kind == "open":
        body = (f'<path d="M {fmt(x - 9)} {fmt(y - 3)} Q {fmt(x)} {fmt(y + 2)} {fmt(x + 9)} {fmt(y - 3)} '
                f'Q {fmt(x)} {fmt(y + 7)} {fmt(x - 9)} {fmt(y - 3)} Z" {svgkit.paint(LIP, True, 2)}/>')
        if tongue is not None:
            tx = x + tongue
            body += (f'<path d="M {fmt(tx - 5)} {fmt(y + 1)} C {fmt(tx - 6)} {fmt(y + 10)}, {fmt(tx + 6)} '
                     f'{fmt(y + 10)}, {fmt(tx + 5)} {fmt(y + 1)} Z" {svgkit.paint(TONGUE, True, 1.8)}/>'
                     f'<path d="M {fmt(tx)} {fmt(y + 2)} L {fmt(tx)} {fmt(y + 6)}" stroke="{LIP}" stroke-width="1.2" '
                     f'stroke-linecap="round"/>')
        return body
    depth = 10 if kind == "laugh_big" else 8
    return (f'<path d="M {fmt(x - 10)} {fmt(y - 4)} Q {fmt(x)} {fmt(y - 1)} {fmt(x + 10)} {fmt(y - 4)} '
            f'Q {fmt(x + 8)} {fmt(y - 4 + depth)} {fmt(x)} {fmt(y - 4 + depth)} Q {fmt(x - 8)} {fmt(y - 4 + depth)} '
            f'{fmt(x - 10)} {fmt(y - 4)} Z" {svgkit.paint(LIP, True, 2)}/>'
            f'<ellipse cx="{fmt(x)}" cy="{fmt(y - 5 + depth)}" rx="4" ry="2" fill="{TONGUE}"/>')


def face_svg(eyes, mouth_kind, tongue):
    w, h = SIZE
    nose = (svgkit.circle(22.5, 21, 1.3, OUTLINE, outline=False) + svgkit.circle(27.5, 21, 1.3, OUTLINE, outline=False))
    cheeks = "".join(f'<ellipse cx="{fmt(cx)}" cy="27" rx="3.5" ry="2" fill="#ff9aa2" opacity="0.6"/>'
                     for cx in (9, 41))
    body = (eye(*EYES[0], eyes, 1) + eye(*EYES[1], eyes, -1) + nose + cheeks + mouth(mouth_kind, tongue))
    return svgkit.document(w, h, body)


def main(out_dir):
    for frame, (eyes, mouth_kind, tongue) in FRAMES.items():
        (Path(out_dir) / f"monkey_fe{frame}.svg").write_text(face_svg(eyes, mouth_kind, tongue))


if __name__ == "__main__":
    main(sys.argv[1])
