"""The W scene's whale, all 22 frames of one sheet: a friendly blue whale facing left.

wbody1-4 are the body, 200 x 100 points: the big round head at the left with the blowhole on
top near the front, the back sloping down to the tail stock at the right edge, a third of the
way up, where the tail picture overlaps it. 1 is at rest, 2-4 a wriggle that squashes the body
and widens the grin. The eye, fin, tail and spout are pictures of their own laid on the body at
fixed fractions of its size, so the body leaves those places plain:
- weye1-4 (16 x 16): open, half shut, shut, squeezed shut;
- wfin (40 x 30): the flipper, hanging from its top near the left;
- wtail1-5 (40 x 50): the tail stock from the left middle, curling up into the flukes, which
  flap from down to up across the frames;
- wbase and w2-8 (50 x 40): the spout; wbase is the blowhole's faint mark, w2-w8 a water jet
  rising from the bottom of the picture, 15 points from its left, to a fountain at the top.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

BODY = (200, 100)
EYE = (16, 16)
FIN = (40, 30)
TAIL = (40, 50)
SPOUT = (50, 40)
SKIN = "#4a8cf0"
BELLY = "#cfe9ff"
WATER = "#bfe8ff"
JET_X = 15            # the jet's foot in the spout picture, over the blowhole


def body_svg(frame):
    wriggle = [0, 0.5, 1.0, 0.5][frame - 1]
    sx, sy = 1 + 0.025 * wriggle, 1 - 0.06 * wriggle
    outline = ("M 198 60 C 165 44 118 2 52 3 C 20 4 4 28 4 55 C 4 80 30 95 82 96 "
               "C 130 97 172 88 198 76 Z")
    belly = ("M 7 66 C 20 86 50 93 86 93 C 128 93 166 86 196 74 L 196 70 "
             "C 160 78 120 80 86 78 C 50 77 22 72 7 66 Z")
    grooves = "".join(f'<path d="M {fmt(30 + k * 16)} {fmt(82 + k * 0.4)} q 8 2 16 0" fill="none" '
                      f'stroke="{svgkit.darker(BELLY, 0.18)}" stroke-width="1.3" stroke-linecap="round"/>'
                      for k in range(6))
    grin = 10 + 6 * wriggle
    mouth = (f'<path d="M 8 62 Q {fmt(24 + grin)} {fmt(72 + 2 * wriggle)} {fmt(40 + grin)} 64" fill="none" '
             f'stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    spots = "".join(svgkit.circle(x, y, r, svgkit.lighter(SKIN, 0.25), outline=False)
                    for x, y, r in ((120, 30, 3.2), (134, 38, 2.2), (108, 22, 2), (150, 48, 2.6)))
    parts = [
        f'<g transform="translate(100 96) scale({fmt(sx)} {fmt(sy)}) translate(-100 -96)">',
        f'<path d="{outline}" {svgkit.paint("url(#skin)")}/>',
        f'<path d="{belly}" fill="{BELLY}"/>', grooves,
        f'<path d="{outline}" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>',
        svgkit.highlight(60, 16, 26, 6, 0.35), spots,
        f'<ellipse cx="35" cy="7" rx="4.5" ry="1.8" fill="{svgkit.darker(SKIN, 0.4)}"/>',
        mouth, svgkit.circle(47, 68, 4.5, "#ff9fc0", outline=False),
        "</g>",
    ]
    return svgkit.document(*BODY, "".join(parts), svgkit.gloss_gradient("skin", SKIN))


def eye_svg(frame):
    cx, cy = 8, 8
    if frame == 1:
        body = (svgkit.circle(cx, cy, 6, "#ffffff", True, 1.6)
                + svgkit.circle(cx - 1.2, cy + 0.5, 3.4, OUTLINE, outline=False)
                + svgkit.circle(cx - 2.2, cy - 0.8, 1.2, "#ffffff", outline=False))
    elif frame == 2:
        body = (f'<path d="M {fmt(cx - 6)} {fmt(cy)} A 6 6 0 0 0 {fmt(cx + 6)} {fmt(cy)} Z" '
                f'{svgkit.paint("#ffffff", True, 1.6)}/>'
                + f'<path d="M {fmt(cx - 4.2)} {fmt(cy + 0.4)} A 3.4 3.4 0 0 0 {fmt(cx + 1.6)} {fmt(cy + 0.4)} Z" '
                  f'fill="{OUTLINE}"/>'
                + f'<path d="M {fmt(cx - 6.5)} {fmt(cy)} L {fmt(cx + 6.5)} {fmt(cy)}" stroke="{OUTLINE}" '
                  f'stroke-width="2" stroke-linecap="round"/>')
    elif frame == 3:
        body = (f'<path d="M {fmt(cx - 6)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 5)} {fmt(cx + 6)} {fmt(cy)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    else:
        body = (f'<path d="M {fmt(cx + 5)} {fmt(cy - 5)} L {fmt(cx - 4)} {fmt(cy)} L {fmt(cx + 5)} {fmt(cy + 5)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2.4" stroke-linecap="round" '
                f'stroke-linejoin="round"/>')
    return svgkit.document(*EYE, body)


def fin_svg():
    shape = "M 6 3 C 16 1 30 10 36 24 C 37 28 32 29 28 27 C 18 22 8 14 5 6 Z"
    return svgkit.document(*FIN, f'<path d="{shape}" {svgkit.paint(svgkit.darker(SKIN, 0.12), True, 2.2)}/>'
                           + svgkit.highlight(14, 7, 5, 2, 0.3))


def tail_svg(frame):
    lift = -18 + 9 * (frame - 1)         # the flukes, degrees about the stock's root
    stock = "M 0 17 C 8 17 14 16 20 14 L 22 24 C 14 28 8 31 0 33 Z"
    flukes = ("M 20 20 C 22 12 24 6 22 2 C 28 4 33 8 36 6 C 37 12 33 18 27 22 "
              "C 32 24 37 27 38 32 C 32 30 26 30 22 27 Z")
    parts = [
        f'<path d="{stock}" {svgkit.paint("url(#tail)", True, 2.2)}/>',
        f'<g transform="rotate({fmt(lift)} 18 24) translate(18 27) scale(1.15) translate(-18 -22)">'
        f'<path d="{flukes}" {svgkit.paint("url(#tail)", True, 2.2)}/>'
        + svgkit.highlight(27, 8, 3, 1.5, 0.3) + "</g>",
    ]
    return svgkit.document(*TAIL, "".join(parts), svgkit.gloss_gradient("tail", SKIN))


def spout_svg(frame):
    width, height = SPOUT
    foot = height
    if frame == 1:   # wbase: only the blowhole's breath
        return svgkit.document(width, height, f'<ellipse cx="{JET_X}" cy="{fmt(foot - 1.2)}" rx="3" ry="1" '
                                              f'fill="{WATER}" opacity="0.8"/>')
    t = (frame - 1) / 7                  # w2 .. w8: 1/7 .. 1
    top = foot - (height - 6) * t
    jet = (f'M {fmt(JET_X - 4.5)} {fmt(foot)} C {fmt(JET_X - 5.5)} {fmt((foot + top) / 2)} {fmt(JET_X - 7)} {fmt(top + 4)} '
           f'{fmt(JET_X - 3)} {fmt(top)} L {fmt(JET_X + 3)} {fmt(top)} '
           f'C {fmt(JET_X + 7)} {fmt(top + 4)} {fmt(JET_X + 5.5)} {fmt((foot + top) / 2)} {fmt(JET_X + 4.5)} {fmt(foot)} Z')
    parts = [f'<path d="{jet}" {svgkit.paint(WATER, True, 1.8)}/>']
    spread = max(0.0, (t - 0.4) / 0.6)    # the fountain opens once the jet is high
    if spread > 0:
        for side in (-1, 1):
            reach = 6 + 22 * spread if side > 0 else 6 + 10 * spread
            arc = (f'M {fmt(JET_X)} {fmt(top + 1)} Q {fmt(JET_X + side * reach * 0.6)} {fmt(top - 4)} '
                   f'{fmt(JET_X + side * reach)} {fmt(top + 6 + 10 * spread)}')
            parts.append(f'<path d="{arc}" fill="none" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"/>'
                         f'<path d="{arc}" fill="none" stroke="{WATER}" stroke-width="4.4" stroke-linecap="round"/>')
        for k in range(4):
            a = math.radians(-150 + k * 40)
            r = 8 + 10 * spread
            parts.append(svgkit.circle(JET_X + 6 + r * math.cos(a) * 1.2, top + 10 + r * math.sin(a) * 0.6 + 6,
                                       1.6, WATER, True, 1.2))
    parts.append(svgkit.highlight(JET_X - 1, (foot + top) / 2, 1, max(1.0, (foot - top) / 4), 0.6))
    return svgkit.document(width, height, "".join(parts))


def main(out_dir):
    out = Path(out_dir)
    for frame in range(1, 5):
        (out / f"wbody{frame}.svg").write_text(body_svg(frame))
        (out / f"weye{frame}.svg").write_text(eye_svg(frame))
    for frame in range(1, 6):
        (out / f"wtail{frame}.svg").write_text(tail_svg(frame))
    (out / "wfin.svg").write_text(fin_svg())
    (out / "wbase.svg").write_text(spout_svg(1))
    for frame in range(2, 9):
        (out / f"w{frame}.svg").write_text(spout_svg(frame))


if __name__ == "__main__":
    main(sys.argv[1])
