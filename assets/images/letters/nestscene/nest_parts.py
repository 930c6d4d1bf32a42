"""The N scene's pictures: the branch, the nest's back and front, and the four eggs.

The nest front (240 x 100) hangs with its top edge 7 pt above the screen centre and is drawn in
front of the eggs; the scene takes the nest's physics edges from its size, so its shell follows
them: the rim's ends at 12 and 7 pt below the top corners, the outside down to the bottom centre
5 pt above the picture's bottom. Its front lip sags to 39 pt below the top in the middle, so the
eggs lying in the bowl show over it. The back (240 x 110, centred on the screen) is the bowl's
inside with the rear rim rising above the front. The branch (300 x 130) comes in from the bottom
right corner and runs under the nest. Every egg is as wide as egg 1 (28 pt), whose width is the
round body of all four.
"""
import math
import random
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

TWIG = "#a8703c"
TWIG_DARK = "#7a4a24"
TWIG_LIGHT = "#d19a5a"
STRAW = "#e7bf73"
INSIDE = "#5c3720"
BARK = "#8a5a32"
LEAF = "#59b847"

FRONT = (240, 100)
BACK = (240, 110)
BRANCH = (300, 130)
EGG = (28, 34)

# shell, lip: the front's outline in its own coordinates (y down)
SHELL = ("M 2 4 L 5 12 C 6 30 9 46 15 57 C 40 82 80 96 120 97 C 160 96 205 80 237 47 "
         "C 239 34 240 18 238 3 Q 120 76 2 4 Z")
LIP = "M 2 4 Q 120 76 238 3"

EGGS = {
    "egg1": ("#bfe6ff", "#4a86b8"),
    "egg2": ("#fff3d6", "#9a6a3a"),
    "egg3": ("#ffd3e6", "#c7538c"),
    "egg4": ("#d8f5c0", "#4f9a3a"),
}


def twigs(rng, count, x0, x1, y0, y1, colours, width=(1.6, 2.6)):
    """Short curved strokes scattered over a box: woven twigs."""
    strokes = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        length, angle = rng.uniform(18, 40), rng.uniform(-0.35, 0.35)
        dx, dy = length * math.cos(angle), length * math.sin(angle)
        bend = rng.uniform(-5, 5)
        strokes.append(f'<path d="M {fmt(x)} {fmt(y)} q {fmt(dx / 2)} {fmt(dy / 2 + bend)} {fmt(dx)} {fmt(dy)}" '
                       f'fill="none" stroke="{rng.choice(colours)}" stroke-width="{fmt(rng.uniform(*width))}" '
                       f'stroke-linecap="round"/>')
    return "".join(strokes)


def front_svg():
    rng = random.Random("nest-front")
    defs = f'<clipPath id="shell"><path d="{SHELL}"/></clipPath>' + svgkit.gloss_gradient("front", TWIG)
    weave = twigs(rng, 90, -20, 230, 0, 100, [TWIG_DARK, TWIG_LIGHT, "#94602f"])
    stray = "".join(
        f'<path d="M {fmt(x)} {fmt(y)} l {fmt(dx)} {fmt(dy)}" stroke="{TWIG_DARK}" stroke-width="1.8" '
        f'stroke-linecap="round"/>'
        for x, y, dx, dy in [(10, 40, -7, 4), (40, 75, -8, 6), (205, 75, 8, 5), (232, 30, 6, -3),
                             (118, 95, -3, 4)])
    body = (stray + svgkit.path(SHELL, "url(#front)")
            + f'<g clip-path="url(#shell)">{weave}'
            + f'<path d="{LIP}" fill="none" stroke="{STRAW}" stroke-width="9" stroke-linecap="round"/>'
            + twigs(rng, 24, 0, 230, 2, 30, [TWIG_LIGHT, STRAW], (1.2, 1.8))
            + '</g>'
            + f'<path d="{SHELL}" fill="none" stroke="{OUTLINE}" stroke-width="{svgkit.OUTLINE_WIDTH}" '
              f'stroke-linejoin="round"/>'
            + svgkit.highlight(70, 40, 30, 5, 0.2))
    return svgkit.document(*FRONT, body, defs)


