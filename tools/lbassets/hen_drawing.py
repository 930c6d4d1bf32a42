"""The H scene's hen, drawn in one pose per frame, for the two sheets that share her frames.

Every frame is 160 x 192 pt, the size of the hen's physics shape (a house 5 m wide and 6 m tall
at 32 pt a metre): walls from the bottom up to 64 pt below the top, a roof up to the middle of
the top edge. She faces left; the game mirrors her to run right. Her feet stand on the bottom
edge, so the picture rests where her shape rests.
"""
import math
from dataclasses import dataclass

from . import svgkit
from .svgkit import OUTLINE, PALETTE, fmt

SIZE = (160, 192)

FEATHERS = "#f0a848"
WING = svgkit.darker(FEATHERS, 0.18)
BELLY = svgkit.lighter(FEATHERS, 0.55)
COMB = PALETTE["red"]
BEAK = PALETTE["yellow"]
LEGS = PALETTE["orange"]


@dataclass(frozen=True)
class Pose:
    sink: float = 0         # pt the body sits down, legs folding under it
    head_dip: float = 0     # pt the head bobs down besides
    wing: float = 0         # degrees the wing is lifted
    eyes: str = "open"      # "open", "closed" or "happy"
    beak_open: bool = False
    ruffle: bool = False    # little strokes of shaking feathers
    tail: float = 0         # degrees the tail sways


def _legs(sink):
    length = max(24 - sink * 1.4, 4)
    top = SIZE[1] - 3 - length
    parts = []
    for x in (66, 98):
        parts.append(f'<path d="M {fmt(x)} {fmt(top)} L {fmt(x)} {fmt(SIZE[1] - 4)} '
                     f'M {fmt(x)} {fmt(SIZE[1] - 4)} L {fmt(x - 9)} {fmt(SIZE[1] - 2)} '
                     f'M {fmt(x)} {fmt(SIZE[1] - 4)} L {fmt(x + 7)} {fmt(SIZE[1] - 2)} '
                     f'M {fmt(x)} {fmt(SIZE[1] - 4)} L {fmt(x - 2)} {fmt(SIZE[1] - 1.5)}" '
                     f'fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>')
        parts.append(f'<path d="M {fmt(x)} {fmt(top)} L {fmt(x)} {fmt(SIZE[1] - 4)} '
                     f'M {fmt(x)} {fmt(SIZE[1] - 4)} L {fmt(x - 9)} {fmt(SIZE[1] - 2)} '
                     f'M {fmt(x)} {fmt(SIZE[1] - 4)} L {fmt(x + 7)} {fmt(SIZE[1] - 2)} '
                     f'M {fmt(x)} {fmt(SIZE[1] - 4)} L {fmt(x - 2)} {fmt(SIZE[1] - 1.5)}" '
                     f'fill="none" stroke="{LEGS}" stroke-width="2.6" stroke-linecap="round"/>')
    return "".join(parts)


def _tail(cy, angle):
    feathers = []
    for k, (dx, length, tilt) in enumerate(((0, 46, -8), (10, 50, 10), (18, 40, 30))):
        colour = svgkit.darker(FEATHERS, 0.08 * k)
        feathers.append(f'<path d="M 0 0 C -10 {fmt(-length * 0.5)} -6 {fmt(-length)} 4 {fmt(-length)} '
                        f'C 14 {fmt(-length * 0.8)} 12 {fmt(-length * 0.3)} 8 0 Z" '
                        f'transform="translate({fmt(114 + dx)} {fmt(cy - 12)}) rotate({fmt(tilt + angle)})" '
                        f'{svgkit.paint(colour)}/>')
    return "".join(feathers)


def _eye(x, y, kind):
    if kind == "closed":
        return (f'<path d="M {fmt(x - 6)} {fmt(y)} Q {fmt(x)} {fmt(y + 4)} {fmt(x + 6)} {fmt(y)}" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round"/>')
    if kind == "happy":
        return (f'<path d="M {fmt(x - 6)} {fmt(y + 2)} Q {fmt(x)} {fmt(y - 5)} {fmt(x + 6)} {fmt(y + 2)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round"/>')
    return (svgkit.circle(x, y, 7, "#ffffff", True, 2) + svgkit.circle(x - 1.5, y + 0.5, 3.8, OUTLINE, False)
            + svgkit.circle(x - 2.8, y - 1, 1.3, "#ffffff", False))


def _head(cx, cy, pose):
    comb = "".join(svgkit.circle(cx + dx, cy - 27 + dy, r, COMB, True, 2.2)
                   for dx, dy, r in ((-14, 6, 7), (-3, 0, 8.5), (9, 4, 7)))
    beak_tip = (cx - 40, cy + 6)
    if pose.beak_open:
        beak = (svgkit.path(f"M {fmt(cx - 24)} {fmt(cy - 2)} L {fmt(beak_tip[0])} {fmt(beak_tip[1] - 4)} "
                            f"L {fmt(cx - 24)} {fmt(cy + 6)} Z", BEAK, True, 2.2)
                + svgkit.path(f"M {fmt(cx - 24)} {fmt(cy + 8)} L {fmt(beak_tip[0] + 4)} {fmt(beak_tip[1] + 8)} "
                              f"L {fmt(cx - 22)} {fmt(cy + 14)} Z", svgkit.darker(BEAK, 0.1), True, 2.2))
    else:
        beak = svgkit.path(f"M {fmt(cx - 24)} {fmt(cy - 2)} L {fmt(beak_tip[0])} {fmt(beak_tip[1])} "
                           f"L {fmt(cx - 23)} {fmt(cy + 12)} Z", BEAK, True, 2.2)
    wattle = svgkit.path(f"M {fmt(cx - 24)} {fmt(cy + 12)} C {fmt(cx - 30)} {fmt(cy + 20)} {fmt(cx - 26)} "
                         f"{fmt(cy + 28)} {fmt(cx - 20)} {fmt(cy + 26)} C {fmt(cx - 16)} {fmt(cy + 22)} "
                         f"{fmt(cx - 18)} {fmt(cy + 16)} {fmt(cx - 20)} {fmt(cy + 12)} Z", COMB, True, 2)
    head = (svgkit.circle(cx, cy, 26, FEATHERS)
            + svgkit.highlight(cx - 8, cy - 12, 10, 5, 0.35))
    cheek = f'<ellipse cx="{fmt(cx - 4)}" cy="{fmt(cy + 12)}" rx="6" ry="3.6" fill="{PALETTE["pink"]}" opacity="0.55"/>'
    return comb + wattle + head + cheek + _eye(cx - 8, cy - 3, pose.eyes) + beak


