"""The V scene's pictures: the violin lying on its side and its bow.

violin (200 x 80) lies horizontally, its chin end at the left and the scroll at the right. Its box
is the stroke trigger and its size the bowing region (three widths by one height), so the body's
bouts reach the top and bottom edges and the scroll the right edge.

stick (220 x 16) is the bow, frog at the left, tip at the right, with the hair running under the
stick. Its box starts a stroke too, so the art fills it end to end.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

VIOLIN = (200, 80)
BOW = (220, 16)

SPRUCE = "#e8893a"
MAPLE = "#b9581f"
EBONY = "#3b2b33"
BRIDGE = "#f3d59a"
STRING = "#f4f1ea"
BOW_WOOD = "#8a4b24"
HAIR = "#fff3d6"
SILVER = "#d9dde6"


def body_outline():
    """The figure-eight body, lower bout at the left, in the violin's own points (y down)."""
    top = ("M 3 40 C 3 12 18 3 38 3 C 54 3 60 15 70 17 C 80 19 86 9 104 9 C 122 9 132 22 132 40")
    bottom = ("C 132 58 122 71 104 71 C 86 71 80 61 70 63 C 60 65 54 77 38 77 C 18 77 3 68 3 40 Z")
    return f"{top} {bottom}"


def f_hole(x, y, flip):
    s = -1 if flip else 1
    d = (f"M {fmt(x - 9)} {fmt(y + s * 3)} C {fmt(x - 4)} {fmt(y - s * 4)} {fmt(x + 4)} {fmt(y + s * 4)} "
         f"{fmt(x + 9)} {fmt(y - s * 3)}")
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>'
            + svgkit.circle(x - 9, y + s * 3, 1.6, OUTLINE, outline=False)
            + svgkit.circle(x + 9, y - s * 3, 1.6, OUTLINE, outline=False))


def violin_svg():
    width, height = VIOLIN
    defs = svgkit.gloss_gradient("wood", SPRUCE)
    parts = [
        # Neck, pegbox and scroll under the body's end.
        svgkit.rounded_rect(128, 34, 50, 12, 3, MAPLE, True, 2.2),
        svgkit.rounded_rect(170, 31, 16, 18, 4, MAPLE, True, 2.2),
        svgkit.circle(190, 40, 7.5, MAPLE, True, 2.2),
        f'<path d="M 190 36 a 3.6 3.6 0 1 1 -3.4 4.6" fill="none" stroke="{OUTLINE}" stroke-width="1.6" '
        f'stroke-linecap="round"/>',
    ]
    for x, up in ((174, True), (181, False), (177, False), (184, True)):
        y = 24 if up else 49
        parts.append(svgkit.rounded_rect(x - 2.5, y, 5, 7, 2.5, EBONY, True, 1.6))
    parts += [
        svgkit.path(body_outline(), "url(#wood)", True, 2.8),
        svgkit.highlight(36, 18, 20, 7, 0.3),
        svgkit.highlight(104, 20, 14, 5, 0.25),
        # Fingerboard over the body towards the neck.
        svgkit.path("M 76 35 L 176 36.5 L 176 43.5 L 76 45 Z", EBONY, True, 2),
        # Chin rest and tailpiece.
        f'<ellipse cx="15" cy="55" rx="9" ry="11" {svgkit.paint(EBONY, True, 2)}/>',
        svgkit.path("M 12 35 L 42 37 L 42 43 L 12 45 Z", EBONY, True, 2),
        f_hole(60, 22, False),
        f_hole(60, 58, True),
    ]
    for k, y in enumerate((37.2, 39.1, 40.9, 42.8)):
        parts.append(f'<path d="M 39 {fmt(y)} L 178 {fmt(y + (40 - y) * 0.15)}" stroke="{STRING}" '
                     f'stroke-width="{fmt(0.9 - k * 0.1)}"/>')
    # The bridge stands across the strings between the f-holes.
    parts.append(svgkit.rounded_rect(57, 30, 6, 20, 2, BRIDGE, True, 1.8))
    return svgkit.document(width, height, "".join(parts), defs)


def stick_svg():
    width, height = BOW
    parts = [
        # The hair, straight from the frog to the tip.
        f'<path d="M 22 11.5 L 211 8" stroke="{OUTLINE}" stroke-width="3.6" stroke-linecap="round"/>',
        f'<path d="M 22 11.5 L 211 8" stroke="{HAIR}" stroke-width="1.8" stroke-linecap="round"/>',
        # The stick, bending towards the hair in the middle.
        f'<path d="M 6 6 Q 110 10.5 214 3.5" fill="none" stroke="{OUTLINE}" stroke-width="5" '
        f'stroke-linecap="round"/>',
        f'<path d="M 6 6 Q 110 10.5 214 3.5" fill="none" stroke="{BOW_WOOD}" stroke-width="2.6" '
        f'stroke-linecap="round"/>',
        # The tip's little head, and the frog with its pearl eye and silver ferrule.
        svgkit.path("M 206 2 L 217.5 1.5 L 216 10 L 209 9.5 Z", HAIR, True, 1.6),
        svgkit.rounded_rect(12, 5, 18, 10, 2.5, EBONY, True, 1.8),
        svgkit.rounded_rect(27, 6.5, 4, 7.5, 1, SILVER, True, 1.2),
        svgkit.circle(19, 10, 2.2, "#ffffff", True, 1),
        svgkit.rounded_rect(1.5, 3.5, 7, 5, 1.5, SILVER, True, 1.2),
    ]
    return svgkit.document(width, height, "".join(parts))


def main(out_dir):
    out = Path(out_dir)
    (out / "violin.svg").write_text(violin_svg())
    (out / "stick.svg").write_text(stick_svg())


if __name__ == "__main__":
    main(sys.argv[1])
