"""The O scene's loose pictures: owl, branch, eye1, eye2, leaves1, leaves2, leaf1, leaf2.

The scene places the pupils and the beak by fixed offsets from the owl's centre, so the owl
is drawn round them: eye whites centred 27 pt left and 35 pt right of the centre and 48 pt up,
wide enough (radius 21) for a 7 pt pupil that strays 12 pt from its rest; the beak's place,
5 pt right and 25 pt up, is left bare for the mouth frames. Its talons grip the branch, whose
top the scene puts 10 pt above the owl's bottom edge.

The branch is placed by its bottom-right corner, 75 pt beyond the right edge; its left end is
where both bunches of leaves hang, leaves1 by its top-right corner (it hangs down and to the
left) and leaves2 by its bottom-right corner (it reaches up and to the left). Taps count on
the whole picture, so the bunches fill their boxes. leaf1 and leaf2 are single falling leaves.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, OUTLINE_WIDTH, fmt

OWL = (150, 180)
CENTRE = (OWL[0] / 2, OWL[1] / 2)
EYES = [(CENTRE[0] - 27, CENTRE[1] - 48), (CENTRE[0] + 35, CENTRE[1] - 48)]  # y down
EYE_WHITE = 21
FACE_DISC = 26
PUPIL = 14
BRANCH = (380, 50)
BUNCH = (88, 56)
LEAF = 20

FEATHERS = "#8a5a3c"
FEATHERS_DARK = "#6b4330"
BELLY = "#f3ddb3"
DISC = "#f6c26b"
TALONS = "#ff9a1f"
BARK = "#7a4f2e"
BARK_DARK = "#5a3820"
GREENS = ["#2fbf71", "#5fcf4a", "#249c5c", "#9ad83f"]


def union(shapes, fill):
    """Shapes drawn as one outlined blob: their doubled outlines first, the fills over them."""
    strokes = "".join(s.format(attrs=f'fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{fmt(2 * OUTLINE_WIDTH)}" '
                                     'stroke-linejoin="round"') for s in shapes)
    fills = "".join(s.format(attrs=f'fill="{fill}"') for s in shapes)
    return strokes + fills


def owl_svg():
    cx, cy = CENTRE
    tuft = lambda x0, x1, tip: f'<path d="M {fmt(x0)} 30 L {fmt(tip[0])} {fmt(tip[1])} L {fmt(x1)} 18 Z" {{attrs}}/>'
    body = union([
        tuft(14, 44, (12, 4)), tuft(114, 140, (142, 4)),
        f'<ellipse cx="{fmt(cx + 4)}" cy="46" rx="66" ry="38" {{attrs}}/>',
        f'<ellipse cx="{fmt(cx)}" cy="112" rx="58" ry="58" {{attrs}}/>',
    ], "url(#feathers)")
    defs = svgkit.gloss_gradient("feathers", FEATHERS)
    wings = "".join(
        f'<ellipse cx="{fmt(x)}" cy="118" rx="17" ry="40" transform="rotate({a} {fmt(x)} 118)" '
        f'{svgkit.paint(FEATHERS_DARK)}/>' for x, a in ((24, 12), (126, -12)))
    belly = f'<ellipse cx="{fmt(cx)}" cy="124" rx="38" ry="42" {svgkit.paint(BELLY)}/>'
    # Rows of little arcs: the belly's feathers.
    scallops = ""
    for row, y in enumerate((104, 118, 132, 146)):
        half = 28 - abs(row - 1.5) * 5
        count = 4 if row % 2 == 0 else 3
        for k in range(count):
            x = cx - half + (2 * half) * (k + 0.5) / count
            scallops += (f'<path d="M {fmt(x - 5)} {fmt(y)} Q {fmt(x)} {fmt(y + 6)} {fmt(x + 5)} {fmt(y)}" fill="none" '
                         f'stroke="{FEATHERS}" stroke-width="1.6" stroke-linecap="round"/>')
    discs = "".join(svgkit.circle(x, y, FACE_DISC, DISC) for x, y in EYES)
    whites = "".join(svgkit.circle(x, y, EYE_WHITE, "#ffffff") for x, y in EYES)
    brows = "".join(
        f'<path d="M {fmt(x - 16)} {fmt(y - 22 - lift)} Q {fmt(x)} {fmt(y - 30)} {fmt(x + 16)} {fmt(y - 22 + lift)}" '
        f'fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>'
        for (x, y), lift in zip(EYES, (2, -2)))
    talons = ""
    for foot_x in (cx - 20, cx + 22):
        for dx in (-6, 0, 6):
            talons += (f'<ellipse cx="{fmt(foot_x + dx)}" cy="170" rx="3.6" ry="6.5" '
                       f'{svgkit.paint(TALONS, True, 1.8)}/>')
    shine = svgkit.highlight(cx - 30, 24, 18, 7, 0.3)
    return svgkit.document(*OWL, body + wings + belly + scallops + discs + whites + brows + talons + shine, defs)


def pupil_svg():
    r = PUPIL / 2 - 0.3
    c = PUPIL / 2
    body = (svgkit.circle(c, c, r, "#2b1d3a", outline=False)
            + svgkit.circle(c - 1.6, c - 1.6, 1.5, "#ffffff", outline=False))
    return svgkit.document(PUPIL, PUPIL, body)


def branch_svg():
    w, h = BRANCH
    top, bottom = 8, 46
    # Thicker where it leaves the screen, tapering to a rounded end on the left.
    log = (f'M 10 {fmt(top + 8)} Q 60 {fmt(top + 2)} 150 {fmt(top + 1)} L {fmt(w + 4)} {fmt(top)} '
           f'L {fmt(w + 4)} {fmt(bottom)} L 150 {fmt(bottom - 3)} Q 60 {fmt(bottom - 6)} 10 {fmt(bottom - 8)} '
           f'Q 2 {fmt((top + bottom) / 2)} 10 {fmt(top + 8)} Z')
    body = svgkit.path(log, "url(#bark)")
    grain = ""
    for x, y, length in ((40, 24, 30), (110, 20, 46), (190, 30, 40), (250, 18, 54), (320, 34, 36), (150, 36, 26)):
        grain += (f'<path d="M {x} {y} Q {x + length / 2} {y - 3} {x + length} {y}" fill="none" '
                  f'stroke="{BARK_DARK}" stroke-width="1.8" stroke-linecap="round"/>')
    knot = f'<ellipse cx="226" cy="27" rx="7" ry="4.5" {svgkit.paint(BARK_DARK, True, 1.6)}/>'
    end = f'<ellipse cx="11" cy="27" rx="4" ry="9" {svgkit.paint("#c99a62", True, 1.6)}/>'
    defs = svgkit.gloss_gradient("bark", BARK)
    return svgkit.document(w, h, body + grain + knot + end, defs)


def leaf_path(x, y, length, angle, width_ratio=0.42):
    """A pointed leaf from its stalk at (x, y), `length` long, turned `angle` degrees (0 = right)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (x + ux * length, y + uy * length)
    half = length * width_ratio
    c1 = (x + ux * length * 0.45 + nx * half, y + uy * length * 0.45 + ny * half)
    c2 = (x + ux * length * 0.45 - nx * half, y + uy * length * 0.45 - ny * half)
    outline = (f"M {fmt(x)} {fmt(y)} Q {fmt(c1[0])} {fmt(c1[1])} {fmt(tip[0])} {fmt(tip[1])} "
               f"Q {fmt(c2[0])} {fmt(c2[1])} {fmt(x)} {fmt(y)} Z")
    vein = f"M {fmt(x)} {fmt(y)} L {fmt(x + ux * length * 0.8)} {fmt(y + uy * length * 0.8)}"
    return outline, vein


