"""The elephant of the E scene: body, tail frames, head frames, ears, eyes and the sneeze.

The scene places every part from the body's, the face's and the eyes' sizes, so the whole
elephant is drawn once in screen points (480 x 320, y down) and each picture is the window of
it that its sprite covers. That keeps the parts joined whatever the formulas give.

The face frames leave the eyes out: the blinking eyes are a sprite of their own on top. The ears
stand above and beside the head, outside the face's and body's boxes, so they can be tapped
without starting a sneeze. The tail grows from behind the rump. The sneezing head replaces ears,
face and eyes; its last frame is the resting head, so the swap back at the end does not jump.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SCREEN_H = 320
CENTRE = (240, 160)

BODY = (170, 160)
TAIL = (44, 70)
FACE = (80, 110)
EAR = (124, 124)
EYES = (44, 20)
SNEEZE = (216, 180)

SKIN = "#a7b6d0"
SKIN_FAR = "#8a9aba"
SKIN_SHADE = "#93a3c2"
EAR_INNER = "#f5a9c8"
NAIL = PALETTE["cream"]
TUSK = "#fffaf0"
CLOTH = PALETTE["red"]
TRIM = PALETTE["yellow"]
WATER = "#8fd6f8"


def centre_y_down(y_up):
    return SCREEN_H - y_up


# Sprite centres in screen points (y up), as the scene computes them at 3:2.
BODY_AT = (CENTRE[0] + BODY[0] / 2.2, SCREEN_H / 2.5)
TAIL_AT = (BODY_AT[0] + BODY[0] / 1.68, BODY_AT[1] + BODY[1] / 6)
FACE_AT = (BODY_AT[0] - 0.5 * BODY[0], BODY_AT[1] + 0.25 * BODY[1])
EAR_AT = (FACE_AT[0], FACE_AT[1] + 0.25 * FACE[0])
EYES_AT = (FACE_AT[0] - EYES[1] / 5.25, FACE_AT[1] + 0.25 * FACE[0] + EYES[1] / 4.95)
SNEEZE_AT = (BODY_AT[0] - BODY[0] / 1.3, BODY_AT[1] + BODY[0] / 3.8)

# Landmarks of the drawing, y down.
HEAD = (232, 134)
HEAD_R = (35, 33)
TRUNK_BASE = (231, 142)  # inside the head, so the trunk grows out of it without a seam
EYE_Y = centre_y_down(EYES_AT[1])
EYE_X = (EYES_AT[0] - 10, EYES_AT[0] + 10)
TAIL_ROOT = (392, 152)
TAIL_LENGTH = 36


def window(size, at, body, defs=""):
    """The part of the screen drawing that a sprite of `size` centred `at` (y up) shows."""
    left = at[0] - size[0] / 2
    top = SCREEN_H - at[1] - size[1] / 2
    group = f'<g transform="translate({fmt(-left)} {fmt(-top)})">{body}</g>'
    return svgkit.document(size[0], size[1], group, defs)


def points_path(points, closed=True):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_path(points):
    """A closed curve through the midpoints of a polygon, its corners as control points."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = f"M {fmt(mids[-1][0])} {fmt(mids[-1][1])}"
    for i in range(n):
        d += f" Q {fmt(points[i][0])} {fmt(points[i][1])} {fmt(mids[i][0])} {fmt(mids[i][1])}"
    return d + " Z"


def rotate(point, centre, degrees):
    a = math.radians(degrees)
    x, y = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + x * math.cos(a) - y * math.sin(a), centre[1] + x * math.sin(a) + y * math.cos(a))


def lerp(a, b, t):
    return a + (b - a) * t


# --- body -------------------------------------------------------------------------------------

