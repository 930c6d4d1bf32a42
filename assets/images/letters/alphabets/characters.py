"""The 26 big letters, character_A ... character_Z: one bright colour each, dark outline.

Every letter shares one canvas so the scenes' layout formulas see the same size; X gets a
square one. Taps count on the whole image, so each glyph is scaled to touch the canvas.
The small letters (lower_a ... lower_z) and the pairs (pair_a, "Aa", ...) are drawn on their
capital's canvas in its colour, so a scene shows either in the capital's place unchanged.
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


def letter_svg(letter, box, fill, canvas_of=None):
    width, height = SQUARE_LETTERS.get(canvas_of or letter, CANVAS)
    x0, y0, x1, y1 = box
    room_w, room_h = width - 2 * OUTLINE, height - 2 * OUTLINE
    scale = min(room_w / (x1 - x0), room_h / (y1 - y0))
    sx = min(room_w / (x1 - x0), scale * MAX_STRETCH)
    sy = min(room_h / (y1 - y0), scale * MAX_STRETCH)
    # Centre the ink, not the font's advance box.
    tx = width / 2 - sx * (x0 + x1) / 2
    ty = height / 2 - sy * (y0 + y1) / 2
    stroke = 2 * OUTLINE / ((sx + sy) / 2)  # half the stroke hides under the fill
    f = svgkit.fmt
    defs = svgkit.gloss_gradient("fill", fill)
    glyph = (f'<text transform="translate({f(tx)} {f(ty)}) scale({f(sx)} {f(sy)})" '
             f'font-family="Andika" font-weight="bold" font-size="{f(textfit.FONT_SIZE)}" '
             f'paint-order="stroke" stroke="{svgkit.OUTLINE}" stroke-width="{f(stroke)}" '
             f'stroke-linejoin="round" fill="url(#fill)">{letter}</text>')
    return svgkit.document(width, height, glyph, defs)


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
        out.joinpath(f"lower_{small}.svg").write_text(letter_svg(small, boxes[count + index], fill, letter))
        out.joinpath(f"pair_{small}.svg").write_text(
            letter_svg(pairs[index], boxes[2 * count + index], fill, letter))


if __name__ == "__main__":
    main(sys.argv[1])
