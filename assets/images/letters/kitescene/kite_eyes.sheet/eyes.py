"""The kite's eyes: e1 to e5, played 1, 2, 3, 4, 5 and then 5 seven times more, 0.2 s each.

So e5 is the look held most of the time, e1 a quick glance aside, and e2 to e4 a blink (half
shut, shut, half open). The pair lies along the kite's cross spar, which rises to the right at
the kite's tilt, and all frames share one size and centre: the kite places them by their centre.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

SIZE = (44, 26)
TILT = math.atan2(70, 105.5)    # the kite's long spar from the vertical
APART = 9                        # from the pair's centre to each eye, along the cross spar
RADIUS = 5.4
IRIS = "#3a2a5c"

# frame: (openness 0..1, where the pupils look as (dx, dy) in points)
FRAMES = {1: (1.0, (1.6, 0.4)), 2: (0.45, (0, 0.8)), 3: (0.0, (0, 0)), 4: (0.45, (0, 0.8)), 5: (1.0, (0, -0.4))}


def eye(cx, cy, openness, look):
    if openness == 0:
        return (f'<path d="M {fmt(cx - RADIUS)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + 4)} {fmt(cx + RADIUS)} {fmt(cy)}" '
                f'fill="none" stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round"/>')
    clip = f"lid{int(cx)}"
    lid_top = cy - RADIUS * (2 * openness - 1) - 0.01
    return (f'<clipPath id="{clip}"><rect x="{fmt(cx - RADIUS - 2)}" y="{fmt(lid_top)}" '
            f'width="{fmt(2 * RADIUS + 4)}" height="{fmt(2 * RADIUS + 4)}"/></clipPath>'
            f'<g clip-path="url(#{clip})">'
            + svgkit.circle(cx, cy, RADIUS, "#ffffff", True, 1.6)
            + svgkit.circle(cx + look[0], cy + look[1], 2.8, IRIS, outline=False)
            + svgkit.circle(cx + look[0] - 1, cy + look[1] - 1.1, 0.9, "#ffffff", outline=False)
            + '</g>'
            + (f'<path d="M {fmt(cx - RADIUS)} {fmt(lid_top)} L {fmt(cx + RADIUS)} {fmt(lid_top)}" '
               f'stroke="{OUTLINE}" stroke-width="1.8" stroke-linecap="round"/>' if openness < 1 else ""))


def eyes_svg(openness, look):
    w, h = SIZE
    across = (math.cos(TILT), -math.sin(TILT))
    centres = [(w / 2 + across[0] * s, h / 2 + across[1] * s) for s in (-APART, APART)]
    return svgkit.document(w, h, "".join(eye(x, y, openness, look) for x, y in centres))


def main(out_dir):
    for frame, (openness, look) in FRAMES.items():
        (Path(out_dir) / f"e{frame}.svg").write_text(eyes_svg(openness, look))


if __name__ == "__main__":
    main(sys.argv[1])