def leg(x, top, width, bottom, fill):
    """A stubby pillar leg with three toenails."""
    r = width / 2
    d = (f"M {fmt(x)} {fmt(top)} L {fmt(x)} {fmt(bottom - 4)} Q {fmt(x)} {fmt(bottom)} {fmt(x + 4)} {fmt(bottom)} "
         f"L {fmt(x + width - 4)} {fmt(bottom)} Q {fmt(x + width)} {fmt(bottom)} {fmt(x + width)} {fmt(bottom - 4)} "
         f"L {fmt(x + width)} {fmt(top)} Z")
    nails = "".join(f'<ellipse cx="{fmt(x + r + dx)}" cy="{fmt(bottom - 3)}" rx="3" ry="2.4" '
                    f'{svgkit.paint(NAIL, True, 1.2)}/>' for dx in (-8, 0, 8))
    creases = "".join(f'<path d="M {fmt(x + 5)} {fmt(bottom - k)} Q {fmt(x + r)} {fmt(bottom - k + 2.5)} '
                      f'{fmt(x + width - 5)} {fmt(bottom - k)}" fill="none" stroke="{svgkit.OUTLINE}" '
                      f'stroke-width="1" opacity="0.45"/>' for k in (14, 19))
    return svgkit.path(d, fill) + creases + nails


def body_art():
    bottom = centre_y_down(BODY_AT[1] - BODY[1] / 2) - 3.5
    parts = [
        leg(278, 190, 26, bottom - 3, SKIN_FAR),
        leg(360, 190, 26, bottom - 3, SKIN_FAR),
        leg(254, 190, 28, bottom, SKIN),
        leg(334, 190, 28, bottom, SKIN),
        # Torso: a round barrel whose rump reaches the picture's right edge at the tail.
        f'<ellipse cx="320" cy="168" rx="80.5" ry="54" {svgkit.paint(SKIN)}/>',
        f'<path d="M 262 200 Q 320 226 382 198" fill="none" stroke="{SKIN_SHADE}" stroke-width="6" '
        f'stroke-linecap="round" opacity="0.8"/>',
        svgkit.highlight(322, 126, 44, 9, 0.3),
        # A festive cloth over the back.
        svgkit.path("M 278 121 Q 320 111 364 122 L 372 176 Q 322 188 272 176 Z", CLOTH),
        svgkit.path("M 272 170 Q 322 182 372 170 L 373 177 Q 322 190 271 177 Z", TRIM, width=1.6),
    ]
    parts += [svgkit.circle(x, y, 3.2, TRIM, True, 1.2) for x, y in
              ((296, 140), (320, 134), (344, 140), (308, 158), (332, 158))]
    parts.append(svgkit.highlight(306, 123, 22, 3.5, 0.35))
    return "".join(parts)


# --- tail -------------------------------------------------------------------------------------

def tail_art(angle, bend=-0.35):
    """The tail swung `angle` degrees from hanging straight down towards the right, its middle
    bowed `bend` radians against the swing."""
    a = math.radians(angle)
    rx, ry = TAIL_ROOT
    tip = (rx + TAIL_LENGTH * math.sin(a), ry + TAIL_LENGTH * math.cos(a))
    bend = (rx + TAIL_LENGTH * 0.55 * math.sin(a + bend), ry + TAIL_LENGTH * 0.55 * math.cos(a + bend))
    d = f"M {fmt(rx)} {fmt(ry)} Q {fmt(bend[0])} {fmt(bend[1])} {fmt(tip[0])} {fmt(tip[1])}"
    line = (f'<path d="{d}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="7.5" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{SKIN}" stroke-width="4" stroke-linecap="round"/>')
    # The tuft points on along the tail.
    ux, uy = math.sin(a), math.cos(a)
    nx, ny = -uy, ux
    tuft = [(tip[0] + nx * 4, tip[1] + ny * 4), (tip[0] + ux * 10 + nx * 2.5, tip[1] + uy * 10 + ny * 2.5),
            (tip[0] + ux * 8, tip[1] + uy * 8),
            (tip[0] + ux * 10 - nx * 2.5, tip[1] + uy * 10 - ny * 2.5), (tip[0] - nx * 4, tip[1] - ny * 4)]
    return line + svgkit.path(points_path(tuft), "#5d5470", True, 1.6)


# The wag swings out from hanging to held up high; t1 is the resting tail.
TAIL_ANGLES = [34, 44, 55, 66, 77, 87, 96, 104]
# Startled stiff during a sneeze: straight out, bowed upwards.
SNEEZE_TAIL = (92, 0.3)


# --- head -------------------------------------------------------------------------------------

