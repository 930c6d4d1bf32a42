"""The K scene's kite and its waving tail: kite, kite_tail1 to kite_tail5.

The kite is a diamond flying tilted, its long spar from the top tip down to the tail's tip at
the lower right. The scene puts the eyes (a sprite of their own, kite_eyes) at (0.295 w - 0.2,
0.75 h) from the bottom left and hangs the tail by its top left corner at (0.8 w, 0.15 h), so the
diamond's upper panel holds the face and its lower tip is where the tail starts. The physics box
is the whole picture and the string is tied to its centre, which lies on the long spar.

The tail frames share one size and one root in their top left corner: a ribbon with four bows
that sways more the further it is from the kite, a fifth of a wave further on in each frame.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

KITE = (110, 130)
TAIL = (40, 100)

# The diamond, in the kite picture (y down).
TOP = (18, 5)
BOTTOM = (88, 110.5)           # (0.8 w, 0.15 h from the bottom): the tail's root
SPAR = (BOTTOM[0] - TOP[0], BOTTOM[1] - TOP[1])
SPAR_LENGTH = math.hypot(*SPAR)
ALONG = (SPAR[0] / SPAR_LENGTH, SPAR[1] / SPAR_LENGTH)
ACROSS = (ALONG[1], -ALONG[0])  # towards the upper right
CROSS_AT = 0.3                  # the cross spar, as a fraction of the long one
HALF_WIDTH = 42
EYES = (KITE[0] * 5.9 / 20 - 0.2, KITE[1] - KITE[1] * 15 / 20)

UPPER = PALETTE["red"]
LOWER = PALETTE["yellow"]
SPARS = "#8a5a32"
BOWS = [PALETTE["blue"], PALETTE["pink"], PALETTE["green"], PALETTE["orange"]]


def point_on_spar(t, across=0.0):
    return (TOP[0] + SPAR[0] * t + ACROSS[0] * across, TOP[1] + SPAR[1] * t + ACROSS[1] * across)


def pts(*points):
    return " ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def kite_svg():
    cross = point_on_spar(CROSS_AT)
    left = point_on_spar(CROSS_AT, -HALF_WIDTH)
    right = point_on_spar(CROSS_AT, HALF_WIDTH)
    outline = f"M {pts(TOP, right, BOTTOM, left)} Z"
    defs = (svgkit.gloss_gradient("upper", UPPER) + svgkit.gloss_gradient("lower", LOWER)
            + f'<clipPath id="shape"><path d="{outline}"/></clipPath>')
    # Four panels in two colours, crossing at the spars.
    panels = (f'<path d="M {pts(TOP, right, cross)} Z" fill="url(#upper)"/>'
              f'<path d="M {pts(TOP, left, cross)} Z" fill="url(#lower)"/>'
              f'<path d="M {pts(left, BOTTOM, cross)} Z" fill="url(#upper)"/>'
              f'<path d="M {pts(right, BOTTOM, cross)} Z" fill="url(#lower)"/>')
    spars = (f'<path d="M {pts(TOP, BOTTOM)} M {pts(left, right)}" stroke="{SPARS}" stroke-width="2.2" '
             f'stroke-linecap="round" opacity="0.8"/>')
    # The face's mouth and cheeks under the eyes, along the long spar.
    mouth_at = (EYES[0] + ALONG[0] * 15, EYES[1] + ALONG[1] * 15)
    tilt = math.degrees(math.atan2(ACROSS[1], ACROSS[0]))
    mouth = (f'<path d="M -7 0 Q 0 7 7 0" transform="translate({fmt(mouth_at[0])} {fmt(mouth_at[1])}) '
             f'rotate({fmt(tilt)})" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>')
    cheeks = "".join(
        f'<ellipse cx="{fmt(mouth_at[0] + ACROSS[0] * s - ALONG[0] * 3)}" '
        f'cy="{fmt(mouth_at[1] + ACROSS[1] * s - ALONG[1] * 3)}" rx="4" ry="2.6" fill="{PALETTE["pink"]}" '
        f'opacity="0.55" transform="rotate({fmt(tilt)} {fmt(mouth_at[0] + ACROSS[0] * s - ALONG[0] * 3)} '
        f'{fmt(mouth_at[1] + ACROSS[1] * s - ALONG[1] * 3)})"/>' for s in (-14, 14))
    shine = svgkit.highlight(*point_on_spar(0.16, 10), 10, 4, 0.4)
    body = (f'<g clip-path="url(#shape)">{panels}</g>' + spars
            + f'<path d="{outline}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(svgkit.OUTLINE_WIDTH)}" '
              f'stroke-linejoin="round"/>'
            + shine + cheeks + mouth
            + svgkit.circle(BOTTOM[0], BOTTOM[1] - 1, 2.2, SPARS, True, 1.2))
    return svgkit.document(KITE[0], KITE[1], body, defs)


def tail_point(y, phase):
    """Where the ribbon is at depth y: fixed at the root, swaying more further down."""
    reach = y / (TAIL[1] - 4)
    return 2 + reach * (24 + 8 * math.sin(2 * math.pi * (y / 48) - phase)), 2 + y


def bow(x, y, colour, angle):
    wing = "M 0 0 L -5.5 -3.4 L -5.5 3.4 Z M 0 0 L 5.5 -3.4 L 5.5 3.4 Z"
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})">'
            f'<path d="{wing}" {svgkit.paint(colour, True, 1.4)}/>'
            f'{svgkit.circle(0, 0, 2, svgkit.darker(colour, 0.2), True, 1.2)}</g>')


def tail_svg(frame):
    phase = frame * 2 * math.pi / 5
    points = [tail_point(y, phase) for y in range(0, TAIL[1] - 5, 2)]
    ribbon = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    parts = [f'<path d="{ribbon}" fill="none" stroke="{OUTLINE}" stroke-width="3.6" stroke-linecap="round" '
             f'stroke-linejoin="round"/>',
             f'<path d="{ribbon}" fill="none" stroke="{svgkit.lighter(PALETTE["purple"], 0.2)}" '
             f'stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>']
    for k, depth in enumerate((22, 44, 66, 88)):
        x, y = tail_point(depth, phase)
        x2, _ = tail_point(depth + 2, phase)
        parts.append(bow(x, y, BOWS[k], math.degrees(math.atan2(2, x2 - x)) - 90))
    return svgkit.document(TAIL[0], TAIL[1], "".join(parts))


def main(out_dir):
    out = Path(out_dir)
    (out / "kite.svg").write_text(kite_svg())
    for frame in range(1, 6):
        (out / f"kite_tail{frame}.svg").write_text(tail_svg(frame - 1))


if __name__ == "__main__":
    main(sys.argv[1])