def _wing(cx, cy, angle):
    feathers = "".join(f'<path d="M {fmt(-18 + 12 * k)} 4 Q {fmt(-12 + 12 * k)} 16 {fmt(-4 + 12 * k)} 20" '
                       f'fill="none" stroke="{OUTLINE}" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>'
                       for k in range(3))
    return (f'<g transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)} -24 -6)">'
            f'<path d="M -30 -6 C -24 -24 20 -26 34 -8 C 42 4 26 26 -2 24 C -20 22 -34 10 -30 -6 Z" '
            f'{svgkit.paint(WING)}/>{feathers}</g>')


def _ruffle(cy):
    strokes = []
    for x, y, a in ((20, cy - 40, -150), (14, cy + 6, 180), (150, cy - 56, -30), (156, cy + 2, 0), (84, cy - 70, -90)):
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        strokes.append(f'<path d="M {fmt(x)} {fmt(y)} L {fmt(x + dx * 8)} {fmt(y + dy * 8)}" stroke="{OUTLINE}" '
                       f'stroke-width="2.4" stroke-linecap="round"/>')
    return "".join(strokes)


def hen_svg(pose):
    body_cy = 128 + pose.sink
    defs = svgkit.gloss_gradient("hen_body", FEATHERS)
    body = (f'<ellipse cx="88" cy="{fmt(body_cy)}" rx="62" ry="{fmt(46 - pose.sink * 0.2)}" '
            f'{svgkit.paint("url(#hen_body)")}/>'
            f'<ellipse cx="70" cy="{fmt(body_cy + 18)}" rx="30" ry="18" fill="{BELLY}" opacity="0.8"/>'
            + svgkit.highlight(70, body_cy - 26, 26, 8, 0.3))
    neck = (f'<path d="M 44 {fmt(64 + pose.sink + pose.head_dip)} C 40 {fmt(body_cy - 20)} 50 {fmt(body_cy)} '
            f'74 {fmt(body_cy - 8)} L 80 {fmt(body_cy - 40)} Z" fill="{FEATHERS}"/>')
    parts = [_legs(pose.sink), _tail(body_cy - 20, pose.tail), body, neck,
             _wing(100, body_cy - 2, -pose.wing),
             _head(54, 60 + pose.sink + pose.head_dip, pose)]
    if pose.ruffle:
        parts.append(_ruffle(body_cy))
    return svgkit.document(SIZE[0], SIZE[1], "".join(parts), defs)


# h1 ... h7: standing, a little bob of the head with a blink at its lowest.
IDLE = [Pose(), Pose(head_dip=2, tail=-2), Pose(head_dip=4, tail=-4), Pose(head_dip=5, tail=-4, eyes="closed"),
        Pose(head_dip=4, tail=-2), Pose(head_dip=2, tail=2), Pose(tail=2)]

# ht1 ... ht9, 0.2 s each: ruffling up, sitting down to lay (the egg comes at 0.9 s), rising.
TAP = [Pose(wing=16, beak_open=True, ruffle=True, tail=6), Pose(wing=34, beak_open=True, ruffle=True, tail=10),
       Pose(wing=14, ruffle=True, tail=4), Pose(sink=10, head_dip=2, eyes="closed"),
       Pose(sink=16, head_dip=3, eyes="closed", tail=-6), Pose(sink=16, head_dip=2, eyes="happy", beak_open=True),
       Pose(sink=8, eyes="happy"), Pose(wing=24, eyes="happy", beak_open=True, tail=8), Pose(wing=6)]


def egg_svg():
    """An egg 20 pt wide and 26 pt tall in the middle of a 32 pt square: its rolling circle is a
    0.625 x the picture's width."""
    defs = svgkit.gloss_gradient("egg_shell", PALETTE["cream"])
    shell = ("M 16 3 C 24 3 26 16 26 19 C 26 25 21.5 29 16 29 C 10.5 29 6 25 6 19 C 6 16 8 3 16 3 Z")
    body = (f'<path d="{shell}" {svgkit.paint("url(#egg_shell)", True, 2)}/>'
            + svgkit.highlight(12.5, 11, 3, 4.5, 0.6)
            + "".join(svgkit.circle(x, y, 0.9, svgkit.darker(PALETTE["cream"], 0.25), False)
                      for x, y in ((19, 14), (21, 21), (14, 24), (11, 18))))
    return svgkit.document(32, 32, body, defs)
