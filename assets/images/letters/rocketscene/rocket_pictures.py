"""The R scene's rocket, its flame and the eight sky pictures that fall past it.

The rocket (r1) stands upright with its nozzle at the very bottom of the picture. The flame
hangs from the rocket's lower left corner by the anchor (-0.75, 0.915): in the rocket's space it
spans 0.75 to 1.75 flame widths across and reaches 0.085 flame heights up into the rocket. So
the flame is 0.4 rocket widths wide (it is then centred under the rocket) and about 0.46 rocket
heights tall (its tip meets the lower edge of the rocket's touch box); its top 0.085 lies behind
the nozzle's lip, which is drawn no wider than the flame. The flame flickers by squashing
towards its top, so its top is the hot white end.

The targets p4 ... p11 share one size; each stays well inside its box, so the wobble, which turns
them about their centres, never shows a cut edge.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

ROCKET = (60, 120)
FLAME = (24, 56)
TARGET = (52, 52)

HULL = "#f1f3fa"
HULL_SHADE = "#c9cfdf"
METAL = "#8e96b0"
GLASS = "#8fd8ff"


def rocket_svg():
    w, h = ROCKET
    cx = w / 2
    defs = (svgkit.gloss_gradient("fin", PALETTE["red"]) + svgkit.gloss_gradient("nose", PALETTE["red"])
            + f'<linearGradient id="hull" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{HULL_SHADE}"/><stop offset="0.4" stop-color="{HULL}"/>'
            f'<stop offset="1" stop-color="{HULL_SHADE}"/></linearGradient>')
    parts = [
        # Fins behind the hull, reaching out to the picture's sides.
        svgkit.path(f"M 16 66 Q 4 76 3 98 Q 3 104 9 102 L 18 96 Z", "url(#fin)"),
        svgkit.path(f"M 44 66 Q 56 76 57 98 Q 57 104 51 102 L 42 96 Z", "url(#fin)"),
        # Nozzle: no wider than the flame (24 pt), its lip on the picture's bottom edge.
        svgkit.path(f"M {fmt(cx - 8)} 100 L {fmt(cx + 8)} 100 L {fmt(cx + 11)} 118 "
                    f"L {fmt(cx - 11)} 118 Z", METAL),
        # Hull: a bullet shape from the nose tip down to the base.
        svgkit.path(f"M {fmt(cx)} 3 Q 47 16 47 54 L 45 100 Q {fmt(cx)} 104 15 100 L 13 54 "
                    f"Q 13 16 {fmt(cx)} 3 Z", "url(#hull)"),
        # Red nose cone band.
        svgkit.path(f"M {fmt(cx)} 3 Q 41 11 44.5 30 Q {fmt(cx)} 35 15.5 30 Q 19 11 {fmt(cx)} 3 Z",
                    "url(#nose)"),
        # A stripe round the belly.
        svgkit.path(f"M 13.4 78 Q {fmt(cx)} 83 46.6 78 L 46.2 87 Q {fmt(cx)} 92 13.8 87 Z",
                    PALETTE["sky"]),
        # The middle fin, seen edge-on.
        svgkit.rounded_rect(cx - 3, 84, 6, 24, 3, "url(#fin)"),
        # Porthole.
        svgkit.circle(cx, 52, 9.5, METAL),
        svgkit.circle(cx, 52, 6.2, GLASS, width=1.5),
        svgkit.highlight(cx - 2.2, 49.6, 2.6, 1.6, 0.7),
        svgkit.highlight(22, 44, 3, 14, 0.45),
    ]
    return svgkit.document(w, h, "".join(parts), defs)


def flame_svg():
    w, h = FLAME
    cx = w / 2
    defs = ('<linearGradient id="fire" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fff6c2"/><stop offset="0.3" stop-color="#ffd23f"/>'
            '<stop offset="0.75" stop-color="#ff9a1f"/><stop offset="1" stop-color="#ff4f5e"/>'
            '</linearGradient>')
    outer = (f"M 2 2 L {fmt(w - 2)} 2 Q {fmt(w - 1.5)} 22 {fmt(cx + 4)} 40 "
             f"Q {fmt(cx + 1)} 48 {fmt(cx)} {fmt(h - 2)} Q {fmt(cx - 1)} 48 {fmt(cx - 4)} 40 "
             f"Q 1.5 22 2 2 Z")
    inner = (f"M 7 3 L {fmt(w - 7)} 3 Q {fmt(w - 6.5)} 18 {fmt(cx + 2)} 30 "
             f"Q {fmt(cx)} 36 {fmt(cx)} 38 Q {fmt(cx)} 36 {fmt(cx - 2)} 30 Q 6.5 18 7 3 Z")
    parts = [
        svgkit.path(outer, "url(#fire)", width=2),
        svgkit.path(inner, "#fff6c2", outline=False),
        svgkit.highlight(cx, 6, 6, 2.4, 0.8),
    ]
    return svgkit.document(w, h, "".join(parts), defs)


def star_points(cx, cy, outer, inner, count=5, turn=-math.pi / 2):
    points = []
    for k in range(2 * count):
        r = outer if k % 2 == 0 else inner
        a = turn + math.pi / count * k
        points.append(f"{fmt(cx + r * math.cos(a))} {fmt(cy + r * math.sin(a))}")
    return "M " + " L ".join(points) + " Z"


def planet():
    defs = svgkit.gloss_gradient("planet", PALETTE["orange"])
    body = (svgkit.circle(26, 26, 18, "url(#planet)")
            + svgkit.path("M 10 20 Q 26 25 42 18", "none", width=2)
            + svgkit.path("M 9 31 Q 26 36 43 30", "none", width=2)
            + svgkit.circle(33, 37, 3, svgkit.darker(PALETTE["orange"], 0.15), width=1.5)
            + svgkit.highlight(19, 17, 6, 3.2, 0.5))
    return defs, body


def moon():
    defs = svgkit.gloss_gradient("moon", PALETTE["yellow"])
    body = (svgkit.path("M 31 7 A 19 19 0 1 0 45 36 A 15 15 0 1 1 31 7 Z", "url(#moon)")
            + svgkit.circle(17, 30, 2.4, svgkit.darker(PALETTE["yellow"], 0.12), width=1.2)
            + svgkit.circle(23, 39, 1.8, svgkit.darker(PALETTE["yellow"], 0.12), width=1.2)
            + svgkit.highlight(17, 18, 3, 5, 0.5))
    return defs, body


def star():
    defs = svgkit.gloss_gradient("star", PALETTE["yellow"])
    body = (svgkit.path(star_points(26, 27.5, 20, 8.5), "url(#star)")
            + svgkit.circle(21.5, 27, 1.6, svgkit.OUTLINE, outline=False)
            + svgkit.circle(30.5, 27, 1.6, svgkit.OUTLINE, outline=False)
            + svgkit.path("M 22.5 31.5 Q 26 34.5 29.5 31.5", "none", width=1.4)
            + svgkit.highlight(22, 18, 3, 2, 0.6))
    return defs, body


def comet():
    defs = ('<linearGradient id="tail" x1="1" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{PALETTE["sky"]}" stop-opacity="0.15"/>'
            f'<stop offset="1" stop-color="{PALETTE["sky"]}"/></linearGradient>'
            + svgkit.gloss_gradient("head", PALETTE["teal"]))
    body = (svgkit.path("M 46 6 L 26 34 Q 18 40 14 34 Q 12 28 20 24 Z", "url(#tail)")
            + svgkit.path("M 40 8 L 22 30", "#ffffff", width=1.6)
            + svgkit.circle(17, 35, 10, "url(#head)")
            + svgkit.highlight(14, 31, 3.4, 2, 0.6))
    return defs, body


def satellite():
    panel = PALETTE["blue"]
    defs = svgkit.gloss_gradient("box", PALETTE["cream"])
    body = ("<g transform=\"rotate(-30 26 26)\">"
            + svgkit.rounded_rect(3, 20, 15, 12, 1.5, panel, width=2)
            + svgkit.rounded_rect(34, 20, 15, 12, 1.5, panel, width=2)
            + svgkit.path("M 10.5 20 L 10.5 32 M 41.5 20 L 41.5 32", "none", width=1.2)
            + svgkit.path("M 18 26 L 34 26", "none", width=2)
            + svgkit.rounded_rect(19, 17, 14, 18, 3, "url(#box)")
            + svgkit.path("M 26 17 L 26 10", "none", width=2)
            + svgkit.circle(26, 8.5, 2.6, PALETTE["red"], width=1.6)
            + "</g>")
    return defs, body


def ufo():
    defs = svgkit.gloss_gradient("saucer", PALETTE["purple"]) + svgkit.gloss_gradient("dome", PALETTE["lime"])
    body = (svgkit.path("M 16 24 Q 16 11 26 11 Q 36 11 36 24 Z", "#c6f2ff")
            + svgkit.circle(26, 19, 4.6, "url(#dome)", width=1.6)
            + svgkit.circle(24.6, 18.4, 1, svgkit.OUTLINE, outline=False)
            + svgkit.circle(27.4, 18.4, 1, svgkit.OUTLINE, outline=False)
            + svgkit.path("M 4 29 Q 6 22 26 22 Q 46 22 48 29 Q 46 37 26 37 Q 6 37 4 29 Z", "url(#saucer)")
            + "".join(svgkit.circle(x, 30.5, 2, PALETTE["yellow"], width=1.2) for x in (13, 22, 30, 39))
            + svgkit.highlight(20, 14.5, 3, 1.6, 0.6))
    return defs, body


def ring_half(d, colour):
    """Half of a ring: a wide outline stroke with the ring's colour drawn inside it."""
    return (svgkit.path(d, "none", width=5.5)
            + f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="2.5" stroke-linecap="round"/>')


def ringed_planet():
    ring = PALETTE["yellow"]
    defs = svgkit.gloss_gradient("ringed", PALETTE["pink"])
    # The ring's back half, the planet, then the front half over it.
    body = (ring_half("M 4 30 Q 8 17 26 19 Q 44 17 48 24", ring)
            + svgkit.circle(26, 26, 14, "url(#ringed)")
            + ring_half("M 48 24 Q 50 34 26 37 Q 4 38 4 30", ring)
            + svgkit.highlight(21, 18, 4, 2.2, 0.5))
    return defs, body


def cloud():
    body = (svgkit.path("M 10 36 Q 3 36 4 29 Q 5 23 12 23 Q 13 13 23 13 Q 31 13 34 20 "
                        "Q 37 16 42 18 Q 48 21 46 28 Q 50 31 47 35 Q 45 37 41 37 Z", PALETTE["white"])
            + svgkit.path("M 10 33 Q 26 36 44 32", "none", width=1, outline=False)
            + svgkit.highlight(20, 19, 5, 2.4, 0.8))
    return "", body


# p4 ... p11, in the order the scene's table names them.
TARGETS = [planet, moon, star, comet, satellite, ufo, ringed_planet, cloud]


def main(out_dir):
    out = Path(out_dir)
    (out / "r1.svg").write_text(rocket_svg())
    (out / "flame.svg").write_text(flame_svg())
    for number, draw in enumerate(TARGETS, start=4):
        defs, body = draw()
        (out / f"p{number}.svg").write_text(svgkit.document(TARGET[0], TARGET[1], body, defs))


if __name__ == "__main__":
    main(sys.argv[1])
