"""The V scene's picture (violinbg): a little concert stage with red curtains.

The violin lies on the centre line's right, its box from x 240 to 440 and y 120 to 200 (points, y
down as here, the same as y up since it is centred), so a spotlight's pool of light is drawn
behind it and the stage's floor starts below it. The letter stands left of the centre, x 120 to
240; the curtains are gathered at the sides, clear of both, and the valance across the top leaves
the picker button's corner a plain fold.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (480, 320)
BACKDROP_TOP = "#5b3f9e"
BACKDROP_LOW = "#8a62d6"
CURTAIN = "#e2384f"
CURTAIN_FOLD = "#b3203a"
GOLD = "#ffc93c"
FLOOR = "#c9823f"
FLOOR_LINE = "#a5652c"
FLOOR_TOP = 238
VIOLIN_CENTRE = (340, 160)


def curtain(x0, x1, gather_x, flip):
    """A curtain hanging from the top between x0 and x1, tied back towards gather_x at y 200."""
    width, height = SIZE
    tie_y = 200
    d = (f"M {fmt(x0)} 0 L {fmt(x1)} 0 C {fmt(x1)} 90 {fmt(gather_x)} 150 {fmt(gather_x)} {tie_y} "
         f"C {fmt(gather_x)} 250 {fmt(x1 - (x1 - x0) * 0.4)} 290 {fmt(x1 - (x1 - x0) * 0.3)} {height + 4} "
         f"L {fmt(x0)} {height + 4} Z")
    parts = [svgkit.path(d, CURTAIN, True, 2.5)]
    # Folds: lines from the rail down to the tie, then fanning to the floor.
    for k in range(1, 4):
        t = k / 4
        top_x = x0 + (x1 - x0) * t
        mid_x = x0 + (gather_x - x0) * t
        low_x = x0 + (x1 - (x1 - x0) * 0.3 - x0) * t
        parts.append(f'<path d="M {fmt(top_x)} 0 Q {fmt((top_x + mid_x) / 2)} 120 {fmt(mid_x)} {tie_y} '
                     f'Q {fmt((mid_x + low_x) / 2)} 270 {fmt(low_x)} {height}" fill="none" '
                     f'stroke="{CURTAIN_FOLD}" stroke-width="3" stroke-linecap="round"/>')
    parts.append(svgkit.rounded_rect(min(x0, gather_x) - 2, tie_y - 5, abs(gather_x - x0) + 4, 10, 5, GOLD, True, 2))
    parts.append(svgkit.circle(gather_x + (4 if flip else -4), tie_y, 7, GOLD, True, 2))
    return "".join(parts)


def valance(y):
    width = SIZE[0]
    count = 10
    step = width / count
    d = f"M -4 -4 L {width + 4} -4 L {width + 4} {fmt(y)}"
    for k in range(count, 0, -1):
        x_right = step * k
        x_left = step * (k - 1)
        d += f" Q {fmt((x_left + x_right) / 2)} {fmt(y + 18)} {fmt(x_left)} {fmt(y)}"
    d += " L -4 -4 Z"
    fringe = "".join(svgkit.circle(step * k, y + 1, 3.2, GOLD, True, 1.4) for k in range(1, count))
    return svgkit.path(d, CURTAIN, True, 2.5) + fringe


def note(x, y, size, colour):
    r = size * 0.28
    return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 1.2)}" ry="{fmt(r)}" '
            f'transform="rotate(-20 {fmt(x)} {fmt(y)})" {svgkit.paint(colour, True, 1.6)}/>'
            f'<path d="M {fmt(x + r * 1.05)} {fmt(y)} L {fmt(x + r * 1.05)} {fmt(y - size)} '
            f'q {fmt(size * 0.35)} {fmt(size * 0.2)} {fmt(size * 0.25)} {fmt(size * 0.55)}" fill="none" '
            f'stroke="{OUTLINE}" stroke-width="1.8" stroke-linecap="round"/>')


def star(x, y, r, colour):
    points = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        points.append(f"{fmt(x + rr * math.cos(a))} {fmt(y - rr * math.sin(a))}")
    return svgkit.path("M " + " L ".join(points) + " Z", colour, True, 1.4)


def violinbg_svg():
    width, height = SIZE
    cx, cy = VIOLIN_CENTRE
    defs = (f'<linearGradient id="backdrop" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{BACKDROP_TOP}"/><stop offset="1" stop-color="{BACKDROP_LOW}"/>'
            f'</linearGradient>'
            f'<radialGradient id="spot" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="#fff6c8" stop-opacity="0.85"/>'
            f'<stop offset="0.7" stop-color="#fff6c8" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>')
    parts = [f'<rect width="{width}" height="{height}" fill="url(#backdrop)"/>']
    parts += [star(110, 70, 6, "#ffffff"), star(200, 48, 4, GOLD), star(300, 60, 5, "#ffffff"),
              star(395, 88, 4, GOLD), star(160, 108, 3.5, "#ffffff"), star(270, 98, 3.5, GOLD)]
    parts += [note(120, 210, 15, PALETTE["yellow"]), note(232, 72, 14, PALETTE["pink"]),
              note(360, 56, 16, PALETTE["sky"]), note(418, 116, 13, PALETTE["lime"])]
    # The spotlight: a soft beam from the top onto the violin, and its glow behind it.
    parts.append(f'<path d="M {fmt(cx - 22)} 0 L {fmt(cx + 22)} 0 L {fmt(cx + 130)} {FLOOR_TOP + 20} '
                 f'L {fmt(cx - 130)} {FLOOR_TOP + 20} Z" fill="#fff6c8" opacity="0.16"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="135" ry="70" fill="url(#spot)"/>')
    # The stage floor: boards with a gold edge at the front.
    parts.append(f'<rect x="0" y="{FLOOR_TOP}" width="{width}" height="{height - FLOOR_TOP}" fill="{FLOOR}"/>')
    for k in range(1, 4):
        y = FLOOR_TOP + k * (height - FLOOR_TOP) / 4
        parts.append(f'<path d="M 0 {fmt(y)} L {width} {fmt(y)}" stroke="{FLOOR_LINE}" stroke-width="1.2"/>')
    parts.append(f'<rect x="-4" y="{FLOOR_TOP - 3}" width="{width + 8}" height="6" {svgkit.paint(GOLD, True, 1.6)}/>')
    parts.append(f'<ellipse cx="{cx}" cy="{FLOOR_TOP + 26}" rx="120" ry="16" fill="#fff6c8" opacity="0.45"/>')
    # Curtains gathered at both sides, and the valance over them.
    parts.append(curtain(-6, 70, 22, False))
    parts.append(curtain(width + 6, width - 70, width - 22, True))
    parts.append(valance(26))
    return svgkit.document(width, height, "".join(parts), defs)


def main(out_dir):
    (Path(out_dir) / "violinbg.svg").write_text(violinbg_svg())


if __name__ == "__main__":
    main(sys.argv[1])
