"""The home screen's picture (homebg) and the picker's (homebg2, also behind the grown-ups pages).

The home play button is an invisible image, so homebg paints it: a flower with a play sign,
filling the button's 120 x 120 box at the centre. White labels sit in homebg's top corners and
across homebg2's middle, so those stay dark and plain. Anything that matters keeps inside the
part every screen shape shows (x 27-453 at 4:3, y 25-295 at 16:9).
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit, textfit
from lbassets.svgkit import PALETTE, fmt

SIZE = (480, 320)
CENTRE = (240, 160)
PLAY_BOX = 120
TITLE = "Letterbloom"
TITLE_COLOURS = ["red", "orange", "yellow", "lime", "green", "teal", "sky", "blue", "purple", "pink"]
TITLE_CAP_HEIGHT = 34
TITLE_GAP = 1.5
TITLE_BASELINE = 84
TITLE_OUTLINE = 2.8


def lettering(text, boxes, left, baseline, cap_height, gap, colours):
    """Each glyph on its own, placed by its ink, with a little bounce along the baseline.

    Returns the SVG and the width of the row.
    """
    scale = cap_height / (-min(y0 for _, y0, _, _ in boxes))
    glyphs, cursor = [], left
    for i, (char, (x0, _, x1, _)) in enumerate(zip(text, boxes)):
        colour = PALETTE[colours[i % len(colours)]]
        lift = 2.5 * math.sin(i * 1.7)
        glyphs.append(f'<text x="{fmt(cursor - x0 * scale)}" y="{fmt(baseline - lift)}" '
                      f'font-family="Andika" font-weight="bold" '
                      f'font-size="{fmt(textfit.FONT_SIZE * scale)}" fill="{colour}" '
                      f'paint-order="stroke" stroke="{svgkit.OUTLINE}" '
                      f'stroke-width="{fmt(2 * TITLE_OUTLINE)}" stroke-linejoin="round">{char}</text>')
        cursor += (x1 - x0) * scale + gap
    return "".join(glyphs), cursor - gap - left


def hill(base, waves, fill, shade):
    width, height = SIZE
    points = []
    for x in range(-8, width + 12, 4):
        y = base + sum(a * math.sin(k * x / width * 2 * math.pi + p) for a, k, p in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    d = f"M -8 {height + 4} L " + " L ".join(points) + f" L {width + 8} {height + 4} Z"
    return (f'<path d="{d}" fill="{fill}" stroke="{svgkit.darker(shade, 0.3)}" '
            f'stroke-width="2" stroke-linejoin="round"/>')


def flower(cx, cy, petal, centre, size, petals=6, turn=0.0):
    parts = []
    for k in range(petals):
        a = 2 * math.pi * k / petals + turn
        px, py = cx + size * 0.62 * math.cos(a), cy + size * 0.62 * math.sin(a)
        parts.append(f'<ellipse cx="{fmt(px)}" cy="{fmt(py)}" rx="{fmt(size * 0.5)}" '
                     f'ry="{fmt(size * 0.36)}" transform="rotate({fmt(math.degrees(a))} {fmt(px)} {fmt(py)})" '
                     f'{svgkit.paint(petal, True, 1.6)}/>')
    parts.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(size * 0.42)}" '
                 f'{svgkit.paint(centre, True, 1.6)}/>')
    return "".join(parts)


def stem(x, top, bottom, lean):
    return (f'<path d="M {fmt(x)} {fmt(bottom)} Q {fmt(x + lean)} {fmt((top + bottom) / 2)} {fmt(x)} {fmt(top)}" '
            f'fill="none" stroke="{svgkit.OUTLINE}" stroke-width="4.2" stroke-linecap="round"/>'
            f'<path d="M {fmt(x)} {fmt(bottom)} Q {fmt(x + lean)} {fmt((top + bottom) / 2)} {fmt(x)} {fmt(top)}" '
            f'fill="none" stroke="{PALETTE["green"]}" stroke-width="2" stroke-linecap="round"/>')


def sparkle(cx, cy, r, opacity):
    points = []
    for k in range(8):
        radius = r if k % 2 == 0 else r * 0.3
        a = k * math.pi / 4
        points.append(f"{fmt(cx + radius * math.cos(a))} {fmt(cy + radius * math.sin(a))}")
    return f'<path d="M {" L ".join(points)} Z" fill="#ffffff" opacity="{fmt(opacity)}"/>'


def meadow(blooms):
    """Hills along the bottom with a row of flowers; `blooms` is [(x, height, petal colour)]."""
    parts = [hill(268, [(7, 2, 0.3), (4, 5, 1.9)], svgkit.mix(PALETTE["green"], "#ffffff", 0.25),
                  PALETTE["green"]),
             hill(288, [(6, 3, 2.2), (3, 7, 0.4)], PALETTE["lime"], PALETTE["lime"])]
    for i, (x, height, colour) in enumerate(blooms):
        ground = 292 + 4 * math.sin(x / 37)
        parts.append(stem(x, ground - height, ground + 20, 4 if i % 2 else -4))
        parts.append(flower(x, ground - height, PALETTE[colour], PALETTE["yellow"], 9, turn=i * 0.5))
    return "".join(parts)


def play_flower():
    """The play button: petals around a glossy disc with a white play sign, in its 120 pt box."""
    cx, cy = CENTRE
    reach = PLAY_BOX / 2 - 2  # petal tips stay inside the box, outline included
    petal_colours = ["red", "orange", "yellow", "lime", "sky", "purple", "pink", "teal"]
    parts = [f'<circle cx="{fmt(cx + 2)}" cy="{fmt(cy + 4)}" r="{fmt(reach - 3)}" fill="#000000" opacity="0.18"/>']
    for k, colour in enumerate(petal_colours):
        a = 2 * math.pi * k / len(petal_colours) - math.pi / 2
        px, py = cx + (reach - 15) * math.cos(a), cy + (reach - 15) * math.sin(a)
        parts.append(f'<ellipse cx="{fmt(px)}" cy="{fmt(py)}" rx="15" ry="11.5" '
                     f'transform="rotate({fmt(math.degrees(a))} {fmt(px)} {fmt(py)})" '
                     f'{svgkit.paint(PALETTE[colour], True, 2.5)}/>')
    parts.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="33" {svgkit.paint("url(#play)", True, 3)}/>')
    parts.append(svgkit.highlight(cx - 9, cy - 19, 17, 7, 0.4))
    parts.append(f'<path d="M {fmt(cx - 9)} {fmt(cy - 16)} L {fmt(cx + 17)} {fmt(cy)} '
                 f'L {fmt(cx - 9)} {fmt(cy + 16)} Z" {svgkit.paint("#ffffff", True, 3)}/>')
    return "".join(parts), svgkit.gloss_gradient("play", PALETTE["green"])


def homebg_svg(title_boxes):
    width, height = SIZE
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{PALETTE["night"]}"/><stop offset="0.35" stop-color="#3249a8"/>'
            '<stop offset="0.75" stop-color="#4aa6ea"/><stop offset="1" stop-color="#8fd6f8"/>'
            '</linearGradient>')
    button, button_defs = play_flower()
    _, title_width = lettering(TITLE, title_boxes, 0, 0, TITLE_CAP_HEIGHT, TITLE_GAP, TITLE_COLOURS)
    title, _ = lettering(TITLE, title_boxes, (width - title_width) / 2, TITLE_BASELINE,
                         TITLE_CAP_HEIGHT, TITLE_GAP, TITLE_COLOURS)
    stars = "".join(sparkle(x, y, r, o) for x, y, r, o in
                    [(110, 40, 4, 0.7), (150, 100, 3, 0.5), (380, 70, 4.5, 0.75), (330, 112, 3, 0.5),
                     (70, 120, 3, 0.45), (420, 128, 3.5, 0.5), (200, 30, 2.5, 0.55), (300, 34, 3, 0.6)])
    blooms = [(52, 20, "red"), (92, 34, "pink"), (134, 18, "orange"), (170, 30, "purple"),
              (312, 26, "sky"), (350, 16, "red"), (390, 32, "yellow"), (428, 22, "pink")]
    body = (f'<rect width="{width}" height="{height}" fill="url(#sky)"/>' + stars
            + meadow(blooms) + title + button)
    return svgkit.document(width, height, body, defs + button_defs)


def homebg2_svg():
    width, height = SIZE
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.48" r="0.75">'
            '<stop offset="0" stop-color="#3c47b8"/><stop offset="0.7" stop-color="#2c328a"/>'
            f'<stop offset="1" stop-color="{PALETTE["night"]}"/></radialGradient>')
    # Soft round shapes at the edges only; the band of letters across the middle stays plain.
    bubbles = [(18, 40, 46, "purple"), (470, 30, 52, "teal"), (6, 300, 58, "pink"),
               (476, 296, 50, "sky"), (240, -30, 48, "blue"), (120, 336, 40, "lime"),
               (372, 340, 44, "orange")]
    shapes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{PALETTE[c]}" opacity="0.35"/>'
                     f'<circle cx="{x}" cy="{y}" r="{r * 0.62}" fill="{PALETTE[c]}" opacity="0.3"/>'
                     for x, y, r, c in bubbles)
    stars = "".join(sparkle(x, y, r, o) for x, y, r, o in
                    [(84, 34, 4, 0.6), (160, 22, 3, 0.5), (318, 24, 3.5, 0.55), (400, 58, 3, 0.45),
                     (40, 150, 3, 0.4), (452, 160, 3, 0.4), (150, 296, 3.5, 0.5), (300, 300, 3, 0.45)])
    body = f'<rect width="{width}" height="{height}" fill="url(#glow)"/>' + shapes + stars
    return svgkit.document(width, height, body, defs)


def main(out_dir):
    out = Path(out_dir)
    (out / "homebg.svg").write_text(homebg_svg(textfit.ink_boxes(list(TITLE))))
    (out / "homebg2.svg").write_text(homebg2_svg())


if __name__ == "__main__":
    main(sys.argv[1])