def trunk(base_angle, curl, length, lift=0.0):
    """A tapering trunk from under the head: starts at `base_angle` (degrees, 90 = straight
    down, larger turns it forwards to the left) and turns `curl` degrees more by its tip, the
    turn gathering towards the end. Returns (path, tip point, tip direction)."""
    steps = 24
    x, y = TRUNK_BASE[0], TRUNK_BASE[1] - lift
    centre = [(x, y)]
    angles = []
    for i in range(steps):
        s = (i + 0.5) / steps
        angle = math.radians(base_angle + curl * s ** 1.5)
        angles.append(angle)
        x += math.cos(angle) * length / steps
        y += math.sin(angle) * length / steps
        centre.append((x, y))
    angles.append(angles[-1])
    left, right = [], []
    for i, (px, py) in enumerate(centre):
        half = lerp(11.5, 5.6, (i / steps) ** 0.8)
        nx, ny = -math.sin(angles[i]), math.cos(angles[i])
        left.append((px + nx * half, py + ny * half))
        right.append((px - nx * half, py - ny * half))
    outline = left + right[::-1]
    tip, direction = centre[-1], angles[-1]
    # Rings across the trunk, and the nostril at its end.
    rings = ""
    for i in (12, 15, 18):
        rings += (f'<path d="M {fmt(left[i][0])} {fmt(left[i][1])} L {fmt(right[i][0])} {fmt(right[i][1])}" '
                  f'stroke="{svgkit.OUTLINE}" stroke-width="1" opacity="0.35"/>')
    half_tip = 5.6
    nostril = (f'<ellipse cx="{fmt(tip[0])}" cy="{fmt(tip[1])}" rx="{fmt(half_tip)}" ry="2.6" '
               f'transform="rotate({fmt(math.degrees(direction) + 90)} {fmt(tip[0])} {fmt(tip[1])})" '
               f'{svgkit.paint(SKIN_SHADE, True, 1.4)}/>')
    # Filled whole, outlined along its sides and tip only.
    sides = points_path(left, closed=False) + " L " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in right[::-1])
    shape = (f'<path d="{points_path(outline)}" fill="{SKIN}"/>'
             f'<path d="{sides}" {svgkit.paint("none")}/>' + rings + nostril)
    return shape, tip, direction


def ear_shape(side, spread):
    """One ear, `side` -1 for the left and +1 for the right, opened out by `spread` (0 rest, 1 wide)."""
    hinge = (HEAD[0] + side * 20, HEAD[1] - 6)
    outline = [(0, -14), (-7, -40), (-22, -46), (-32, -28), (-34, 2), (-27, 30), (-14, 42), (-2, 30), (2, 8)]
    # Opening, the ear widens and its outer edge lifts; the widest one still fits the picture.
    stretch = 1 + 0.2 * spread
    turn = -side * 14 * spread
    pts = [rotate((hinge[0] + side * -px * stretch, hinge[1] + py), hinge, turn) for px, py in outline]
    inner = [rotate((hinge[0] + side * -px * stretch * 0.72 + side * -4, hinge[1] + py * 0.7), hinge, turn)
             for px, py in outline]
    fill = SKIN if side < 0 else SKIN_FAR
    return (f'<path d="{smooth_path(pts)}" {svgkit.paint(fill)}/>'
            f'<path d="{smooth_path(inner)}" fill="{EAR_INNER}" opacity="0.85"/>')


def ears(spread):
    return ear_shape(+1, spread) + ear_shape(-1, spread)


