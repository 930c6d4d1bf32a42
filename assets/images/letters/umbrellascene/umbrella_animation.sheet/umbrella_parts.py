"""The umbrella's parts on one sheet: the handle (b1), the face (f1), the eyes' look-and-blink
(ue1 to ue6) and the wink (x1 to x4).

The handle is the shaft with its hook at the bottom. The face covers the gap between the top of
the shaft and the canopy's rim; the scene puts the eyes on it a little left of its middle and
lower, at (face width / 3.5, eyes height / 5) from its centre, so the eyes on their own canvas lie
right of its middle and the face patch sits where they land. Eyes and wink share one size, so the
wink replaces the eyes exactly.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

HANDLE = (30, 120)
FACE = (72, 34)  # its body, two thirds of it, stays clear of the canopy however far that tilts
EYES = (50, 20)
SHAFT_X = 20
WOOD, WOOD_DARK = "#b9793f", "#8a5a32"
SKIN, CHEEK = "#fff3d6", "#ff9db0"
EYE_X = (20, 40)  # on the eyes' canvas
EYE_Y = 10
EYE_R = 7
LOOK = {1: (0, 0, 1.0), 2: (1.5, 0, 1.0), 3: (1.5, 0, 0.5), 4: (0, 0, 0.0), 5: (0, 0, 0.5), 6: (-1.5, -1, 1.0)}
WINK = {1: 0.6, 2: 0.2, 3: 0.0, 4: 0.0}  # how open the right eye is


def stroke(d, colour, width):
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(width + 4)}" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" stroke-linecap="round"/>')


def handle_svg():
    w, h = HANDLE
    hook = f"M {SHAFT_X} 2 L {SHAFT_X} {h - 20} Q {SHAFT_X} {h - 4} {SHAFT_X - 8} {h - 4} Q 4 {h - 4} 4 {h - 16}"
    grain = (f'<path d="M {SHAFT_X - 1} 10 L {SHAFT_X - 1} {h - 30}" stroke="#ffffff" stroke-width="1.2" '
             f'opacity="0.4" stroke-linecap="round"/>')
    return svgkit.document(w, h, stroke(hook, WOOD, 5) + grain)


def face_svg():
    w, h = FACE
    # The eyes land at x 16.7 and 36.7, y 21 of this canvas (y down).
    cx, cy = 27, 17
    patch = (f'<ellipse cx="{cx}" cy="{cy}" rx="25.5" ry="15.5" {svgkit.paint(SKIN)}/>'
             + svgkit.highlight(cx - 11, cy - 9, 8, 3, 0.5))
    cheeks = "".join(f'<ellipse cx="{x}" cy="25" rx="3.6" ry="2.3" fill="{CHEEK}" opacity="0.85"/>' for x in (6, 47))
    smile = (f'<path d="M 22 28.5 Q {cx} 33 32 28.5" fill="{svgkit.darker(CHEEK, 0.35)}" stroke="{OUTLINE}" '
             f'stroke-width="1.8" stroke-linejoin="round"/>')
    bow = (f'<path d="M 60 11 L 70 5 L 70 17 Z M 60 11 L 52 5 L 52 17 Z" {svgkit.paint("#9b5de5", True, 2)}/>'
           + svgkit.circle(60, 11, 2.6, "#c89cf5", True, 1.5))
    return svgkit.document(w, h, patch + cheeks + smile + bow)


def eye(x, openness, look=(0, 0)):
    """An eye open (1), half shut (0.5) or shut (0), looking `look` points aside."""
    if openness <= 0:
        return (f'<path d="M {fmt(x - EYE_R)} {EYE_Y} Q {fmt(x)} {fmt(EYE_Y + 5)} {fmt(x + EYE_R)} {EYE_Y}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"/>')
    ry = EYE_R * openness
    white = (f'<ellipse cx="{fmt(x)}" cy="{EYE_Y}" rx="{EYE_R}" ry="{fmt(max(ry, 2.2))}" '
             f'{svgkit.paint("#ffffff", True, 2)}/>')
    pupil_r = min(3.6, max(ry - 1.5, 1.2))
    pupil = svgkit.circle(x + look[0], EYE_Y + look[1], pupil_r, OUTLINE, False)
    glint = svgkit.circle(x + look[0] - 1.2, EYE_Y + look[1] - 1.2, min(1.2, pupil_r / 2), "#ffffff", False)
    return white + pupil + glint


def happy_shut(x):
    return (f'<path d="M {fmt(x - EYE_R)} {EYE_Y + 2} Q {fmt(x)} {EYE_Y - 5} {fmt(x + EYE_R)} {EYE_Y + 2}" '
            f'fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"/>')


def eyes_svg(frame):
    dx, dy, openness = LOOK[frame]
    return svgkit.document(*EYES, "".join(eye(x, openness, (dx, dy)) for x in EYE_X))


def wink_svg(frame):
    openness = WINK[frame]
    right = eye(EYE_X[1], openness) if openness > 0 else happy_shut(EYE_X[1])
    return svgkit.document(*EYES, eye(EYE_X[0], 1.0) + right)


def main(out_dir):
    out = Path(out_dir)
    (out / "b1.svg").write_text(handle_svg())
    (out / "f1.svg").write_text(face_svg())
    for frame in LOOK:
        (out / f"ue{frame}.svg").write_text(eyes_svg(frame))
    for frame in WINK:
        (out / f"x{frame}.svg").write_text(wink_svg(frame))


if __name__ == "__main__":
    main(sys.argv[1])
