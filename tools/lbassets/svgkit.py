"""The house style as code: palette, outline and the few shapes every picture is built from.

Pictures are SVG documents in points (1 pt = 3.5 px in the game). Shapes get a dark rounded
outline and a flat fill; `gloss_gradient` and `highlight` add the soft top shine. tools/README.md
says how pictures use them.
"""
from xml.sax.saxutils import quoteattr

OUTLINE = "#2b1d3a"
OUTLINE_WIDTH = 2.5  # pt, as it appears in the game at scale 1

PALETTE = {
    "red": "#ff4f5e", "orange": "#ff9a1f", "yellow": "#ffd23f", "lime": "#9ad83f",
    "green": "#2fbf71", "teal": "#19c3b8", "sky": "#41b6f5", "blue": "#4a6cf7",
    "purple": "#9b5de5", "pink": "#f563b3", "brown": "#b9793f", "cream": "#fff3d6",
    "white": "#ffffff", "night": "#23285c",
}


def document(width, height, body, defs=""):
    """A picture of width x height points; its pixel size is 3.5 times that."""
    defs_xml = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
            f'viewBox="0 0 {fmt(width)} {fmt(height)}">{defs_xml}{body}</svg>\n')


def fmt(value):
    """Short, stable number text: equal inputs give byte-equal SVG."""
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def mix(colour_a, colour_b, t):
    """Colour between a (t=0) and b (t=1), both '#rrggbb'."""
    a = [int(colour_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(colour_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def lighter(colour, t=0.4):
    return mix(colour, "#ffffff", t)


def darker(colour, t=0.25):
    return mix(colour, "#000000", t)


def hsl(hue, saturation, lightness):
    """'#rrggbb' from hue in degrees, saturation and lightness in 0..1."""
    c = (1 - abs(2 * lightness - 1)) * saturation
    h = (hue % 360) / 60
    x = c * (1 - abs(h % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    m = lightness - c / 2
    return "#" + "".join(f"{round((v + m) * 255):02x}" for v in (r, g, b))


def gloss_gradient(gradient_id, colour):
    """Vertical fill: lighter at the top, the flat colour through the middle, a touch darker below."""
    return (f'<linearGradient id="{gradient_id}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{lighter(colour, 0.45)}"/>'
            f'<stop offset="0.45" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{darker(colour, 0.12)}"/></linearGradient>')


def paint(fill, outline=True, width=OUTLINE_WIDTH):
    """Attributes for a filled shape in the house style."""
    attrs = f'fill={quoteattr(fill)}'
    if outline:
        attrs += (f' stroke="{OUTLINE}" stroke-width="{fmt(width)}" '
                  f'stroke-linejoin="round" stroke-linecap="round"')
    return attrs


def circle(cx, cy, r, fill, outline=True, width=OUTLINE_WIDTH):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {paint(fill, outline, width)}/>'


def rounded_rect(x, y, w, h, radius, fill, outline=True, width=OUTLINE_WIDTH):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'rx="{fmt(radius)}" {paint(fill, outline, width)}/>')


def path(d, fill, outline=True, width=OUTLINE_WIDTH):
    return f'<path d="{d}" {paint(fill, outline, width)}/>'


def highlight(cx, cy, rx, ry, opacity=0.35):
    """The soft white shine on the upper left of round things."""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'fill="#ffffff" opacity="{fmt(opacity)}"/>')


def badge(size, colour, gradient_id="badge"):
    """A round button face filling a size x size picture, outline included.

    Returns (defs, body) so that callers can draw their symbol on top.
    """
    r = size / 2 - OUTLINE_WIDTH / 2
    defs = gloss_gradient(gradient_id, colour)
    body = (circle(size / 2, size / 2, r, f"url(#{gradient_id})")
            + highlight(size * 0.38, size * 0.27, size * 0.22, size * 0.11))
    return defs, body
