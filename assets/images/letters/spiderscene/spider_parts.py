"""The S scene's loose pictures: the web over the backdrop and the thread's texture.

web is 480 x 320 on transparency, drawn with anchor (0, 0) at (0, 0) over the backdrop: a
silvery orb web whose hub lies a little above the screen's middle, where the spider hangs, its
spokes tied to the four sides. The hub is left open so the thread runs through it unhidden.

thread1 is the texture every rope segment repeats along its length (repeat wrapping needs a
power-of-two picture): 16 x 8 pixels of a silvery line with a brighter core and darker edges, so
that it shows against the pale web too; its left and right edges join and its 8 pixels (about
2.3 pt) are the thread's thickness.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (480, 320)
HUB = (240, 135)  # in the picture's own y-down points
SILK = "#eef2ff"
SPOKES = 14
RINGS = 11

THREAD_PIXELS = (16, 8)
THREAD_EDGE, THREAD, THREAD_LIGHT = "#6f75a8", "#d6dcf0", "#ffffff"


def spoke_ends():
    """Where each spoke meets the picture's border."""
    w, h = SIZE
    cx, cy = HUB
    ends = []
    for i in range(SPOKES):
        a = 2 * math.pi * i / SPOKES + 0.13
        dx, dy = math.cos(a), math.sin(a)
        t = min((w - cx) / dx if dx > 0 else (-cx / dx if dx < 0 else 1e9),
                (h - cy) / dy if dy > 0 else (-cy / dy if dy < 0 else 1e9))
        ends.append((a, t))
    return ends


def web_svg():
    cx, cy = HUB
    ends = spoke_ends()
    spokes = "".join(f'<path d="M {fmt(cx + 10 * math.cos(a))} {fmt(cy + 10 * math.sin(a))} '
                     f'L {fmt(cx + t * math.cos(a))} {fmt(cy + t * math.sin(a))}"/>' for a, t in ends)
    rings = ""
    for ring in range(1, RINGS + 1):
        r = 14 + ring * 17
        points = []
        for a, t in ends + [ends[0]]:
            rr = min(r, t - 4)
            points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        # Each strand sags a little towards the hub between two spokes.
        d = f"M {fmt(points[0][0])} {fmt(points[0][1])}"
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            qx, qy = mx + (cx - mx) * 0.06, my + (cy - my) * 0.06
            d += f" Q {fmt(qx)} {fmt(qy)} {fmt(x1)} {fmt(y1)}"
        rings += f'<path d="{d}"/>'
    dew = "".join(svgkit.circle(cx + r * math.cos(a), cy + r * math.sin(a), 1.6, "#ffffff", False)
                  for r, a in ((48, 0.8), (99, 2.4), (150, 4.1), (82, 5.3), (133, 1.5), (116, 3.4)))
    silk = (f'<g fill="none" stroke="#2b1d3a" stroke-width="2.6" stroke-linecap="round" opacity="0.35">'
            f'{spokes}{rings}</g>'
            f'<g fill="none" stroke="{SILK}" stroke-width="1.3" stroke-linecap="round" opacity="0.9">'
            f'{spokes}{rings}</g>')
    return svgkit.document(*SIZE, silk + dew)


def thread_svg():
    px_w, px_h = THREAD_PIXELS
    width, height = px_w / 3.5 - 0.0003, px_h / 3.5 - 0.0003
    # Drawn in pixels, even along its length so it joins: dark edges, a pale line, a bright core.
    body = (f'<svg x="0" y="0" width="{fmt(width)}" height="{fmt(height)}" viewBox="0 0 {px_w} {px_h}" '
            f'preserveAspectRatio="none"><rect width="{px_w}" height="{px_h}" fill="{THREAD_EDGE}"/>'
            f'<rect y="2" width="{px_w}" height="4" fill="{THREAD}"/>'
            f'<rect y="3" width="{px_w}" height="2" fill="{THREAD_LIGHT}"/></svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
            f'viewBox="0 0 {fmt(width)} {fmt(height)}">{body}</svg>\n')


def main(out_dir):
    (Path(out_dir) / "web.svg").write_text(web_svg())
    (Path(out_dir) / "thread1.svg").write_text(thread_svg())


if __name__ == "__main__":
    main(sys.argv[1])
