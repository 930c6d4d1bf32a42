"""The A scene's sky, also the splash's background: airoplane_bg.

Two copies scroll side by side without end, so every shape is periodic in the picture's width
and its right edge runs on into its left. It is a little wider than the screen, because the
second copy trails the first by one frame's scroll.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (488, 320)
STEP = 4  # pt between the points of a ridge line; the width is a multiple of it
# The copies overlap by a frame's scroll (a few points), so the ridges run flat near both edges:
# where they overlap, both copies show the same level line.
FLAT_EDGE, RAMP = 8, 32


def edge_envelope(x):
    """0 within FLAT_EDGE of either edge, rising smoothly to 1 over RAMP points."""
    width = SIZE[0]
    t = min(max((min(x, width - x) - FLAT_EDGE) / RAMP, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def ridge(base, waves):
    """A closed shape under y = base + sum(a sin(2 pi k x / width + phase)), level at the edges."""
    width, height = SIZE
    points = []
    # Sampled a little past both edges, so the outline's corners lie outside the picture.
    for x in range(-2 * STEP, width + 3 * STEP, STEP):
        y = base + edge_envelope(x) * sum(a * math.sin(2 * math.pi * k * x / width + phase) for a, k, phase in waves)
        points.append(f"{fmt(x)} {fmt(y)}")
    return (f"M {-2 * STEP} {fmt(height + 4)} L " + " L ".join(points)
            + f" L {fmt(width + 2 * STEP)} {fmt(height + 4)} Z")


def sky_svg():
    width, height = SIZE
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#4fb8f2"/><stop offset="0.6" stop-color="#9adcfb"/>'
            '<stop offset="1" stop-color="#e3f6ff"/></linearGradient>')
    far_hills = svgkit.mix(svgkit.PALETTE["teal"], "#ffffff", 0.55)
    near_hills = svgkit.mix(svgkit.PALETTE["lime"], "#ffffff", 0.2)
    body = "".join([
        f'<rect x="0" y="0" width="{fmt(width)}" height="{fmt(height)}" fill="url(#sky)"/>',
        f'<path d="{ridge(276, [(9, 2, 0.4), (5, 5, 2.1), (2, 9, 1.0)])}" fill="{far_hills}" '
        f'stroke="{svgkit.darker(far_hills, 0.3)}" stroke-width="1.5" stroke-linejoin="round"/>',
        f'<path d="{ridge(298, [(7, 3, 1.7), (4, 7, 0.2)])}" fill="{near_hills}" '
        f'stroke="{svgkit.darker(near_hills, 0.35)}" stroke-width="2" stroke-linejoin="round"/>',
    ])
    return svgkit.document(width, height, body, defs)


def main(out_dir):
    (Path(out_dir) / "airoplane_bg.svg").write_text(sky_svg())


if __name__ == "__main__":
    main(sys.argv[1])
