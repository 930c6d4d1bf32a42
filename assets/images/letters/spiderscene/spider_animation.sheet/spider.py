"""The spider's sheet: spiderbody, its face patch (face) and the face's fourteen frames fe1 to fe14.

spiderbody is 110 x 100 pt: a round purple body with eight bent legs reaching to the picture's
edges; its physics box is the whole picture and the thread is tied to its centre. face is the
cream patch and fe1 ... fe14 the features over it; all fifteen share one size and are centred on
the point half-way across and a third of the way up the body, so the patch is drawn here for them.

Idle: 1, 2, 3, 2 and then 1 eight times, 0.2 s each: a blink (open, half shut, shut). Tap: 4 to
14, 14 and 1, 0.15 s each: the eyes pop and the mouth rounds to an "oh" (4-6), the tongue pokes
out and waggles with the eyes crossed (7-10), a wink (11), and a big giggle with the eyes
squeezed shut (12-14).
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

BODY = (110, 100)
FACE = (56, 44)
FACE_CENTRE = (BODY[0] / 2, BODY[1] - BODY[1] / 3)  # in the body's y-down points
SKIN = PALETTE["purple"]
LEG = svgkit.darker(PALETTE["purple"], 0.2)
PATCH = "#f3e6ff"
IRIS = "#2b1d3a"
LIP = "#c2412f"
TONGUE = "#ff7a8a"

EYES = ((18, 17), (38, 17))
MOUTH = (28, 32)

# frame: (left eye, right eye, mouth, tongue sideways in points or None)
FRAMES = {
    1: ("open", "open", "smile", None), 2: ("half", "half", "smile", None), 3: ("shut", "shut", "smile", None),
    4: ("wide", "wide", "oh_small", None), 5: ("wide", "wide", "oh", None), 6: ("wide", "wide", "oh_big", None),
    7: ("open", "open", "open", 0), 8: ("crossed", "crossed", "open", -3), 9: ("crossed", "crossed", "open", 3),
    10: ("crossed", "crossed", "open", -3), 11: ("open", "shut", "grin", None),
    12: ("squeezed", "squeezed", "laugh", None), 13: ("squeezed", "squeezed", "laugh_big", None),
    14: ("squeezed", "squeezed", "laugh", None),
}

# Four legs a side: where each leaves the body, its knee and its foot, for the left side.
LEGS = (((34, 44), (14, 20), (3, 34)), ((30, 56), (8, 46), (2, 62)),
        ((31, 68), (10, 70), (4, 90)), ((37, 80), (20, 88), (14, 98)))


def leg(points, mirror):
    (x0, y0), (x1, y1), (x2, y2) = [((BODY[0] - x) if mirror else x, y) for x, y in points]
    d = f"M {fmt(x0)} {fmt(y0)} Q {fmt(x1)} {fmt(y1 - 6)} {fmt(x1)} {fmt(y1)} L {fmt(x2)} {fmt(y2)}"
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{LEG}" stroke-width="3.5" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def body_svg():
    w, h = BODY
    legs = "".join(leg(points, mirror) for points in LEGS for mirror in (False, True))
    cx = w / 2
    round_body = svgkit.circle(cx, 56, 34, "url(#spider)")
    fangs = "".join(svgkit.path(f"M {fmt(cx + s * 6)} 88 L {fmt(cx + s * 4)} 95 L {fmt(cx + s * 9)} 89 Z",
                                "#ffffff", True, 1.6) for s in (-1, 1))
    spots = (svgkit.circle(cx - 16, 34, 3, svgkit.lighter(SKIN, 0.35), outline=False)
             + svgkit.circle(cx + 18, 38, 2.4, svgkit.lighter(SKIN, 0.35), outline=False)
             + svgkit.circle(cx + 10, 28, 1.8, svgkit.lighter(SKIN, 0.35), outline=False))
    shine = svgkit.highlight(cx - 12, 36, 10, 6, 0.35)
    defs = svgkit.gloss_gradient("spider", SKIN)
    return svgkit.document(w, h, legs + fangs + round_body + spots + shine, defs)


def face_svg():
    w, h = FACE
    return svgkit.document(w, h, f'<ellipse cx="{fmt(w / 2)}" cy="{fmt(h / 2)}" rx="{fmt(w / 2 - 2)}" '
                                 f'ry="{fmt(h / 2 - 2)}" {svgkit.paint(PATCH, True, 2)}/>')


def eye(x, y, kind, inward):
    if kind == "shut":
        return (f'<path d="M {fmt(x - 6)} {fmt(y)} Q {fmt(x)} {fmt(y + 5)} {fmt(x + 6)} {fmt(y)}" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    if kind == "squeezed":
        flip = "" if inward > 0 else f' transform="rotate(180 {fmt(x)} {fmt(y)})"'
        return (f'<path d="M {fmt(x - 4)} {fmt(y + 4)} L {fmt(x + 4)} {fmt(y)} L {fmt(x - 4)} {fmt(y - 4)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round" '
                f'stroke-linejoin="round"{flip}/>')
    r = 8 if kind == "wide" else 6.5
    look = (inward * 2.6, 0.8) if kind == "crossed" else (0.5, 0.6)
    white = svgkit.circle(x, y, r, "#ffffff", True, 2)
    pupil = svgkit.circle(x + look[0], y + look[1], 3.2 if kind != "wide" else 2.6, IRIS, outline=False)
    glint = svgkit.circle(x + look[0] - 1, y + look[1] - 1.2, 1, "#ffffff", outline=False)
    lid = ""
    if kind == "half":
        lid = (f'<path d="M {fmt(x - r)} {fmt(y)} A {fmt(r)} {fmt(r)} 0 0 1 {fmt(x + r)} {fmt(y)} Z" '
               f'{svgkit.paint(svgkit.lighter(SKIN, 0.2), True, 2)}/>')
    return white + pupil + glint + lid


def mouth(kind, tongue):
    x, y = MOUTH
    if kind in ("smile", "grin"):
        width = 8 if kind == "smile" else 11
        return (f'<path d="M {fmt(x - width)} {fmt(y - 2)} Q {fmt(x)} {fmt(y + 7)} {fmt(x + width)} {fmt(y - 2)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    if kind.startswith("oh"):
        r = {"oh_small": 2.6, "oh": 3.8, "oh_big": 5}[kind]
        return f'<ellipse cx="{fmt(x)}" cy="{fmt(y + 1)}" rx="{fmt(r)}" ry="{fmt(r * 1.2)}" {svgkit.paint(LIP, True, 2)}/>'
    if kind == "open":
        body = (f'<path d="M {fmt(x - 9)} {fmt(y - 3)} Q {fmt(x)} {fmt(y + 1)} {fmt(x + 9)} {fmt(y - 3)} '
                f'Q {fmt(x)} {fmt(y + 7)} {fmt(x - 9)} {fmt(y - 3)} Z" {svgkit.paint(LIP, True, 2)}/>')
        tx = x + tongue
        return body + (f'<path d="M {fmt(tx - 4.5)} {fmt(y + 1)} C {fmt(tx - 5.5)} {fmt(y + 9)}, {fmt(tx + 5.5)} '
                       f'{fmt(y + 9)}, {fmt(tx + 4.5)} {fmt(y + 1)} Z" {svgkit.paint(TONGUE, True, 1.8)}/>')
    depth = 10 if kind == "laugh_big" else 8
    return (f'<path d="M {fmt(x - 10)} {fmt(y - 4)} Q {fmt(x)} {fmt(y - 1)} {fmt(x + 10)} {fmt(y - 4)} '
            f'Q {fmt(x + 8)} {fmt(y - 4 + depth)} {fmt(x)} {fmt(y - 4 + depth)} Q {fmt(x - 8)} {fmt(y - 4 + depth)} '
            f'{fmt(x - 10)} {fmt(y - 4)} Z" {svgkit.paint(LIP, True, 2)}/>'
            f'<ellipse cx="{fmt(x)}" cy="{fmt(y - 5 + depth)}" rx="4" ry="2" fill="{TONGUE}"/>')


def features_svg(left, right, mouth_kind, tongue):
    w, h = FACE
    cheeks = "".join(f'<ellipse cx="{fmt(cx)}" cy="29" rx="3.5" ry="2" fill="#ff9aa2" opacity="0.7"/>'
                     for cx in (9, 47))
    body = eye(*EYES[0], left, 1) + eye(*EYES[1], right, -1) + cheeks + mouth(mouth_kind, tongue)
    return svgkit.document(w, h, body)


def main(out_dir):
    out = Path(out_dir)
    (out / "spiderbody.svg").write_text(body_svg())
    (out / "face.svg").write_text(face_svg())
    for frame, (left, right, mouth_kind, tongue) in FRAMES.items():
        (out / f"fe{frame}.svg").write_text(features_svg(left, right, mouth_kind, tongue))


if __name__ == "__main__":
    main(sys.argv[1])
