"""The five rows of pond water (wave1-wave5) shared by the D, W and Y scenes.

Each row is a scalloped crest along its top edge with opaque water below it and nothing above,
so the rows overlap like a shingle; wave1 is the frontmost and darkest, wave5 the farthest and
lightest. They are centred on the visible bottom and sway 15 points each way, so they are 520
points wide (at least the visible width plus 30). Wave 1's height sets every row's height in
the scenes and must be at least 28 points, so that its lower edge stays below the screen while
it bobs 10 points up.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (520, 60)
CREST_Y = 10        # the crest's mean height below the top edge
# (water colour, scallop length in points, phase in scallops) from front to back.
ROWS = [("#1f7fc8", 52, 0.0), ("#2b93d6", 48, 0.35), ("#3ea7e2", 44, 0.7),
        ("#58b9ea", 40, 0.15), ("#74caf0", 36, 0.55)]


def crest_points(length, phase, step=2):
    """A row of rounded scallops: each rises quickly to a curled tip and falls slowly."""
    width, _ = SIZE
    points = []
    for x in range(-4, width + 6, step):
        t = (x / length + phase) % 1.0
        lift = math.sin(math.pi * t) ** 2 * (1.0 - 0.35 * t)
        points.append((x, CREST_Y + 6 - 12 * lift))
    return points


def wave_svg(colour, length, phase):
    width, height = SIZE
    crest = crest_points(length, phase)
    line = " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in crest)
    water = f"M {fmt(crest[0][0])} {height + 4} L {line} L {fmt(crest[-1][0])} {height + 4} Z"
    foam = " L ".join(f"{fmt(x)} {fmt(y + 3.2)}" for x, y in crest)
    defs = (f'<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{svgkit.lighter(colour, 0.25)}"/>'
            f'<stop offset="0.4" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{svgkit.darker(colour, 0.12)}"/></linearGradient>')
    body = [f'<path d="{water}" {svgkit.paint("url(#water)")}/>',
            f'<path d="M {foam}" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" '
            f'stroke-dasharray="10 7" opacity="0.75"/>']
    # A few glints in the water, placed by the row's own rhythm so each row differs.
    for k in range(int(width / length)):
        x = (k + 0.5 - phase) * length
        y = CREST_Y + 22 + 10 * ((k * 7) % 3) / 2
        body.append(f'<path d="M {fmt(x - 7)} {fmt(y)} q 7 -4 14 0" fill="none" stroke="#ffffff" '
                    f'stroke-width="1.6" stroke-linecap="round" opacity="0.45"/>')
    return svgkit.document(width, height, "".join(body), defs)


def main(out_dir):
    for number, (colour, length, phase) in enumerate(ROWS, start=1):
        (Path(out_dir) / f"wave{number}.svg").write_text(wave_svg(colour, length, phase))


if __name__ == "__main__":
    main(sys.argv[1])