def head_art(base_angle, curl, length, mouth="smile", lift=0.0):
    hx, hy = HEAD[0], HEAD[1] - lift
    trunk_shape, _, _ = trunk(base_angle, curl, length, lift)
    tusks = "".join(
        svgkit.path(f"M {fmt(hx + dx)} {fmt(hy + 20)} Q {fmt(hx + dx * 1.1)} {fmt(hy + 34)} "
                    f"{fmt(hx + dx * 1.55)} {fmt(hy + 38)} Q {fmt(hx + dx * 1.45)} {fmt(hy + 27)} "
                    f"{fmt(hx + dx * 1.45)} {fmt(hy + 19)} Z", TUSK, True, 1.6)
        for dx in (-15, 15))
    mouths = {
        "smile": f'<path d="M {fmt(hx - 24)} {fmt(hy + 21)} Q {fmt(hx - 16)} {fmt(hy + 30)} {fmt(hx - 7)} {fmt(hy + 25)}" '
                 f'fill="none" stroke="{svgkit.OUTLINE}" stroke-width="2" stroke-linecap="round"/>',
        "grin": svgkit.path(f"M {fmt(hx - 25)} {fmt(hy + 19)} Q {fmt(hx - 16)} {fmt(hy + 36)} {fmt(hx - 5)} {fmt(hy + 23)} Z",
                            "#c0445a", True, 1.8),
        "open": f'<ellipse cx="{fmt(hx - 15)}" cy="{fmt(hy + 26)}" rx="4.5" ry="5.5" {svgkit.paint("#c0445a", True, 1.8)}/>',
    }
    parts = [
        f'<ellipse cx="{fmt(hx)}" cy="{fmt(hy)}" rx="{HEAD_R[0]}" ry="{HEAD_R[1]}" {svgkit.paint(SKIN)}/>',
        svgkit.highlight(hx - 6, hy - 22, 17, 5, 0.35),
        f'<circle cx="{fmt(hx - 21)}" cy="{fmt(hy + 12)}" r="6" fill="{PALETTE["pink"]}" opacity="0.3"/>',
        f'<circle cx="{fmt(hx + 19)}" cy="{fmt(hy + 12)}" r="6" fill="{PALETTE["pink"]}" opacity="0.3"/>',
        mouths[mouth], tusks, trunk_shape,
    ]
    return "".join(parts)


# The idle loop: e1 rests, e2 swings the trunk aside, e3 holds it curled up with a grin, e4 lowers
# it. The trunk curls to the right, where the face's box has room for it.
FACE_POSES = [(88, 60, 64, "smile"), (82, -95, 60, "smile"), (64, -165, 50, "grin"), (82, -95, 60, "smile")]


# --- eyes -------------------------------------------------------------------------------------

def eyes_art(closed):
    """Both eyes, looking a little to the left; `closed` 0 open, 0.5 half shut, 1 shut."""
    parts = []
    for x in EYE_X:
        if closed >= 1:
            parts.append(f'<path d="M {fmt(x - 6.5)} {fmt(EYE_Y - 1)} Q {fmt(x)} {fmt(EYE_Y + 5)} {fmt(x + 6.5)} '
                         f'{fmt(EYE_Y - 1)}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="2.2" '
                         f'stroke-linecap="round"/>')
            continue
        parts.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(EYE_Y)}" rx="6.5" ry="7.5" {svgkit.paint("#ffffff", True, 1.8)}/>')
        parts.append(svgkit.circle(x - 1.6, EYE_Y + 0.8, 3.9, svgkit.OUTLINE, False))
        parts.append(svgkit.circle(x - 2.8, EYE_Y - 0.8, 1.3, "#ffffff", False))
        if closed > 0:
            lid = (f"M {fmt(x - 7.4)} {fmt(EYE_Y + 0.5)} A 7.4 8.4 0 0 1 {fmt(x + 7.4)} {fmt(EYE_Y + 0.5)} Z")
            parts.append(svgkit.path(lid, SKIN, True, 1.8))
    return "".join(parts)


def squeezed_eyes(lift, tilt):
    """Screwed-up eyes of a coming sneeze: two chevrons."""
    parts = []
    for x, side in ((EYE_X[0], -1), (EYE_X[1], 1)):
        y = EYE_Y - lift
        d = (f"M {fmt(x - 6 * side)} {fmt(y - 5 + tilt)} L {fmt(x + 4 * side)} {fmt(y)} "
             f"L {fmt(x - 6 * side)} {fmt(y + 4)}")
        parts.append(f'<path d="{d}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="2.4" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(parts)


def lifted_eyes(lift, closed):
    return f'<g transform="translate(0 {fmt(-lift)})">{eyes_art(closed)}</g>'


# --- sneeze -----------------------------------------------------------------------------------

def spray(tip, direction, reach, fade):
    """A burst of water and breath leaving the trunk along `direction`, `reach` 0..1 of the way out."""
    ux, uy = math.cos(direction), math.sin(direction)
    nx, ny = -uy, ux
    parts = []
    for along, across, r in [(8, 0, 10), (20, -10, 8.5), (22, 11, 9), (34, 0, 10), (40, -18, 7), (44, 17, 6.5)]:
        d = along * (0.45 + reach)
        cx, cy = tip[0] + ux * d + nx * across * reach, tip[1] + uy * d + ny * across * reach
        parts.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * (0.6 + 0.6 * reach))}" fill="#ffffff" '
                     f'opacity="{fmt(0.92 * fade)}" stroke="{WATER}" stroke-width="1.6" '
                     f'stroke-opacity="{fmt(fade)}"/>')
    for along, across in [(18, -18), (30, 20), (50, -4), (56, 14), (40, -28), (60, -16), (26, 30)]:
        d = along * (0.4 + reach)
        cx, cy = tip[0] + ux * d + nx * across * reach, tip[1] + uy * d + ny * across * reach
        parts.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="3" ry="4.2" fill="{WATER}" '
                     f'opacity="{fmt(fade)}" stroke="{svgkit.OUTLINE}" stroke-width="0.9" '
                     f'transform="rotate({fmt(math.degrees(direction) + 90)} {fmt(cx)} {fmt(cy)})"/>')
    return "".join(parts)


