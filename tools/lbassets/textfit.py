"""Measuring how rsvg draws text, so that generated pictures can fit a glyph to a box.

Fonts carry side bearings and ascender space, so a glyph's ink never matches its font size.
All strings are drawn in one measuring picture, one per grid cell, and ImageMagick reports
each cell's ink box, so a whole alphabet costs two processes.
"""
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

from .procs import ToolError, run

FONT_SIZE = 100.0
CELL = (260, 160)  # pt: room for a short string at FONT_SIZE
ORIGIN = (30, 120)  # text origin inside its cell, pt
ZOOM = 3           # px per pt while measuring: the error stays below 0.35 pt at FONT_SIZE
COLUMNS = 8        # ImageMagick refuses very large pictures, so cells wrap


def ink_boxes(strings, family="Andika", weight="bold"):
    """For each string drawn at FONT_SIZE with its origin at (0, 0): (x0, y0, x1, y1) of its ink.

    y grows downwards, as in SVG; multiply by size / FONT_SIZE for another size.
    """
    columns = min(COLUMNS, len(strings))
    rows = (len(strings) + columns - 1) // columns
    texts = "".join(
        f'<text x="{(i % columns) * CELL[0] + ORIGIN[0]}" y="{(i // columns) * CELL[1] + ORIGIN[1]}" '
        f'font-family="{family}" font-weight="{weight}" font-size="{FONT_SIZE}">{escape(s)}</text>'
        for i, s in enumerate(strings))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{columns * CELL[0]}" '
           f'height="{rows * CELL[1]}">{texts}</svg>')
    with tempfile.TemporaryDirectory(prefix="lbtext-") as tmp:
        svg_path, png_path = Path(tmp) / "m.svg", Path(tmp) / "m.png"
        svg_path.write_text(svg)
        run(["rsvg-convert", "-z", ZOOM, "-o", png_path, svg_path], "text measurement")
        out = run(["convert", png_path, "-alpha", "extract",
                   "-crop", f"{CELL[0] * ZOOM}x{CELL[1] * ZOOM}",
                   "-format", "%@\n", "info:"], "text measurement").stdout.decode()
    boxes = []
    for s, trim in zip(strings, out.split()):
        dims, x, y = trim.split("+")
        w, h = (int(v) for v in dims.split("x"))
        if w <= 1 and h <= 1:
            raise ToolError(f"text measurement: {s!r} drew no ink (is the font {family} installed?)")
        x0, y0 = int(x) / ZOOM - ORIGIN[0], int(y) / ZOOM - ORIGIN[1]
        boxes.append((x0, y0, x0 + w / ZOOM, y0 + h / ZOOM))
    return boxes
