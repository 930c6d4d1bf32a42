"""The T scene's dump truck and its load: truck1 (cab and chassis), truck2 (the tipping bed),
truck_wheel and the three balls ball1, ball2, ball3.

The truck's physics box is its whole picture, so the part behind the cab is a tipper frame that
reaches the top edge: when the bed is up, balls that land there lie on the frame's top rail.
The bed's box is the middle two thirds of its picture's width and a sixth of its height around
the middle, which is the tub's floor; the hinge is at (150, 64) in the bed's picture, on its bottom
edge, and at (179.6, 48) in the truck's, on its right edge: the two meet at set-up. The wheels sit
under the chassis at x 46 and 138, their centres 6.8 pt above its bottom edge; each wheel picture
is a 38-pt tyre in a 40 x 58 canvas, and the scene centres a wheel one canvas height above the
visible bottom, so its circle (radius = width / 2.1) stands on the road, which tops out 38.76 pt
up, within Box2D's contact skin. The balls are circles of radius = width / 2 filling their
square pictures.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

TRUCK = (180, 64)
BED = (204, 64)
WHEEL = (40, 58)
BALL = 18
WHEEL_X = (46, 138)
WHEEL_Y = 1.3 * TRUCK[1] + TRUCK[1] / 2 - WHEEL[1]  # the truck's top less a wheel's height up
WHEEL_RADIUS = 19
HINGE_IN_BED = (150, 64)

CAB = PALETTE["orange"]
TUB = PALETTE["yellow"]
STEEL = "#5b5a72"
GLASS = "#bfe9ff"
TYRE = "#34304a"
BALLS = {"ball1": PALETTE["red"], "ball2": PALETTE["yellow"], "ball3": PALETTE["blue"]}


def truck_svg():
    width, height = TRUCK
    defs = svgkit.gloss_gradient("cab", CAB) + svgkit.gloss_gradient("frame", svgkit.lighter(STEEL, 0.2))
    wells = "".join(svgkit.circle(x, WHEEL_Y, WHEEL_RADIUS + 3, OUTLINE, outline=False) for x in WHEEL_X)
    frame = (
        # The tipper frame: two posts, a top rail along the picture's top edge and a cross brace.
        svgkit.rounded_rect(70, 4, 7, 36, 2, "url(#frame)", True, 2)
        + svgkit.rounded_rect(160, 4, 7, 36, 2, "url(#frame)", True, 2)
        + f'<path d="M 77 34 L 160 10 M 77 10 L 160 34" stroke="{STEEL}" stroke-width="3" '
          f'stroke-linecap="round"/>'
        + svgkit.rounded_rect(66, 1.5, 112, 7, 3, "url(#frame)", True, 2)
        # The ram that lifts the bed, red as a warning.
        + f'<path d="M 92 38 L 118 14" stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"/>'
        + f'<path d="M 92 38 L 118 14" stroke="{PALETTE["red"]}" stroke-width="5" stroke-linecap="round"/>'
    )
    chassis = svgkit.rounded_rect(4, 36, 173, 13, 4, STEEL, True, 2)
    cab = (
        svgkit.path("M 9 47 L 4 27 L 15 6 Q 17 2 23 2 L 60 2 Q 65 2 65 7 L 65 47 Z", "url(#cab)")
        + svgkit.path("M 14 23 L 21 9 Q 22 7 25 7 L 42 7 Q 45 7 45 10 L 45 23 Z", GLASS, True, 1.8)
        + svgkit.highlight(29, 12, 9, 3, 0.6)
        + f'<path d="M 50 9 L 50 44" stroke="{svgkit.darker(CAB, 0.25)}" stroke-width="1.6"/>'
        + svgkit.rounded_rect(53, 26, 7, 3, 1.5, svgkit.darker(CAB, 0.35), outline=False)
        + svgkit.highlight(34, 30, 10, 3, 0.3)
        # A headlight and a bumper at the front, which faces left.
        + svgkit.circle(9, 33, 4, PALETTE["cream"], True, 1.6)
        + svgkit.rounded_rect(1.5, 40, 14, 8, 3, STEEL, True, 2)
        # A friendly smile under the windscreen.
        + f'<path d="M 21 29 Q 27 35 33 29" fill="none" stroke="{OUTLINE}" stroke-width="2" '
          f'stroke-linecap="round"/>'
    )
    return svgkit.document(width, height, wells + frame + chassis + cab, defs)


def bed_svg():
    width, height = BED
    hx, hy = HINGE_IN_BED
    defs = svgkit.gloss_gradient("tub", TUB)
    bracket = (svgkit.path(f"M {hx - 16} 36 L {hx + 10} 36 L {hx + 4} {hy - 5} L {hx - 4} {hy - 5} Z", STEEL, True, 2)
               + svgkit.circle(hx, hy - 5, 4, svgkit.lighter(STEEL, 0.4), True, 1.6))
    ribs = "".join(f'<path d="M {x} 9 L {x} 34" stroke="{svgkit.darker(TUB, 0.18)}" stroke-width="2.4" '
                   f'stroke-linecap="round"/>' for x in (62, 88, 114, 140))
    tub = (svgkit.path("M 34 6 L 170 6 L 170 30 Q 170 38 162 38 L 42 38 Q 34 38 34 30 Z", "url(#tub)")
           + ribs
           # The lip along the top, reaching forward over the cab as a guard.
           + svgkit.rounded_rect(24, 2, 150, 7, 3, svgkit.darker(TUB, 0.08), True, 2)
           + svgkit.highlight(70, 14, 22, 3, 0.45))
    return svgkit.document(width, height, bracket + tub, defs)


def wheel_svg():
    width, height = WHEEL
    cx, cy = width / 2, height / 2
    r = 19 - svgkit.OUTLINE_WIDTH / 2
    bolts = "".join(svgkit.circle(cx + 5.8 * math.cos(a), cy + 5.8 * math.sin(a), 1.2, OUTLINE, outline=False)
                    for a in (k * 2 * math.pi / 5 - math.pi / 2 for k in range(5)))
    treads = "".join(
        f'<path d="M {fmt(cx + 14.5 * math.cos(a))} {fmt(cy + 14.5 * math.sin(a))} '
        f'L {fmt(cx + 17.5 * math.cos(a))} {fmt(cy + 17.5 * math.sin(a))}" stroke="#5a5570" '
        f'stroke-width="2.2" stroke-linecap="round"/>'
        for a in (k * 2 * math.pi / 12 for k in range(12)))
    body = (svgkit.circle(cx, cy, r, TYRE) + treads
            + svgkit.circle(cx, cy, 10, "#d9dbe8", True, 2)
            + svgkit.circle(cx, cy, 4, PALETTE["orange"], True, 1.5) + bolts
            + svgkit.highlight(cx - 5, cy - 5, 3.5, 2, 0.6))
    return svgkit.document(width, height, body)


def ball_svg(colour, name):
    c = BALL / 2
    r = c - 1.6 / 2
    defs = svgkit.gloss_gradient(name, colour)
    body = (svgkit.circle(c, c, r, f"url(#{name})", True, 1.6)
            + f'<path d="M {fmt(c - 5)} {fmt(c + 4)} Q {fmt(c)} {fmt(c + 7)} {fmt(c + 5)} {fmt(c + 4)}" '
              f'fill="none" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" opacity="0.7"/>'
            + svgkit.highlight(c - 2.5, c - 3.5, 3.2, 1.8, 0.6))
    return svgkit.document(BALL, BALL, body, defs)


def main(out_dir):
    out = Path(out_dir)
    (out / "truck1.svg").write_text(truck_svg())
    (out / "truck2.svg").write_text(bed_svg())
    (out / "truck_wheel.svg").write_text(wheel_svg())
    for name, colour in BALLS.items():
        (out / f"{name}.svg").write_text(ball_svg(colour, name))


if __name__ == "__main__":
    main(sys.argv[1])
