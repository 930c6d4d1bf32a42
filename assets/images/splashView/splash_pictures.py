"""The splash: the maker's logo and the puff of smoke it grows out of.

The logo is drawn at full size (the splash grows it from a tenth). The smoke frames share one
size; the puff opens from the middle outwards so the logo shows through, and the last frame is
empty, because the splash leaves it standing in front of the logo.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit, textfit
from lbassets.svgkit import PALETTE, fmt

LOGO = (240, 120)
SMOKE = (260, 160)
SMOKE_FRAMES = 9
MAKER = "Pebblewick"
LETTER_COLOURS = ["red", "orange", "yellow", "lime", "green", "teal", "sky", "blue", "purple", "pink"]
TEXT_CAP_HEIGHT = 34  # pt from the baseline to the top of the capital
TEXT_GAP = 1.2  # pt of air between neighbouring glyphs' ink
TEXT_OUTLINE = 2.6


def pebble_path(cx, cy, rx, ry):
    """A smooth, slightly lopsided pebble."""
    return (f"M {fmt(cx - rx)} {fmt(cy + ry * 0.1)} "
            f"C {fmt(cx - rx)} {fmt(cy - ry * 0.8)} {fmt(cx - rx * 0.45)} {fmt(cy - ry)} {fmt(cx + rx * 0.05)} {fmt(cy - ry)} "
            f"C {fmt(cx + rx * 0.7)} {fmt(cy - ry)} {fmt(cx + rx)} {fmt(cy - ry * 0.6)} {fmt(cx + rx)} {fmt(cy)} "
            f"C {fmt(cx + rx)} {fmt(cy + ry * 0.75)} {fmt(cx + rx * 0.5)} {fmt(cy + ry)} {fmt(cx - rx * 0.1)} {fmt(cy + ry)} "
            f"C {fmt(cx - rx * 0.7)} {fmt(cy + ry)} {fmt(cx - rx)} {fmt(cy + ry * 0.8)} {fmt(cx - rx)} {fmt(cy + ry * 0.1)} Z")


def shape(d, fill, outline_width):
    return f'<path d="{d}" {svgkit.paint(fill, True, outline_width)}/>'


def lettering(text, boxes, left, baseline, cap_height, gap, colours):
    """Each glyph on its own, placed by its ink, so the word fits a box exactly.

    Returns the SVG and the width of the row.
    """
    scale = cap_height / (-min(y0 for _, y0, _, _ in boxes))
    glyphs, cursor = [], left
    for i, (char, (x0, _, x1, _)) in enumerate(zip(text, boxes)):
        colour = PALETTE[colours[i % len(colours)]]
        glyphs.append(f'<text x="{fmt(cursor - x0 * scale)}" y="{fmt(baseline)}" '
                      f'font-family="Andika" font-weight="bold" '
                      f'font-size="{fmt(textfit.FONT_SIZE * scale)}" fill="{colour}" '
                      f'paint-order="stroke" stroke="{svgkit.OUTLINE}" '
                      f'stroke-width="{fmt(2 * TEXT_OUTLINE)}" stroke-linejoin="round">{char}</text>')
        cursor += (x1 - x0) * scale + gap
    return "".join(glyphs), cursor - gap - left


def logo_svg(boxes):
    w, h = LOGO
    # Lay the name out once to learn its width, then again centred.
    _, width = lettering(MAKER, boxes, 0, 0, TEXT_CAP_HEIGHT, TEXT_GAP, LETTER_COLOURS)
    text, _ = lettering(MAKER, boxes, (w - width) / 2, 66, TEXT_CAP_HEIGHT, TEXT_GAP, LETTER_COLOURS)
    defs = ('<linearGradient id="stone" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="{PALETTE["cream"]}"/>'
            '<stop offset="1" stop-color="#f3dcae"/></linearGradient>')
    pebbles = []
    for dx, rx, ry, colour in [(-40, 11, 7, "red"), (-19, 8, 6, "yellow"),
                               (0, 12, 7.5, "sky"), (20, 8.5, 6, "lime"),
                               (40, 10.5, 7, "purple")]:
        cx, cy = w / 2 + dx, 96 - (ry - 6) * 0.4
        pebbles.append(shape(pebble_path(cx, cy, rx, ry), PALETTE[colour], 2)
                       + svgkit.highlight(cx - rx * 0.3, cy - ry * 0.45, rx * 0.4, ry * 0.22, 0.5))
    # A little flame on the middle pebble: the wick of the name.
    fx = w / 2
    flame = (shape(f"M {fmt(fx)} 73 Q {fmt(fx + 7)} 81 {fmt(fx + 4.5)} 86 "
                   f"Q {fmt(fx)} 90 {fmt(fx - 4.5)} 86 Q {fmt(fx - 7)} 81 {fmt(fx)} 73 Z",
                   PALETTE["orange"], 1.8)
             + svgkit.path(f"M {fmt(fx)} 79 Q {fmt(fx + 3)} 83 {fmt(fx + 2)} 85.5 "
                           f"Q {fmt(fx)} 87 {fmt(fx - 2)} 85.5 Q {fmt(fx - 3)} 83 {fmt(fx)} 79 Z",
                           PALETTE["yellow"], outline=False))
    body = (shape(pebble_path(w / 2, h / 2, w / 2 - 2, h / 2 - 2), "url(#stone)", 3)
            + svgkit.highlight(w * 0.36, h * 0.14, w * 0.24, h * 0.05, 0.7)
            + text + "".join(pebbles) + flame)
    return svgkit.document(w, h, body, defs)


def smoke_svg(frame):
    """Frame 1 is a small dense puff; it swells, opens in the middle and thins to nothing."""
    w, h = SMOKE
    if frame >= SMOKE_FRAMES:
        return svgkit.document(w, h, "")
    t = (frame - 1) / (SMOKE_FRAMES - 2)  # 0 at the first frame, 1 at the last visible one
    cx, cy = w / 2, h / 2
    ring = 14 + 86 * t ** 0.8           # distance of the outer puffs from the middle
    radius = 22 + 12 * math.sin(math.pi * min(t * 1.2, 1)) - 12 * t
    middle = 34 * max(0.0, 1 - t * 2.2)  # the core that hides the small logo at first
    opacity = 1.0 if t < 0.3 else max(0.12, 1 - (t - 0.3) * 1.25)
    puffs = []
    count = 11
    for k in range(count):
        a = 2 * math.pi * k / count + t * 0.6
        wobble = 1 + 0.18 * math.sin(3 * k + 1.3)
        px = cx + ring * math.cos(a) * 1.15
        py = cy + ring * math.sin(a) * 0.62
        puffs.append((px, py, radius * wobble))
    if middle > 0:
        puffs += [(cx, cy, middle), (cx - middle * 0.8, cy + 4, middle * 0.7), (cx + middle * 0.8, cy + 3, middle * 0.75)]
    puffs = [(x, y, r) for x, y, r in puffs if r > 1.5]
    edge = svgkit.mix("#9fb2cf", "#ffffff", t * 0.5)
    # Outlines first, then every fill over them: the puffs merge into one cloud with one edge.
    outlines = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r + 1.2)}" fill="{edge}"/>' for x, y, r in puffs)
    fills = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#ffffff"/>' for x, y, r in puffs)
    shade = "".join(f'<circle cx="{fmt(x + r * 0.3)}" cy="{fmt(y + r * 0.35)}" r="{fmt(r * 0.5)}" '
                    f'fill="#edf2fa"/>' for x, y, r in puffs)
    sparkles = ""
    if 0.3 < t < 1:
        for k in range(6):
            a = 2 * math.pi * (k + 0.5) / 6
            sx = cx + (ring + radius + 8) * math.cos(a) * 1.1
            sy = cy + (ring + radius + 8) * math.sin(a) * 0.6
            if 6 < sx < w - 6 and 6 < sy < h - 6:
                sparkles += sparkle(sx, sy, 8 * (1.2 - t), PALETTE[["yellow", "pink", "sky"][k % 3]])
    body = f'<g opacity="{fmt(opacity)}">{outlines}{fills}{shade}{sparkles}</g>'
    return svgkit.document(w, h, body)


def sparkle(cx, cy, r, fill):
    points = []
    for k in range(8):
        radius = r if k % 2 == 0 else r * 0.35
        a = k * math.pi / 4
        points.append(f"{fmt(cx + radius * math.cos(a))} {fmt(cy + radius * math.sin(a))}")
    return (f'<path d="M {" L ".join(points)} Z" fill="{fill}" stroke="{svgkit.OUTLINE}" '
            f'stroke-width="1" stroke-linejoin="round"/>')


def main(out_dir):
    out = Path(out_dir)
    (out / "splash_logo.svg").write_text(logo_svg(textfit.ink_boxes(list(MAKER))))
    for n in range(1, SMOKE_FRAMES + 1):
        (out / f"splash_smoke{n}.svg").write_text(smoke_svg(n))


if __name__ == "__main__":
    main(sys.argv[1])