def back_svg():
    rng = random.Random("nest-back")
    width, height = BACK
    cx, cy, rx, ry = width / 2, 53, 112, 31
    defs = (f'<clipPath id="bowl"><ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"/></clipPath>'
            f'<linearGradient id="inside" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{INSIDE}"/><stop offset="0.7" stop-color="#8a5a32"/>'
            f'<stop offset="1" stop-color="{STRAW}"/></linearGradient>')
    rim = (f'<path d="M {fmt(cx - rx)} {fmt(cy)} A {fmt(rx)} {fmt(ry)} 0 0 1 {fmt(cx + rx)} {fmt(cy)}" '
           f'fill="none" stroke="{TWIG}" stroke-width="12" stroke-linecap="round"/>')
    rim_twigs = twigs(rng, 40, 10, 210, 14, 40, [TWIG_DARK, TWIG_LIGHT], (1.4, 2.2))
    body = (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'{svgkit.paint("url(#inside)")}/>'
            + f'<g clip-path="url(#bowl)">{twigs(rng, 30, 0, 230, 30, 90, ["#6e4428", "#9a6a3a"], (1, 1.6))}</g>'
            + rim + f'<g>{rim_twigs}</g>'
            + f'<path d="M {fmt(cx - rx - 6)} {fmt(cy)} A {fmt(rx + 6)} {fmt(ry + 6)} 0 0 1 {fmt(cx + rx + 6)} '
              f'{fmt(cy)}" fill="none" stroke="{OUTLINE}" stroke-width="{svgkit.OUTLINE_WIDTH}" '
              f'stroke-linecap="round"/>')
    return svgkit.document(width, height, body, defs)


def leaf(x, y, angle, size=1.0):
    length, half = 22 * size, 7 * size
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})">'
            + svgkit.path(f"M 0 0 Q {fmt(length / 2)} {fmt(-half * 1.4)} {fmt(length)} 0 "
                          f"Q {fmt(length / 2)} {fmt(half * 1.4)} 0 0 Z", LEAF)
            + f'<path d="M 1 0 L {fmt(length - 3)} 0" stroke="#3d8a3f" stroke-width="1.2"/></g>')


def branch_svg():
    width, height = BRANCH
    bough = ("M 304 90 C 230 82 140 56 30 45 C 18 44 14 52 22 56 "
             "C 130 66 220 110 304 134 Z")
    twig = "M 190 76 C 205 56 220 40 246 26 C 249 24 252 28 249 31 C 228 46 214 60 204 80 Z"
    bark = "".join(f'<path d="M {fmt(x)} {fmt(y)} q 12 {fmt(d)} 26 {fmt(d * 0.6)}" fill="none" '
                   f'stroke="#6b4226" stroke-width="1.6" stroke-linecap="round"/>'
                   for x, y, d in [(60, 53, 2), (120, 64, 3), (180, 80, 4), (235, 98, 4), (262, 110, 3)])
    body = (svgkit.path(twig, BARK) + svgkit.path(bough, "url(#bark)") + bark
            + leaf(246, 28, -30) + leaf(236, 36, 40, 0.9) + leaf(20, 50, 200, 1.1) + leaf(28, 54, 150, 0.9)
            + leaf(150, 70, 110, 0.8) + leaf(270, 104, 60, 0.9))
    return svgkit.document(width, height, body, svgkit.gloss_gradient("bark", BARK))


def egg_svg(name, shell, speckle):
    width, height = EGG
    rng = random.Random(name)
    outline = ("M 14 1.5 C 22 1.5 26.5 13 26.5 21 C 26.5 28.5 21 32.5 14 32.5 "
               "C 7 32.5 1.5 28.5 1.5 21 C 1.5 13 6 1.5 14 1.5 Z")
    spots = "".join(svgkit.circle(rng.uniform(6, 22), rng.uniform(6, 29), rng.uniform(0.7, 1.5), speckle,
                                  outline=False) for _ in range(11))
    body = (svgkit.path(outline, "url(#shell)") + f'<g opacity="0.75">{spots}</g>'
            + svgkit.highlight(10, 10, 4, 6, 0.55))
    return svgkit.document(width, height, body, svgkit.gloss_gradient("shell", shell))


def main(out_dir):
    out = Path(out_dir)
    (out / "nestfront.svg").write_text(front_svg())
    (out / "nestback.svg").write_text(back_svg())
    (out / "branch.svg").write_text(branch_svg())
    for name, (shell, speckle) in EGGS.items():
        (out / f"{name}.svg").write_text(egg_svg(name, shell, speckle))


if __name__ == "__main__":
    main(sys.argv[1])
