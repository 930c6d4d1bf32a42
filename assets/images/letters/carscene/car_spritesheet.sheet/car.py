"""The C scene's car and its driver: car, car_wheel, car_flashlight, car_d1-6, car_m1-8.

The scene builds the car's physics from these sizes, so they follow its constraints: the car
box (its whole picture) sits 0.45 car heights above the visible bottom and must clear the road
(height >= 67); the wheels are circles of half their width centred one wheel height up and must
clear the road too (diameter >= 60, with room for Box2D's contact skin), or the spinning wheels
would drive the car. The scene puts the wheels at 0.215 and 0.78 of the car's width from its
left end, under the bonnet and under the deck, and the wheel arches are drawn there.

The car faces left: the beam shines from the headlight at its left end, 0.2 car heights below
its middle, where the flashlight's apex lands. The driver is a child of the car at
(w / 2.35, h / 1.46); the car is open-topped there, and the driver frames end at the door line,
so the figure sits in the seat. d1 is the resting pose; d2-d6 sway the head further and
further; m1-m8 move a hand to the horn and open the mouth, played forwards and back.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

CAR = (252, 90)
WHEEL = 64
BEAM = (140, 44)
DRIVER = (60, 50)

# Landmarks in the car picture (y down), from the scene's formulas.
WHEEL_Y = CAR[1] - (WHEEL - 0.45 * CAR[1])          # a wheel height above the visible bottom
WHEEL_X = (0.215 * CAR[0], 0.78 * CAR[0])
DRIVER_AT = (CAR[0] / 2.35, CAR[1] - CAR[1] / 1.46)  # the driver frame's centre
HEADLIGHT_Y = CAR[1] / 2 + BEAM[1] / 2.4
DOOR_Y = 40                                           # top of the doors and bonnet

PAINT = PALETTE["red"]
TRIM = PALETTE["yellow"]
GLASS = "#bfe9ff"
TYRE = "#3b3448"
RIM = "#d9dde8"
SKIN = "#ffcf9e"
SHIRT = PALETTE["sky"]
CAP = PALETTE["green"]
SEAT = "#8a4b2a"


def car_svg():
    w, h = CAR
    defs = svgkit.gloss_gradient("paint", PAINT)
    # Bonnet at the left, low doors round the seat, a rounded deck at the back.
    body = (f"M 4 {fmt(DOOR_Y + 12)} Q 4 {fmt(DOOR_Y + 6)} 12 {fmt(DOOR_Y + 4)} L 70 {fmt(DOOR_Y)} "
            f"L 144 {fmt(DOOR_Y)} Q 150 {fmt(DOOR_Y - 8)} 168 {fmt(DOOR_Y - 10)} L 226 {fmt(DOOR_Y - 10)} "
            f"Q 248 {fmt(DOOR_Y - 8)} 249 {fmt(DOOR_Y + 12)} L 249 72 Q 249 78 242 78 L 10 78 "
            f"Q 3 78 3 70 Z")
    wells = "".join(svgkit.circle(x, WHEEL_Y, WHEEL / 2 + 4, "#4a2030", True, 2) for x in WHEEL_X)
    parts = [
        # The seat's back and the windscreen, behind the body's outline.
        svgkit.path(f"M 132 {fmt(DOOR_Y + 2)} L 132 {fmt(DOOR_Y - 12)} Q 133 {fmt(DOOR_Y - 20)} 141 {fmt(DOOR_Y - 20)} "
                    f"Q 149 {fmt(DOOR_Y - 20)} 150 {fmt(DOOR_Y - 12)} L 150 {fmt(DOOR_Y + 2)} Z", SEAT, True, 2),
        svgkit.path(f"M 66 {fmt(DOOR_Y + 2)} L 74 {fmt(DOOR_Y - 24)} L 80 {fmt(DOOR_Y - 24)} "
                    f"L 76 {fmt(DOOR_Y + 2)} Z", GLASS, True, 2),
        svgkit.path(body, "url(#paint)"),
        f'<g clip-path="url(#shape)">{wells}</g>',
        # A yellow stripe along the side and the door's seam and handle.
        svgkit.path(f"M 8 58 L 245 58 L 245 63 L 8 63 Z", TRIM, outline=False),
        svgkit.path(f"M 84 {fmt(DOOR_Y + 2)} L 84 56 M 140 {fmt(DOOR_Y + 2)} L 140 56", "none", True, 1.8),
        svgkit.rounded_rect(122, DOOR_Y + 6, 12, 3.5, 1.7, svgkit.lighter(PAINT, 0.5), True, 1.4),
        svgkit.highlight(40, DOOR_Y + 9, 26, 2.6, 0.45),
        svgkit.highlight(200, DOOR_Y - 4, 22, 2.4, 0.45),
        # Bumpers, the headlight where the beam starts and a tail light.
        svgkit.rounded_rect(1.5, 70, 20, 8, 4, RIM, True, 2),
        svgkit.rounded_rect(232, 70, 19, 8, 4, RIM, True, 2),
        f'<ellipse cx="7" cy="{fmt(HEADLIGHT_Y)}" rx="5" ry="6" {svgkit.paint(PALETTE["yellow"], True, 2)}/>',
        svgkit.circle(6, HEADLIGHT_Y - 2, 1.6, "#ffffff", outline=False),
        svgkit.rounded_rect(243, DOOR_Y - 2, 6, 10, 3, PALETTE["orange"], True, 1.6),
        star(104, 50, 6, TRIM, 1.6),
    ]
    defs += f'<clipPath id="shape"><path d="{body}"/></clipPath>'
    return svgkit.document(w, h, "".join(parts), defs)


def star(cx, cy, r, fill, stroke_width):
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        points.append(f"{fmt(cx + rr * math.cos(a))} {fmt(cy + rr * math.sin(a))}")
    return svgkit.path("M " + " L ".join(points) + " Z", fill, True, stroke_width)


def wheel_svg():
    c = WHEEL / 2
    r = c - svgkit.OUTLINE_WIDTH / 2
    spokes = " ".join(f"M {fmt(c)} {fmt(c)} L {fmt(c + 17 * math.cos(a))} {fmt(c + 17 * math.sin(a))}"
                      for a in (k * math.pi / 3 for k in range(6)))
    body = (svgkit.circle(c, c, r, TYRE)
            + svgkit.circle(c, c, 20, RIM, True, 2)
            + f'<path d="{spokes}" stroke="{svgkit.darker(RIM, 0.35)}" stroke-width="4.5" stroke-linecap="round"/>'
            + svgkit.circle(c, c, 6, PALETTE["yellow"], True, 2)
            + svgkit.highlight(c - 8, c - 11, 7, 3, 0.5))
    return svgkit.document(WHEEL, WHEEL, body)


def flashlight_svg():
    w, h = BEAM
    defs = ('<linearGradient id="beam" x1="1" y1="0" x2="0" y2="0">'
            '<stop offset="0" stop-color="#fff6a8" stop-opacity="0.85"/>'
            '<stop offset="0.6" stop-color="#ffe65c" stop-opacity="0.4"/>'
            '<stop offset="1" stop-color="#ffe65c" stop-opacity="0"/></linearGradient>')
    cone = (f'<path d="M {fmt(w)} {fmt(h / 2 - 3)} L 0 0 L 0 {fmt(h)} L {fmt(w)} {fmt(h / 2 + 3)} Z" '
            f'fill="url(#beam)"/>')
    return svgkit.document(w, h, cone, defs)


def driver_svg(head_tilt, eyes_closed, hand, mouth_open):
    """The driver from the chest up, the steering wheel before them.

    head_tilt in degrees; hand 0 on the wheel's rim to 1 on the horn; mouth_open 0 to 1.
    """
    w, h = DRIVER
    door = DOOR_Y - (DRIVER_AT[1] - h / 2)  # the door line in the frame
    head = (34, 15)
    wheel_c = (13, door - 10)
    parts = [
        # Body, cut off at the door.
        svgkit.path(f"M 22 {fmt(door + 2)} L 23 {fmt(door - 8)} Q 34 {fmt(door - 15)} 45 {fmt(door - 8)} "
                    f"L 46 {fmt(door + 2)} Z", SHIRT, True, 2),
    ]
    # The arm from the shoulder to the hand.
    rim = (wheel_c[0] + 4, wheel_c[1] - 7)
    hand_at = (rim[0] + (wheel_c[0] - rim[0]) * hand, rim[1] + (wheel_c[1] - rim[1]) * hand)
    parts.append(f'<path d="M 26 {fmt(door - 9)} Q {fmt((26 + hand_at[0]) / 2)} {fmt(door - 4)} '
                 f'{fmt(hand_at[0])} {fmt(hand_at[1])}" fill="none" stroke="{OUTLINE}" stroke-width="7" '
                 f'stroke-linecap="round"/>'
                 f'<path d="M 26 {fmt(door - 9)} Q {fmt((26 + hand_at[0]) / 2)} {fmt(door - 4)} '
                 f'{fmt(hand_at[0])} {fmt(hand_at[1])}" fill="none" stroke="{SHIRT}" stroke-width="3.5" '
                 f'stroke-linecap="round"/>')
    parts.append(f'<ellipse cx="{fmt(wheel_c[0])}" cy="{fmt(wheel_c[1])}" rx="4" ry="9" '
                 f'transform="rotate(-18 {fmt(wheel_c[0])} {fmt(wheel_c[1])})" '
                 f'fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    parts.append(svgkit.circle(wheel_c[0], wheel_c[1], 2.2, PALETTE["yellow"], True, 1.4))
    parts.append(svgkit.circle(hand_at[0], hand_at[1], 3.4, SKIN, True, 1.8))
    # Sound lines round the horn once it is pressed.
    if hand > 0.8:
        arcs = " ".join(f"M {fmt(wheel_c[0] - 6 - 4 * k)} {fmt(wheel_c[1] - 8 - 3 * k)} "
                        f"Q {fmt(wheel_c[0] - 10 - 5 * k)} {fmt(wheel_c[1])} "
                        f"{fmt(wheel_c[0] - 6 - 4 * k)} {fmt(wheel_c[1] + 8 + 3 * k)}" for k in range(2))
        parts.append(f'<path d="{arcs}" fill="none" stroke="{PALETTE["orange"]}" stroke-width="2" '
                     f'stroke-linecap="round"/>')
    # The head, turned about the neck.
    hx, hy = head
    face = [svgkit.circle(hx, hy, 11, SKIN),
            svgkit.path(f"M {fmt(hx - 12)} {fmt(hy - 3)} Q {fmt(hx - 11)} {fmt(hy - 14)} {fmt(hx)} {fmt(hy - 13)} "
                        f"Q {fmt(hx + 11)} {fmt(hy - 13)} {fmt(hx + 12)} {fmt(hy - 3)} Z", CAP, True, 2),
            svgkit.path(f"M {fmt(hx - 12)} {fmt(hy - 3)} L {fmt(hx - 20)} {fmt(hy - 2)} "
                        f"Q {fmt(hx - 21)} {fmt(hy - 5)} {fmt(hx - 12)} {fmt(hy - 6)} Z", CAP, True, 1.8),
            f'<ellipse cx="{fmt(hx - 6)}" cy="{fmt(hy + 5)}" rx="2.6" ry="1.6" fill="#ff8fb1" opacity="0.8"/>']
    for ex in (hx - 6, hx + 2):
        if eyes_closed:
            face.append(f'<path d="M {fmt(ex - 2)} {fmt(hy + 1)} Q {fmt(ex)} {fmt(hy - 1.5)} {fmt(ex + 2)} '
                        f'{fmt(hy + 1)}" fill="none" stroke="{OUTLINE}" stroke-width="1.5" stroke-linecap="round"/>')
        else:
            face.append(f'<ellipse cx="{fmt(ex)}" cy="{fmt(hy)}" rx="1.6" ry="2.2" fill="{OUTLINE}"/>')
    if mouth_open > 0.05:
        face.append(f'<ellipse cx="{fmt(hx - 3)}" cy="{fmt(hy + 6)}" rx="{fmt(1.8 + 1.5 * mouth_open)}" '
                    f'ry="{fmt(1 + 2.4 * mouth_open)}" {svgkit.paint("#a8233a", True, 1.4)}/>')
    else:
        face.append(f'<path d="M {fmt(hx - 6)} {fmt(hy + 5)} Q {fmt(hx - 3)} {fmt(hy + 8)} {fmt(hx)} {fmt(hy + 5)}" '
                    f'fill="none" stroke="{OUTLINE}" stroke-width="1.5" stroke-linecap="round"/>')
    parts.append(f'<g transform="rotate({fmt(head_tilt)} {fmt(hx)} {fmt(hy + 10)})">{"".join(face)}</g>')
    return svgkit.document(w, h, "".join(parts))


def main(out_dir):
    out = Path(out_dir)
    (out / "car.svg").write_text(car_svg())
    (out / "car_wheel.svg").write_text(wheel_svg())
    (out / "car_flashlight.svg").write_text(flashlight_svg())
    for k in range(1, 7):  # rest, then swaying further and further to the tune
        (out / f"car_d{k}.svg").write_text(driver_svg(-3 * (k - 1), k == 6, 0, 0))
    for k in range(1, 9):  # the hand to the horn, the mouth opening
        t = (k - 1) / 7
        (out / f"car_m{k}.svg").write_text(driver_svg(4 * t, False, t, t))


if __name__ == "__main__":
    main(sys.argv[1])
