"""The launcher icon: a letter A blooming in the middle of a flower, on the home screen's night sky.

Drawn on a 64-point square; tools/build_icons.py renders it at each size the desktop's icon
theme asks for and installs the SVG itself as the scalable one. Shapes stay big and outlines
thick so that the 16-pixel icon still reads as a flower.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SIZE = 64
CENTRE = SIZE / 2
OUTLINE = 2.2
PETAL_COLOURS = ["red", "orange", "yellow", "lime", "sky", "purple"]


def tile():
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{PALETTE["night"]}"/>'
           f'<stop offset="1" stop-color="{PALETTE["blue"]}"/></linearGradient>')
    return svgkit.rounded_rect(2, 2, SIZE - 4, SIZE - 4, 12, "url(#sky)", True, OUTLINE), sky


def petals():
    parts = []
    for k, colour in enumerate(PETAL_COLOURS):
        a = 2 * math.pi * k / len(PETAL_COLOURS) - math.pi / 2
        px, py = CENTRE + 16 * math.cos(a), CENTRE + 16 * math.sin(a)
        parts.append(f'<ellipse cx="{fmt(px)}" cy="{fmt(py)}" rx="10" ry="8" '
                     f'transform="rotate({fmt(math.degrees(a))} {fmt(px)} {fmt(py)})" '
                     f'{svgkit.paint(PALETTE[colour], True, OUTLINE)}/>')
    return "".join(parts)


def letter_a():
    """A sturdy capital A as one outlined shape with its counter cut out."""
    c = CENTRE
    outer = f"M {fmt(c - 9)} {fmt(c + 9)} L {fmt(c - 2.5)} {fmt(c - 10)} L {fmt(c + 2.5)} {fmt(c - 10)} " \
            f"L {fmt(c + 9)} {fmt(c + 9)} L {fmt(c + 4.5)} {fmt(c + 9)} L {fmt(c + 3.3)} {fmt(c + 5)} " \
            f"L {fmt(c - 3.3)} {fmt(c + 5)} L {fmt(c - 4.5)} {fmt(c + 9)} Z"
    counter = f"M {fmt(c - 2.1)} {fmt(c + 1.2)} L {fmt(c + 2.1)} {fmt(c + 1.2)} L {fmt(c)} {fmt(c - 5)} Z"
    return (f'<path d="{outer} {counter}" fill-rule="evenodd" '
            f'{svgkit.paint(PALETTE["white"], True, 1.4)}/>')


def icon_svg():
    background, sky = tile()
    centre = svgkit.gloss_gradient("heart", PALETTE["pink"])
    body = (background + petals() + svgkit.circle(CENTRE, CENTRE, 13, "url(#heart)", True, OUTLINE)
            + svgkit.highlight(CENTRE - 4, CENTRE - 7, 6, 2.6, 0.4) + letter_a())
    return svgkit.document(SIZE, SIZE, body, sky + centre)


def main(out_dir):
    Path(out_dir, "letterbloom.svg").write_text(icon_svg())


if __name__ == "__main__":
    main(sys.argv[1])
