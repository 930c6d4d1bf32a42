"""The 26 big letters, character_A ... character_Z: one bright colour each, dark outline.

Every letter shares one canvas so the scenes' layout formulas see the same size; X gets a
square one. Taps count on the whole image, so each glyph is scaled to touch the canvas.
The small letters (lower_a ... lower_z) and the pairs (pair_a, "Aa", ...) are drawn on their
capital's canvas in its colour, so a scene shows either in the capital's place unchanged; a small
letter keeps its size beside the capital, so that "x" never looks like "X".
"""
import sys
from pathlib import Path

from lbassets import svgkit, textfit

CANVAS = (120, 150)
SQUARE_LETTERS = {"X": (150, 150)}
OUTLINE = 3.0  # pt visible around the glyph: big letters carry a bolder line than small shapes
# A glyph may be stretched or squeezed this much to fill the canvas; more distorts the font.
MAX_STRETCH = 1.15
LETTERS = [chr(ord("A") + i) for i in range(26)]


def colour(index):
    # Stepping the hue by 7/26 of a turn keeps neighbouring letters far apart on the wheel.
    hue = (index * 7 % 26) * 360 / 26 + 5
    lightness = 0.52 if 40 < hue % 360 < 200 else 0.58  # yellows and greens read darker
    return svgkit.hsl(hue, 0.88, lightness)


def _fit(box, width, height):
    """(sx, sy, tx, ty) that stretch the ink to touch the canvas, centred."""
    x0, y0, x1, y1 = box
    room_w, room_h = width - 2 * OUTLINE, height - 2 * OUTLINE
    scale = min(room_w / (x1 - x0), room_h / (y1 - y0))
    sx = min(room_w / (x1 - x0), scale * MAX_STRETCH)
    sy = min(room_h / (y1 - y0), scale * MAX_STRETCH)
    # Centre the ink, not the font's advance box.
    return sx, sy, width / 2 - sx * (x0 + x1) / 2, height / 2 - sy * (y0 + y1) / 2


def _glyph_svg(text, width, height, fit, fill):
    sx, sy, tx, ty = fit
    stroke = 2 * OUTLINE / ((sx + sy) / 2)  # half the stroke hides under the fill
    f = svgkit.fmt
    defs = svgkit.gloss_gradient("fill", fill)
    glyph = (f'<text transform="translate({f(tx)} {f(ty)}) scale({f(sx)} {f(sy)})" '
             f'font-family="Andika" font-weight="bold" font-size="{f(textfit.FONT_SIZE)}" '
             f'paint-order="stroke" stroke="{svgkit.OUTLINE}" stroke-width="{f(stroke)}" '
             f'stroke-linejoin="round" fill="url(#fill)">{text}</text>')
    return svgkit.document(width, height, glyph, defs)


def letter_svg(letter, box, fill, canvas_of=None):
    """A glyph, or a string such as "Bb", stretched to touch its letter's canvas."""
    width, height = SQUARE_LETTERS.get(canvas_of or letter, CANVAS)
    return _glyph_svg(letter, width, height, _fit(box, width, height), fill)


def small_svg(small, box, capital_box, fill, capital):
    """A small letter as big as the font makes it beside its capital, on the capital's line:
    an "x" is shorter than an "X", an "h" about as tall. Raised or shrunk only as far as it
    must be to stay whole on the canvas (a "g" hangs below the line)."""
    width, height = SQUARE_LETTERS.get(capital, CANVAS)
    sx, sy, _tx, ty = _fit(capital_box, width, height)
    x0, y0, x1, y1 = box
    room_w, room_h = width - 2 * OUTLINE, height - 2 * OUTLINE
    shrink = min(1.0, room_w / (sx * (x1 - x0)), room_h / (sy * (y1 - y0)))
    sx, sy = sx * shrink, sy * shrink
    ty = min(ty, height - OUTLINE - sy * y1)  # the bottom of a descender on the canvas
    ty = max(ty, OUTLINE - sy * y0)           # and the top of a tall letter
    return _glyph_svg(small, width, height, (sx, sy, width / 2 - sx * (x0 + x1) / 2, ty), fill)


def main(out_dir):
    smalls = [letter.lower() for letter in LETTERS]
    pairs = [letter + letter.lower() for letter in LETTERS]
    boxes = textfit.ink_boxes(LETTERS + smalls + pairs)
    count = len(LETTERS)
    out = Path(out_dir)
    for index, letter in enumerate(LETTERS):
        fill = colour(index)
        small = smalls[index]
        out.joinpath(f"character_{letter}.svg").write_text(letter_svg(letter, boxes[index], fill))
        out.joinpath(f"lower_{small}.svg").write_text(
            small_svg(small, boxes[count + index], boxes[index], fill, letter))
        out.joinpath(f"pair_{small}.svg").write_text(
            letter_svg(pairs[index], boxes[2 * count + index], fill, letter))


if __name__ == "__main__":
    main(sys.argv[1])
