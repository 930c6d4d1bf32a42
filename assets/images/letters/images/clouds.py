"""The clouds that drift across the A scene's sky (and the P scene's): a_cloud1 to a_cloud3.

A cloud is taken away while a sixth of its width is still on the screen (its right sixth in A,
its left sixth in P), so the puffy body keeps to the middle two thirds and both outer sixths
hold only faint wisps that thin out to nothing at the picture's edge.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

EDGE = svgkit.mix("#8fa6c9", "#ffffff", 0.2)
BELLY = "#dfe9f8"

# name: (width, height, puffs as (x, y, r) in fractions of the body box: x of the middle two
# thirds, y of the height, r of the height)
CLOUDS = {
    "a_cloud1": (100, 54, [(0.12, 0.68, 0.20), (0.30, 0.50, 0.30), (0.52, 0.40, 0.36),
                           (0.74, 0.52, 0.27), (0.90, 0.68, 0.19), (0.45, 0.70, 0.22),
                           (0.66, 0.70, 0.20)]),
    "a_cloud2": (130, 66, [(0.09, 0.70, 0.18), (0.24, 0.55, 0.26), (0.40, 0.42, 0.33),
                           (0.60, 0.40, 0.36), (0.78, 0.52, 0.28), (0.92, 0.69, 0.18),
                           (0.33, 0.72, 0.2), (0.52, 0.72, 0.22), (0.72, 0.72, 0.2)]),
    "a_cloud3": (80, 44, [(0.14, 0.66, 0.21), (0.36, 0.46, 0.32), (0.62, 0.42, 0.34),
                          (0.86, 0.64, 0.22), (0.5, 0.70, 0.22)]),
}


def wisps(width, height, side):
    """Two thin streaks in one outer sixth, fading toward the picture's edge (side -1 left, +1 right)."""
    sixth = width / 6
    streaks = []
    for k, (dy, length, thick, opacity) in enumerate([(0.74, 1.0, 0.09, 0.9), (0.60, 0.7, 0.06, 0.7)]):
        y = height * dy
        inner = (sixth if side < 0 else width - sixth) - side * sixth * 0.4  # starts under the body
        outer = inner + side * sixth * 1.4 * length
        mid = (inner + outer) / 2
        gradient = f"wisp{'l' if side < 0 else 'r'}{k}"
        x1, x2 = (1, 0) if side < 0 else (0, 1)
        streaks.append(
            (f'<linearGradient id="{gradient}" x1="{x1}" y1="0" x2="{x2}" y2="0">'
             f'<stop offset="0" stop-color="#ffffff" stop-opacity="{fmt(opacity)}"/>'
             f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
             f'<ellipse cx="{fmt(mid)}" cy="{fmt(y)}" rx="{fmt(abs(inner - outer) / 2)}" '
             f'ry="{fmt(height * thick)}" fill="url(#{gradient})"/>'))
    return streaks


def cloud_svg(width, height, puffs):
    left, body_width = width / 6, width * 2 / 3
    circles = [(left + x * body_width, y * height, r * height) for x, y, r in puffs]
    # Edges first, then every fill over them: the puffs merge into one cloud with one soft edge.
    edges = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r + 1.6)}" fill="{EDGE}"/>'
                    for x, y, r in circles)
    # One fill for all puffs: white above, a pale belly below.
    fills = "".join(svgkit.circle(x, y, r, "url(#puff)", outline=False) for x, y, r in circles)
    streaks = wisps(width, height, -1) + wisps(width, height, 1)
    defs = (f'<linearGradient id="puff" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
            f'y2="{fmt(height)}"><stop offset="0.45" stop-color="#ffffff"/>'
            f'<stop offset="1" stop-color="{BELLY}"/></linearGradient>' + "".join(d for d, _ in streaks))
    body = "".join(s for _, s in streaks) + edges + fills
    return svgkit.document(width, height, body, defs)


def main(out_dir):
    for name, (width, height, puffs) in CLOUDS.items():
        (Path(out_dir) / f"{name}.svg").write_text(cloud_svg(width, height, puffs))


if __name__ == "__main__":
    main(sys.argv[1])
