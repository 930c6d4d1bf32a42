"""The F scene's flower: its stem, two leaves, three petal rings and their three inner discs.

The petal rings turn about their centre, so each is radially even and fills its square canvas
(the disc the finger spins has the canvas's width); the three designs and the three inner discs
are swapped in by texture, so each set shares one size. The leaves' stalks lie in the corners
the scene pins them by: the lower-right leaf's at its bottom left, the upper-left leaf's at its
bottom right; each shakes about that corner.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

PETALS = 190
INNER = 80
STEM = (30, 190)
LEAF = (80, 56)
GREEN, GREEN_DARK, GREEN_LIGHT = "#3dbb55", "#2a8f3f", "#7fe08a"

# design: (petal colour, petal count, petal shape, second ring colour or None)
DESIGNS = {
    1: ("#ff6fa8", 12, "round", None),
    2: ("#ffd23f", 18, "pointed", None),
    3: ("#8f6cf0", 10, "round", "#c4a8ff"),
}
# inner disc: (fill, dot colour)
INNERS = {1: ("#ffd23f", "#ff9a1f"), 2: ("#a0622d", "#6e3f1a"), 3: ("#ffb347", "#ff7b2e")}


def petal(c, angle, length, width, shape, colour):
    """One petal from near the centre out to `length`, pointing at `angle`."""
    ca, sa = math.cos(angle), math.sin(angle)

    def at(along, across):
        return f"{fmt(c + along * ca - across * sa)} {fmt(c + along * sa + across * ca)}"

    base = 22
    if shape == "round":
        d = (f"M {at(base, 0)} C {at(base + 10, width)} {at(length - 12, width * 1.05)} {at(length, 0)} "
             f"C {at(length - 12, -width * 1.05)} {at(base + 10, -width)} {at(base, 0)} Z")
    else:
        d = (f"M {at(base, 0)} Q {at(length * 0.55, width * 1.1)} {at(length, 0)} "
             f"Q {at(length * 0.55, -width * 1.1)} {at(base, 0)} Z")
    vein = (f'<path d="M {at(base + 14, 0)} L {at(length - 16, 0)}" stroke="{svgkit.darker(colour, 0.18)}" '
            f'stroke-width="2" stroke-linecap="round" opacity="0.6"/>')
    return svgkit.path(d, colour) + vein


def petals_svg(n):
    colour, count, shape, second = DESIGNS[n]
    c = PETALS / 2
    reach = c - svgkit.OUTLINE_WIDTH / 2 - 0.5
    body = ""
    if second:
        for k in range(count):
            a = 2 * math.pi * (k + 0.5) / count
            body += petal(c, a, reach * 0.8, 19, shape, second)
    width = 2 * math.pi * reach * 0.6 / count * (0.62 if shape == "round" else 0.85)
    for k in range(count):
        a = 2 * math.pi * k / count
        body += petal(c, a, reach, width, shape, colour)
    body += svgkit.circle(c, c, 34, svgkit.darker(colour, 0.1), True)
    return svgkit.document(PETALS, PETALS, body)


def inner_svg(n):
    fill, dots = INNERS[n]
    c = INNER / 2
    defs = svgkit.gloss_gradient("inner", fill)
    body = svgkit.circle(c, c, c - svgkit.OUTLINE_WIDTH / 2 - 0.5, "url(#inner)")
    for ring, count in ((33, 18),):
        for k in range(count):
            a = 2 * math.pi * k / count
            body += f'<circle cx="{fmt(c + ring * math.cos(a))}" cy="{fmt(c + ring * math.sin(a))}" r="1.6" fill="{dots}"/>'
    body += svgkit.highlight(c - 14, c - 22, 12, 5, 0.3)
    return svgkit.document(INNER, INNER, body, defs)


def stem_svg():
    w, h = STEM
    c = w / 2
    d = (f"M {fmt(c - 6)} -4 C {fmt(c - 8)} 60 {fmt(c - 4)} 130 {fmt(c - 8)} {fmt(h + 4)} "
         f"L {fmt(c + 8)} {fmt(h + 4)} C {fmt(c + 4)} 130 {fmt(c + 8)} 60 {fmt(c + 6)} -4 Z")
    shine = (f'<path d="M {fmt(c - 2)} 10 C {fmt(c - 3)} 60 {fmt(c - 1)} 120 {fmt(c - 3)} {fmt(h - 6)}" '
             f'stroke="{GREEN_LIGHT}" stroke-width="2.5" fill="none" stroke-linecap="round" opacity="0.7"/>')
    return svgkit.document(w, h, svgkit.path(d, GREEN) + shine)


def leaf_svg(stalk_at_left):
    """A leaf whose stalk is in a bottom corner and whose tip points up and away."""
    w, h = LEAF
    base = (3.0, h - 3.0) if stalk_at_left else (w - 3.0, h - 3.0)
    tip = (w - 4.0, 6.0) if stalk_at_left else (4.0, 6.0)
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux

    def at(along, across):
        return f"{fmt(base[0] + ux * along + nx * across)} {fmt(base[1] + uy * along + ny * across)}"

    half = 17
    d = (f"M {at(0, 0)} L {at(10, 0)} C {at(22, half * 1.3)} {at(length - 18, half * 0.9)} {at(length, 0)} "
         f"C {at(length - 14, -half * 1.2)} {at(24, -half * 1.1)} {at(10, 0)} Z")
    rib = f'<path d="M {at(8, 0)} Q {at(length * 0.5, 2)} {at(length - 6, 0)}" stroke="{GREEN_DARK}" stroke-width="2" fill="none" stroke-linecap="round"/>'
    veins = "".join(
        f'<path d="M {at(s, 0)} L {at(s + 9, side * 9)}" stroke="{GREEN_DARK}" stroke-width="1.4" '
        f'stroke-linecap="round" opacity="0.8"/>' for s in (24, 38, 52) for side in (1, -1))
    return svgkit.document(w, h, svgkit.path(d, GREEN) + rib + veins)


def main(out_dir):
    out = Path(out_dir)
    for n in DESIGNS:
        (out / f"flower{n}.svg").write_text(petals_svg(n))
        (out / f"flower{n}_inner.svg").write_text(inner_svg(n))
    (out / "stick.svg").write_text(stem_svg())
    (out / "leaf1.svg").write_text(leaf_svg(stalk_at_left=False))
    (out / "leaf2.svg").write_text(leaf_svg(stalk_at_left=True))


if __name__ == "__main__":
    main(sys.argv[1])
