"""The Y scene's yacht, in loose pictures: the hull with its cabin (yatch1), the jib (yatch2),
the mainsail on its mast (yatch3), and the whole boat at once (yatch), whose height alone the
scene reads to size the boat's box.

The bow points right. The hull's top edge is the line the boat hangs from and the middle of its
box; the sails stand on it where the scene pins them: the mainsail's foot at 0.8 of its width
(the mast) at (width / 2.11, 0.7 height) of the hull, the jib's at 0.2 of its width at
(width / 1.7, height / 1.05). The sails swing by a slant, so each stands in its picture from
its bottom edge. The composite stacks them the same way and is exactly as tall as the mainsail
rises above the hull's bottom.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

HULL = (150, 46)
JIB = (60, 120)
MAINSAIL = (80, 160)
MAST_X = 0.8 * MAINSAIL[0]      # in the mainsail's picture
BOOM_UP = 16                    # the boom's height above the mainsail's foot
HULL_RED = "#e8443a"
SAIL = "#fffaf0"
MAST = "#8a5a32"


def hull_body():
    width, height = HULL
    deck = 15
    # Stern at the left, a raked bow at the right; the keel curves under the middle.
    shell = (f"M 3 {deck - 1} Q 70 {deck + 3} 147 3 Q 138 26 112 40 Q 80 {height - 2} 34 {height - 3} "
             f"Q 12 {height - 6} 6 28 Z")
    stripe = f"M 8 27 Q 70 33 132 22"
    cabin = svgkit.rounded_rect(24, 4, 40, deck - 2, 5, PALETTE["cream"])
    windows = "".join(svgkit.circle(x, 10, 2.6, PALETTE["sky"], width=1.6) for x in (34, 44, 54))
    portholes = "".join(svgkit.circle(x, 35, 2.2, PALETTE["cream"], width=1.4) for x in (48, 68, 88))
    rail = (f'<path d="M 5 {deck - 2} Q 70 {deck + 2} 145 3" fill="none" stroke="{svgkit.OUTLINE}" '
            f'stroke-width="1.4" opacity="0.7"/>')
    return (cabin + windows
            + f'<path d="{shell}" {svgkit.paint(HULL_RED)}/>'
            + f'<path d="{stripe}" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>'
            + portholes + rail
            + svgkit.highlight(100, 18, 22, 3.5, 0.3))


def jib_body():
    width, height = JIB
    foot = height - 3
    sail = f"M 7 6 Q 34 52 56 {foot} L 9 {foot} Q 14 60 7 6 Z"
    seams = "".join(f'<path d="M {fmt(9 + k * 2)} {fmt(foot - 26 * k)} L {fmt(56 - k * 12)} {fmt(foot - 26 * k - 2)}" '
                    f'stroke="#e3d8c4" stroke-width="1.2"/>' for k in (1, 2, 3))
    return (f'<path d="{sail}" {svgkit.paint(SAIL)}/>' + seams
            + f'<path d="M 14 {foot - 4} L 50 {foot - 4}" stroke="{PALETTE["sky"]}" stroke-width="4" '
              f'stroke-linecap="round"/>')


def mainsail_body():
    width, height = MAINSAIL
    boom = height - BOOM_UP
    head, tack = 8, boom - 3
    sail = f"M {fmt(MAST_X - 2)} {head} Q 8 {fmt(head + 80)} 6 {fmt(tack)} L {fmt(MAST_X - 2)} {fmt(tack)} Z"
    stripes = "".join(f'<path d="M {fmt(MAST_X - 2)} {fmt(tack - 18 - 14 * k)} L {fmt(10 + k * 12)} {fmt(tack - 14 * k - 4)}" '
                      f'stroke="{colour}" stroke-width="6" opacity="0.95"/>'
                      for k, colour in enumerate((PALETTE["red"], PALETTE["yellow"])))
    pennant = (f'<path d="M {fmt(MAST_X + 1)} 3 L {fmt(width - 2)} 8 L {fmt(MAST_X + 1)} 13 Z" '
               f'{svgkit.paint(PALETTE["yellow"], True, 1.6)}/>')
    mast = (f'<path d="M {fmt(MAST_X)} 2 L {fmt(MAST_X)} {height}" stroke="{svgkit.OUTLINE}" stroke-width="5.5" '
            f'stroke-linecap="round"/>'
            f'<path d="M {fmt(MAST_X)} 2 L {fmt(MAST_X)} {height}" stroke="{MAST}" stroke-width="2.6" stroke-linecap="round"/>')
    boom_line = svgkit.rounded_rect(3, boom - 2, MAST_X, 4.5, 2.2, MAST, width=1.6)
    clip = f'<clipPath id="mainsail"><path d="{sail}"/></clipPath>'
    return (pennant + mast
            + f'<path d="{sail}" {svgkit.paint(SAIL)}/>'
            + f'<g clip-path="url(#mainsail)">{stripes}</g>'
            + f'<path d="{sail}" fill="none" stroke="{svgkit.OUTLINE}" stroke-width="{svgkit.OUTLINE_WIDTH}" '
              f'stroke-linejoin="round"/>'
            + boom_line), clip


def placed(body, size, anchor_x, at, hull_height, total_height):
    """A sail's picture moved to where the scene pins it on the hull, in the composite's frame."""
    x = at[0] - anchor_x * size[0]
    y = total_height - at[1] - size[1]
    return f'<g transform="translate({fmt(x)} {fmt(y)})">{body}</g>'


def composite():
    width, height = HULL
    total = 192
    mainsail, clip = mainsail_body()
    hull = f'<g transform="translate(0 {total - height})">{hull_body()}</g>'
    return svgkit.document(width, total,
                           hull
                           + placed(mainsail, MAINSAIL, 0.8, (width / 2.11, 0.7 * height), height, total)
                           + placed(jib_body(), JIB, 0.2, (width / 1.7, height / 1.05), height, total),
                           clip)


def main(out_dir):
    out = Path(out_dir)
    mainsail, clip = mainsail_body()
    (out / "yatch1.svg").write_text(svgkit.document(*HULL, hull_body()))
    (out / "yatch2.svg").write_text(svgkit.document(*JIB, jib_body()))
    (out / "yatch3.svg").write_text(svgkit.document(*MAINSAIL, mainsail, clip))
    (out / "yatch.svg").write_text(composite())


if __name__ == "__main__":
    main(sys.argv[1])
