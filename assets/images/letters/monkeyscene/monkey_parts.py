"""The M scene's rag doll and its branch: branch, monkeybody, righthand, lefthand and face (the head).

The monkey hangs upside down: the body is pinned by the middle of its top edge 25 pt above the
screen, so its top 25 pt never show and its feet grip the branch, whose wood lies in the lowest
50 pt of its picture, just under the screen's top edge. The arms hang from below the body's
middle and the head from near its bottom, so the head and the two dangling hands end up below the
body, the face turned the right way up to look at the child.

Sizes the scene's joints rely on: the body box is two thirds of the body's width and its full
height; the right hand hangs from a point 10 pt left of its top middle, the left hand from a
point a 3.5th of its height above its middle (so its top lies behind the body); both hands' boxes
take the right hand's size, so the two pictures share one. The head's circle has a third of its
width as radius, and the animated face sits 10 pt right of and 7 pt below the head's centre, on
the cream patch drawn here.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

FUR = "#9a5a2c"
FUR_DARK = "#6e3c19"
SKIN = "#ffd9a8"
WOOD = "#8a5a32"
WOOD_DARK = "#5f3b1e"
LEAF = "#47b34f"
LEAF_LIGHT = "#7fd35a"

BODY = (100, 180)
HAND = (36, 84)
HEAD = (80, 80)
BRANCH = (380, 90)


def branch_svg():
    w, h = BRANCH
    # A bough from beyond the left edge, thinning to the right, its top edge 40 pt down.
    wood = ("M -4 40 C 100 36, 220 42, 330 52 C 352 54, 372 60, 374 66 "
            "C 370 72, 350 72, 330 70 C 220 66, 100 80, -4 86 Z")
    twig = "M 200 46 C 214 28, 230 18, 252 12 L 254 17 C 234 24, 220 34, 210 48 Z"
    knots = (f'<path d="M 60 58 C 80 55, 100 57, 116 60" fill="none" stroke="{WOOD_DARK}" stroke-width="2" '
             f'stroke-linecap="round"/>'
             f'<path d="M 250 60 C 270 59, 290 61, 306 63" fill="none" stroke="{WOOD_DARK}" stroke-width="2" '
             f'stroke-linecap="round"/>'
             + svgkit.circle(160, 63, 4, WOOD_DARK, outline=False))
    leaves = ""
    for x, y, angle, size in ((30, 38, -30, 1.0), (90, 34, 20, 0.9), (150, 36, -15, 1.1), (252, 12, 30, 1.0),
                              (236, 20, -50, 0.8), (344, 56, 15, 0.9), (120, 80, 160, 0.8), (280, 70, 200, 0.8)):
        leaves += (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)}) scale({fmt(size)})">'
                   + svgkit.path("M 0 0 C 6 -10, 22 -12, 30 -4 C 22 6, 8 8, 0 0 Z", LEAF, True, 2)
                   + f'<path d="M 2 0 L 26 -4" stroke="{LEAF_LIGHT}" stroke-width="1.4" stroke-linecap="round"/>'
                   + '</g>')
    body = svgkit.path(twig, WOOD) + svgkit.path(wood, WOOD) + knots + leaves
    return svgkit.document(w, h, body)


def body_svg():
    w, h = BODY
    # Legs bent up over the branch, feet curled round it at 30-60 pt; the tail loops above them.
    tail = (f'<path d="M 54 70 C 80 60, 88 30, 72 18 C 62 10, 50 16, 54 26" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M 54 70 C 80 60, 88 30, 72 18 C 62 10, 50 16, 54 26" fill="none" stroke="{FUR}" '
            f'stroke-width="5" stroke-linecap="round"/>')
    legs = (svgkit.path("M 30 92 C 14 80, 12 60, 24 44 L 36 48 C 30 60, 34 74, 44 84 Z", FUR)
            + svgkit.path("M 70 92 C 86 80, 88 60, 76 44 L 64 48 C 70 60, 66 74, 56 84 Z", FUR))
    feet = (svgkit.path("M 18 46 C 14 36, 22 28, 34 30 C 42 32, 42 42, 38 48 C 32 52, 22 52, 18 46 Z", SKIN)
            + svgkit.path("M 82 46 C 86 36, 78 28, 66 30 C 58 32, 58 42, 62 48 C 68 52, 78 52, 82 46 Z", SKIN))
    torso = (f'<ellipse cx="50" cy="122" rx="32" ry="52" {svgkit.paint("url(#fur)")}/>'
             f'<ellipse cx="52" cy="124" rx="19" ry="34" {svgkit.paint(SKIN, True, 2)}/>'
             + svgkit.circle(53, 104, 2.2, FUR_DARK, outline=False)
             + svgkit.highlight(38, 96, 8, 16, 0.25))
    defs = svgkit.gloss_gradient("fur", FUR)
    return svgkit.document(w, h, tail + legs + feet + torso, defs)


def hand_svg(mirror):
    w, h = HAND
    # The right arm slants right from its shoulder at the top left, the left arm slants left.
    arm = "M 4 0 C 4 24, 12 44, 18 60 L 30 56 C 24 40, 18 22, 18 0 Z"
    palm = "M 14 58 C 10 70, 14 80, 24 81 C 33 82, 35 72, 32 60 C 28 54, 18 54, 14 58 Z"
    fingers = (f'<path d="M 20 74 L 20 80 M 25 75 L 26 81" stroke="{OUTLINE}" stroke-width="1.4" '
               f'stroke-linecap="round"/>')
    body = svgkit.path(arm, FUR) + svgkit.path(palm, SKIN) + fingers
    if mirror:
        body = f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'
    return svgkit.document(w, h, body)


def head_svg():
    w, h = HEAD
    cx, cy = w / 2, h / 2
    fx, fy = cx + 10, cy + 7  # where the animated face sits
    ears = "".join(svgkit.circle(x, cy - 4, 11, FUR) + svgkit.circle(x, cy - 4, 6, SKIN, outline=False)
                   for x in (cx - 30, cx + 30))
    skull = svgkit.circle(cx, cy, 29, "url(#head)")
    tuft = svgkit.path(f"M {fmt(cx - 8)} {fmt(cy - 27)} C {fmt(cx - 4)} {fmt(cy - 38)}, {fmt(cx + 4)} "
                       f"{fmt(cy - 38)}, {fmt(cx + 6)} {fmt(cy - 28)}", FUR)
    patch = (f'<path d="M {fmt(fx - 22)} {fmt(fy - 6)} C {fmt(fx - 24)} {fmt(fy - 22)}, {fmt(fx - 4)} '
             f'{fmt(fy - 24)}, {fmt(fx)} {fmt(fy - 13)} C {fmt(fx + 4)} {fmt(fy - 24)}, {fmt(fx + 24)} '
             f'{fmt(fy - 22)}, {fmt(fx + 22)} {fmt(fy - 6)} C {fmt(fx + 24)} {fmt(fy + 12)}, {fmt(fx + 12)} '
             f'{fmt(fy + 22)}, {fmt(fx)} {fmt(fy + 22)} C {fmt(fx - 12)} {fmt(fy + 22)}, {fmt(fx - 24)} '
             f'{fmt(fy + 12)}, {fmt(fx - 22)} {fmt(fy - 6)} Z" {svgkit.paint(SKIN, True, 2)}/>')
    shine = svgkit.highlight(cx - 14, cy - 16, 9, 5, 0.3)
    defs = svgkit.gloss_gradient("head", FUR)
    return svgkit.document(w, h, ears + tuft + skull + patch + shine, defs)


def main(out_dir):
    out = Path(out_dir)
    (out / "branch.svg").write_text(branch_svg())
    (out / "monkeybody.svg").write_text(body_svg())
    (out / "righthand.svg").write_text(hand_svg(False))
    (out / "lefthand.svg").write_text(hand_svg(True))
    (out / "face.svg").write_text(head_svg())


if __name__ == "__main__":
    main(sys.argv[1])