def leaf(x, y, length, angle, colour):
    outline, vein = leaf_path(x, y, length, angle)
    return (svgkit.path(outline, colour, True, 2)
            + f'<path d="{vein}" fill="none" stroke="{svgkit.darker(colour, 0.3)}" stroke-width="1.3" '
              'stroke-linecap="round"/>')


def bunch_svg(hanging):
    """Leaves on a twig from the right-hand corner: down-left when hanging, else up-left."""
    w, h = BUNCH
    flip = (lambda y: y) if hanging else (lambda y: h - y)
    twig = f"M {fmt(w - 2)} {fmt(flip(3))} Q {fmt(w * 0.55)} {fmt(flip(h * 0.3))} {fmt(w * 0.12)} {fmt(flip(h * 0.62))}"
    body = (f'<path d="{twig}" fill="none" stroke="{OUTLINE}" stroke-width="5.5" stroke-linecap="round"/>'
            f'<path d="{twig}" fill="none" stroke="{BARK}" stroke-width="2.5" stroke-linecap="round"/>')
    # (x, y on the twig's side, length, angle when hanging)
    leaves = [(w - 10, 6, 26, 110), (w - 18, 9, 30, 55), (w - 28, 12, 32, 135), (w - 36, 15, 32, 80),
              (w - 46, 18, 30, 160), (w - 52, 21, 32, 105), (w - 60, 25, 28, 50), (w - 66, 28, 28, 140),
              (w - 74, 32, 24, 90), (w - 78, 34, 20, 185), (w - 40, 14, 22, 20)]
    for k, (x, y, length, angle) in enumerate(leaves):
        body += leaf(x, flip(y), length, angle if hanging else -angle, GREENS[k % len(GREENS)])
    return svgkit.document(w, h, body)


def single_leaf_svg(colour, bend):
    outline, vein = leaf_path(3, LEAF - 3, LEAF * 1.18, -45 + bend, 0.48)
    body = (svgkit.path(outline, colour, True, 1.8)
            + f'<path d="{vein}" fill="none" stroke="{svgkit.darker(colour, 0.3)}" stroke-width="1.1" '
              'stroke-linecap="round"/>')
    return svgkit.document(LEAF, LEAF, body)


def main(out_dir):
    out = Path(out_dir)
    (out / "owl.svg").write_text(owl_svg())
    (out / "eye1.svg").write_text(pupil_svg())
    (out / "eye2.svg").write_text(pupil_svg())
    (out / "branch.svg").write_text(branch_svg())
    (out / "leaves1.svg").write_text(bunch_svg(True))
    (out / "leaves2.svg").write_text(bunch_svg(False))
    (out / "leaf1.svg").write_text(single_leaf_svg("#ffd23f", 0))
    (out / "leaf2.svg").write_text(single_leaf_svg("#ff9a1f", 4))


if __name__ == "__main__":
    main(sys.argv[1])