# Per frame: trunk (base angle, curl, length), head lift, ear spread, eyes, mouth, spray (reach, fade).
SNEEZE_FRAMES = [
    ((100, 90, 64), 1, 0.1, ("open", 0.5), "open", None),
    ((108, 120, 66), 2, 0.2, ("open", 0.5), "open", None),
    ((112, 145, 70), 3, 0.35, ("squeeze", 0), "open", None),
    ((114, 160, 72), 4, 0.5, ("squeeze", 0), "open", None),
    ((116, 168, 74), 5, 0.6, ("squeeze", 0), "open", None),
    ((116, 172, 74), 5, 0.7, ("squeeze", 0), "open", None),
    ((118, 62, 78), 1, 1.0, ("shut", 1), "grin", (0.15, 1.0)),
    ((118, 56, 78), 0, 1.0, ("shut", 1), "grin", (0.5, 1.0)),
    ((118, 62, 78), 0, 0.9, ("shut", 1), "grin", (0.85, 0.85)),
    ((112, 70, 74), 0, 0.7, ("open", 0.5), "grin", (1.05, 0.55)),
    ((104, 70, 70), 0, 0.5, ("open", 0), "smile", (1.2, 0.25)),
    ((96, 66, 66), 0, 0.3, ("open", 0), "smile", None),
    ((90, 62, 65), 0, 0.15, ("open", 0), "smile", None),
    ((88, 60, 64), 0, 0, ("open", 0), "smile", None),
]


def sneeze_art(frame):
    (base, curl, length), lift, spread, (eyes_kind, closed), mouth, burst = SNEEZE_FRAMES[frame]
    head = head_art(base, curl, length, mouth, lift)
    if eyes_kind == "squeeze":
        face_eyes = squeezed_eyes(lift, 0)
    else:
        face_eyes = lifted_eyes(lift, closed)
    parts = [f'<g transform="translate(0 {fmt(-lift)})">{ears(spread)}</g>', head, face_eyes]
    if burst:
        _, tip, direction = trunk(base, curl, length, lift)
        parts.append(spray(tip, direction, *burst))
    return "".join(parts)


def main(out_dir):
    out = Path(out_dir)
    (out / "bodynew.svg").write_text(window(BODY, BODY_AT, body_art()))
    for i, angle in enumerate(TAIL_ANGLES, start=1):
        (out / f"t{i}.svg").write_text(window(TAIL, TAIL_AT, tail_art(angle)))
    (out / "ontaptail1.svg").write_text(window(TAIL, TAIL_AT, tail_art(*SNEEZE_TAIL)))
    for i, (base, curl, length, mouth) in enumerate(FACE_POSES, start=1):
        (out / f"e{i}.svg").write_text(window(FACE, FACE_AT, head_art(base, curl, length, mouth)))
    for i, spread in zip(range(2, 7), (0, 0.25, 0.5, 0.75, 1)):
        (out / f"er{i}.svg").write_text(window(EAR, EAR_AT, ears(spread)))
    for i, closed in enumerate((0, 0.5, 1), start=1):
        (out / f"eb{i}.svg").write_text(window(EYES, EYES_AT, eyes_art(closed)))
    for i in range(len(SNEEZE_FRAMES)):
        (out / f"ontapface{i + 1}.svg").write_text(window(SNEEZE, SNEEZE_AT, sneeze_art(i)))


if __name__ == "__main__":
    main(sys.argv[1])
