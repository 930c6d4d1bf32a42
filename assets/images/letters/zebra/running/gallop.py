"""The galloping zebra, zebra_r1 ... zebra_r9: the striped zebra of the standing pictures
stretched out at full gallop to the left, mane and tail flying, its legs reaching and folding
through one stride over the nine frames (the scene loops them). All nine are 220 x 160 pt,
narrower than any screen, so half a screen's width beyond an edge it is wholly out of sight.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (220, 160)
FRAMES = 9
WHITE = "#fdfbf4"
FAR_WHITE = "#e9e4dc"
MUZZLE = "#4a4054"
HOOF = "#3a3046"
UPPER, LOWER = 30, 27


def ellipse_d(cx, cy, rx, ry):
    return (f"M {fmt(cx - rx)} {fmt(cy)} A {fmt(rx)} {fmt(ry)} 0 1 0 {fmt(cx + rx)} {fmt(cy)} "
            f"A {fmt(rx)} {fmt(ry)} 0 1 0 {fmt(cx - rx)} {fmt(cy)} Z")


def striped(shape_id, d, stripes, width=5.5):
    clip = f'<clipPath id="{shape_id}"><path d="{d}"/></clipPath>'
    strokes = "".join(f'<path d="{s}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(width)}" '
                      f'stroke-linecap="round"/>' for s in stripes)
    return clip, (f'<path d="{d}" fill="{WHITE}"/><g clip-path="url(#{shape_id})">{strokes}</g>'
                  f'<path d="{d}" {svgkit.paint("none")}/>')


def leg(hip, swing, bend, fill):
    """A jointed leg from `hip`: `swing` degrees forward (to the left) from straight down, the
    lower part folded back by `bend` degrees."""
    a = math.radians(swing)
    knee = (hip[0] - UPPER * math.sin(a), hip[1] + UPPER * math.cos(a))
    b = math.radians(swing - bend)
    foot = (knee[0] - LOWER * math.sin(b), knee[1] + LOWER * math.cos(b))
    line = f"M {fmt(hip[0])} {fmt(hip[1])} L {fmt(knee[0])} {fmt(knee[1])} L {fmt(foot[0])} {fmt(foot[1])}"
    hoof = (f'<g transform="rotate({fmt(-math.degrees(b))} {fmt(foot[0])} {fmt(foot[1])})">'
            + svgkit.rounded_rect(foot[0] - 7.5, foot[1] - 3, 15, 8, 3, HOOF, True, 2) + "</g>")
    return (f'<path d="{line}" stroke="{OUTLINE}" stroke-width="14.5" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>'
            f'<path d="{line}" stroke="{fill}" stroke-width="9.5" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>'
            f'<path d="{line}" stroke="{OUTLINE}" stroke-width="9.5" stroke-dasharray="3.5 5" '
            f'stroke-dashoffset="-6" fill="none"/>' + hoof)


def torso():
    d = ellipse_d(122, 70, 66, 28)
    stripes = [f"M {fmt(x)} 34 Q {fmt(x + 9)} 70 {fmt(x - 4)} 104" for x in range(70, 188, 13)]
    return striped("run_torso", d, stripes)


def head_and_neck():
    neck = "M 62 50 Q 44 34 34 26 L 50 14 Q 70 30 94 52 L 84 90 Q 66 78 62 50 Z"
    neck_stripes = [f"M {fmt(x)} 0 L {fmt(x + 34)} 110" for x in range(20, 110, 11)]
    head = "M 44 14 Q 54 22 48 34 Q 40 46 22 56 Q 10 62 4 56 Q -1 50 6 42 Q 20 30 30 18 Q 36 10 44 14 Z"
    head_stripes = ["M 34 14 Q 44 22 52 20", "M 28 22 Q 40 28 50 28", "M 22 30 Q 34 36 44 36"]
    neck_clip, neck_art = striped("run_neck", neck, neck_stripes)
    head_clip, head_art = striped("run_head", head, head_stripes, width=4)
    mane = ("M 40 14 Q 44 4 52 4 Q 58 8 62 8 Q 66 16 72 16 Q 78 24 84 26 Q 90 34 96 36 Q 100 44 98 52 "
            "Q 86 44 76 36 Q 64 28 54 20 Q 48 14 40 14 Z")
    mane_art = (svgkit.path(mane, OUTLINE, True, 2)
                + '<path d="M 50 8 L 52 13 M 61 12 L 61 18 M 72 20 L 71 26 M 83 29 L 81 35 M 92 38 L 90 44" '
                  'stroke="#f4efe6" stroke-width="2.2" stroke-linecap="round"/>')
    ears = (svgkit.path("M 44 14 Q 42 2 50 0 Q 54 6 50 16 Z", WHITE, True, 2)
            + '<path d="M 45.5 12 Q 45 4 49.5 2.5 Q 51.5 7 49 13 Z" fill="#f5a9c8"/>')
    muzzle = (f'<path d="{ellipse_d(9, 51, 9, 8)}" {svgkit.paint(MUZZLE, True, 2)}/>'
              + svgkit.circle(5, 48, 1.6, OUTLINE, False)
              + '<path d="M 3 55 Q 9 60 15 56" fill="none" stroke="#fdfbf4" stroke-width="1.4" '
                'stroke-linecap="round"/>')
    eye = (svgkit.circle(30, 28, 5, "#ffffff", True, 1.6) + svgkit.circle(28.5, 28.5, 2.8, OUTLINE, False)
           + svgkit.circle(27.6, 27.4, 1, "#ffffff", False))
    cheek = '<ellipse cx="22" cy="40" rx="4.5" ry="3" fill="#ff9fb8" opacity="0.6"/>'
    return neck_clip + head_clip, neck_art + mane_art + ears + head_art + muzzle + eye + cheek


def tail(phase):
    lift = 4 * math.sin(phase)
    stem = f"M 186 62 Q 198 {fmt(56 + lift)} 206 {fmt(48 + lift)}"
    tuft = (f"M 203 {fmt(46 + lift)} Q 212 {fmt(36 + lift)} 218 {fmt(38 + lift)} Q 219 {fmt(46 + lift)} "
            f"210 {fmt(54 + lift)} Z")
    return (f'<path d="{stem}" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round" fill="none"/>'
            f'<path d="{stem}" stroke="{WHITE}" stroke-width="3.5" stroke-linecap="round" fill="none"/>'
            + svgkit.path(tuft, OUTLINE, True, 2))


def frame_svg(number):
    phase = 2 * math.pi * (number - 1) / FRAMES
    bob = 2.5 * math.sin(2 * phase)

    def stride(offset, hind):
        p = phase + offset
        swing = (34 if not hind else 30) * math.sin(p) + (6 if not hind else -8)
        bend = (50 if not hind else -45) * max(0.0, math.sin(p + math.pi / 2))
        return swing, bend

    head_defs, head_art = head_and_neck()
    torso_defs, torso_art = torso()
    legs_far = leg((92, 80), *stride(0.6, False), FAR_WHITE) + leg((164, 78), *stride(math.pi + 0.6, True), FAR_WHITE)
    legs_near = leg((76, 82), *stride(0, False), WHITE) + leg((150, 82), *stride(math.pi, True), WHITE)
    body = (f'<g transform="translate(0 {fmt(bob)})">'
            + tail(phase) + legs_far + torso_art + legs_near + head_art + "</g>")
    return svgkit.document(SIZE[0], SIZE[1], body, head_defs + torso_defs)


def main(out_dir):
    for n in range(1, FRAMES + 1):
        (Path(out_dir) / f"zebra_r{n}.svg").write_text(frame_svg(n))


if __name__ == "__main__":
    main(sys.argv[1])
