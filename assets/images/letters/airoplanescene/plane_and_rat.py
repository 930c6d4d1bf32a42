"""The aeroplane of the A scene and the splash: plane, propeller, the rat riding it, its eye.

The plane faces right; the splash mirrors it. Two children are placed from its size, so the
art honours them: the propeller's centre sits on the nose at (w, h/1.8) and the rat at about
(w/2.14, h/1.3) here, (w/2, h/1.4) in the mirrored splash (both measured from the bottom).

The rat carries its own cockpit rim, so it sits in the plane wherever either scene puts it.
Its eye is painted in every frame (the overlay eye is hidden while it waves) and the three
eye frames cover that painted eye with a disc of fur, so the blink shows on top of it.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

PLANE = (140, 70)
FAN = (16, 48)
RAT = (44, 50)
EYE = (10, 10)

BODY = PALETTE["red"]
WING = PALETTE["yellow"]
TRIM = PALETTE["sky"]
METAL = "#c9cfdc"
FUR = "#b7b1cc"
FUR_DARK = "#938ab0"
PINK = "#f7a1c4"

# Where the plane's children land, in SVG coordinates (y down).
HUB = (PLANE[0], PLANE[1] - PLANE[1] / 1.8)
# The rat's eye centre, from the frame's size as the A scene places the overlay.
EYE_AT = (RAT[0] / 1.518, RAT[1] - RAT[1] / 1.283)


def plane_svg():
    w, h = PLANE
    hub_y = HUB[1]
    defs = (svgkit.gloss_gradient("body", BODY) + svgkit.gloss_gradient("wing", WING)
            + svgkit.gloss_gradient("fin", TRIM))
    parts = [
        # Tailplane behind the body.
        svgkit.path("M 3 31 Q 3 27 9 27 L 30 29 Q 33 31 30 33 L 9 35 Q 3 35 3 31 Z", "url(#wing)"),
        # Fin.
        svgkit.path("M 10 27 L 5 6 Q 5 3 9 3 L 17 3 Q 21 3 23 7 L 36 23 Z", "url(#fin)"),
        # Tail wheel and main gear behind the body.
        svgkit.path("M 20 38 L 17 45", "none"),
        svgkit.circle(16.5, 46.5, 3, "#4a4458"),
        svgkit.path("M 72 40 L 68 58", "none"),
        svgkit.path("M 86 40 L 70 58", "none"),
        svgkit.circle(69, 61, 7.5, "#4a4458"),
        svgkit.circle(69, 61, 3, METAL),
        # Fuselage: tail on the left, rounded nose ending at the propeller hub.
        svgkit.path(f"M 8 26 Q 10 21 24 21 L 104 18 Q 126 17 134 {fmt(hub_y - 7)} "
                    f"Q 138 {fmt(hub_y)} 134 {fmt(hub_y + 7)} Q 124 45 104 45 L 28 40 "
                    f"Q 10 39 8 33 Z", "url(#body)"),
        # A white stripe along the body.
        svgkit.path("M 22 31 L 128 31 L 127 35 L 24 35 Z", PALETTE["white"], outline=False),
        svgkit.highlight(78, 22.5, 38, 2.6, 0.4),
        # Windows ahead of the cockpit.
        svgkit.circle(92, 27, 3.6, "#bfe9ff"),
        svgkit.circle(104, 27, 3.6, "#bfe9ff"),
        svgkit.circle(116, 27.5, 3.6, "#bfe9ff"),
        # Nose cone under the propeller.
        svgkit.path(f"M 128 {fmt(hub_y - 8)} Q 140 {fmt(hub_y - 7)} 140 {fmt(hub_y)} "
                    f"Q 140 {fmt(hub_y + 7)} 128 {fmt(hub_y + 8)} Z", METAL),
        # Wing across the body.
        svgkit.path("M 50 38 Q 52 34 60 34 L 100 35 Q 108 37 104 42 Q 100 47 90 47 L 58 46 "
                    "Q 49 45 50 38 Z", "url(#wing)"),
        svgkit.highlight(78, 37.5, 20, 1.5, 0.5),
        # A star on the fin.
        star(16, 12, 4.2, PALETTE["yellow"], 1.4),
    ]
    return svgkit.document(w, h, "".join(parts), defs)


def star(cx, cy, r, fill, stroke_width):
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        points.append(f"{fmt(cx + radius * math.cos(a))} {fmt(cy + radius * math.sin(a))}")
    return (f'<path d="M {" L ".join(points)} Z" fill="{fill}" stroke="{svgkit.OUTLINE}" '
            f'stroke-width="{fmt(stroke_width)}" stroke-linejoin="round"/>')


def fan_svg(phase):
    """Three blades seen from the side, turned by `phase` of the 120-degree period."""
    w, h = FAN
    cx, cy = w / 2, h / 2
    reach = h / 2 - 1.5
    blur = (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(w / 2 - 1)}" ry="{fmt(h / 2 - 0.8)}" '
            f'fill="#ffffff" opacity="0.3" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1"/>')
    back, front = [], []
    for k in range(3):
        angle = math.radians(phase * 120 + k * 120)
        tip = cy - reach * math.sin(angle)
        depth = math.cos(angle)  # > 0: the blade turns towards the viewer
        length = abs(tip - cy)
        if length < 2:
            continue
        width = 2.2 + 1.6 * abs(depth)
        mid = (cy + tip) / 2
        colour = "#6d6480" if depth >= 0 else "#4a4458"
        blade = (f'<ellipse cx="{fmt(cx)}" cy="{fmt(mid)}" rx="{fmt(width)}" '
                 f'ry="{fmt(length / 2 + 1)}" fill="{colour}" stroke="{svgkit.OUTLINE}" '
                 f'stroke-width="1.6"/>')
        (front if depth >= 0 else back).append(blade)
    hub = svgkit.circle(cx, cy, 4.2, METAL) + svgkit.highlight(cx - 1.2, cy - 1.6, 1.8, 1, 0.6)
    return svgkit.document(w, h, blur + "".join(back) + "".join(front) + hub)


# The rat's front arm: shoulder, elbow and paw. At rest the paw lies on the cockpit rim; it is
# lifted over frames 2-6, waves beside the ear in 7-9 and comes down again in 10-12.
SHOULDER = (13, 28)
REST = ((20, 35), (29, 34))
RAISED_ELBOW = (8, 22)
FOREARM = 16
WAVE_ANGLES = {7: -14, 8: 2, 9: 18}  # degrees from upright, positive towards the face
LIFT = {1: 0, 2: 0.2, 3: 0.4, 4: 0.6, 5: 0.8, 6: 1, 10: 0.7, 11: 0.4, 12: 0.15}


def arm_pose(frame):
    def paw_at(angle):
        a = math.radians(angle)
        return (RAISED_ELBOW[0] + FOREARM * math.sin(a), RAISED_ELBOW[1] - FOREARM * math.cos(a))

    if frame in WAVE_ANGLES:
        return RAISED_ELBOW, paw_at(WAVE_ANGLES[frame])
    t = LIFT[frame]
    up_paw = paw_at(WAVE_ANGLES[7])

    def lerp(a, b):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    return lerp(REST[0], RAISED_ELBOW), lerp(REST[1], up_paw)


def rat_eye(cx, cy):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="2.7" ry="3.3" fill="#ffffff" '
            f'stroke="{svgkit.OUTLINE}" stroke-width="1"/>'
            + svgkit.circle(cx + 0.6, cy + 0.4, 1.7, svgkit.OUTLINE, outline=False)
            + svgkit.circle(cx + 1.1, cy - 0.4, 0.6, "#ffffff", outline=False))


def rat_svg(frame):
    w, h = RAT
    ex, ey = EYE_AT
    elbow, paw = arm_pose(frame)
    happy = 5 <= frame <= 10
    limb = (f"M {fmt(SHOULDER[0])} {fmt(SHOULDER[1])} L {fmt(elbow[0])} {fmt(elbow[1])} "
            f"L {fmt(paw[0])} {fmt(paw[1])}")
    arm = (f'<path d="{limb}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="7.4" '
           f'stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="{limb}" fill="none" stroke="{FUR}" stroke-width="4.6" '
           f'stroke-linecap="round" stroke-linejoin="round"/>'
           + svgkit.circle(paw[0], paw[1], 3.2, PINK))
    mouth = ("M 33.5 20.5 Q 36.5 25.5 40 20.8 Z" if happy else "M 34 21 Q 37 23.6 39.6 21")
    mouth_fill = "#d2456a" if happy else "none"
    parts = [
        # Tail curling out behind the cockpit.
        f'<path d="M 6 36 Q -1 30 3 22 Q 6 17 2 13" fill="none" stroke="{svgkit.OUTLINE}" '
        f'stroke-width="4" stroke-linecap="round"/>'
        f'<path d="M 6 36 Q -1 30 3 22 Q 6 17 2 13" fill="none" stroke="{PINK}" '
        f'stroke-width="1.8" stroke-linecap="round"/>',
        # Back ear, body, head.
        svgkit.circle(26.5, 5.8, 4.4, FUR_DARK),
        svgkit.path("M 9 40 L 9 29 Q 9 21 20 21 Q 31 21 31 29 L 31 40 Z", FUR),
        svgkit.path("M 14 40 L 14 30 Q 14 26 20 26 Q 26 26 26 30 L 26 40 Z", "#e4e0ee", outline=False),
        # Head with the snout to the right.
        svgkit.path("M 14 15 Q 14 4 25 4 Q 32 4 36 10 Q 40 13 42.5 16 Q 44 19 40.5 21.5 "
                    "Q 36 24 28 25 Q 14 26 14 15 Z", FUR),
        svgkit.circle(42, 16.8, 2.1, PINK),
        # Front ear.
        svgkit.circle(15.5, 8, 6.4, FUR),
        svgkit.circle(15.5, 8, 3.7, PINK, outline=False),
        # Whiskers.
        f'<path d="M 38 19.5 L 44 18.5 M 38 20.5 L 43.6 21.8" stroke="{svgkit.OUTLINE}" '
        f'stroke-width="0.7" stroke-linecap="round" fill="none"/>',
        f'<path d="{mouth}" fill="{mouth_fill}" stroke="{svgkit.OUTLINE}" stroke-width="1.1" '
        f'stroke-linejoin="round" stroke-linecap="round"/>',
        # Blush and the painted eye, exactly where the overlay eye goes.
        f'<ellipse cx="33" cy="18.6" rx="2.4" ry="1.5" fill="{PINK}" opacity="0.8"/>',
        rat_eye(ex, ey),
    ]
    # The cockpit rim in the plane's colour, with a windscreen in front of the rat.
    parts += [
        f'<path d="M 33 34 Q 35 25 43 26 L 43 35 Z" fill="#d9f3ff" fill-opacity="0.85" '
        f'stroke="{svgkit.OUTLINE}" stroke-width="1.5" stroke-linejoin="round"/>',
        svgkit.rounded_rect(1.5, 33.5, 41.5, 8, 4, BODY),
        svgkit.highlight(20, 35.6, 15, 1.1, 0.45),
    ]
    parts.append(arm)
    return svgkit.document(w, h, "".join(parts))


def eye_svg(frame):
    """1 open, 2 half closed, 3 closed, on a disc of fur that hides the painted eye."""
    w, h = EYE
    cx, cy = w / 2, h / 2
    parts = [svgkit.circle(cx, cy, 4.9, FUR, outline=False)]
    if frame == 1:
        parts.append(rat_eye(cx, cy))
    elif frame == 2:
        parts.append(rat_eye(cx, cy))
        parts.append(f'<path d="M {fmt(cx - 3.4)} {fmt(cy - 0.2)} Q {fmt(cx)} {fmt(cy - 6)} '
                     f'{fmt(cx + 3.4)} {fmt(cy - 0.2)} Z" fill="{FUR_DARK}" '
                     f'stroke="{svgkit.OUTLINE}" stroke-width="1" stroke-linejoin="round"/>')
    else:
        parts.append(f'<path d="M {fmt(cx - 3)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 2.6)} '
                     f'{fmt(cx + 3)} {fmt(cy)}" fill="none" stroke="{svgkit.OUTLINE}" '
                     f'stroke-width="1.2" stroke-linecap="round"/>')
    return svgkit.document(w, h, "".join(parts))


def main(out_dir):
    out = Path(out_dir)
    (out / "a_plane.svg").write_text(plane_svg())
    for n in range(1, 5):
        (out / f"a_fan{n}.svg").write_text(fan_svg((n - 1) / 4))
    for n in range(1, 13):
        (out / f"a_rat{n}.svg").write_text(rat_svg(n))
    for n in range(1, 4):
        (out / f"a_eye{n}.svg").write_text(eye_svg(n))


if __name__ == "__main__":
    main(sys.argv[1])
