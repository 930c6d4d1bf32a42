"""The I scene's pictures: the ice cream, its cone, the bite and the "new ice cream" button.

icecream (180 x 200) is three scoops with a smiling face, sprinkles and a cherry. Its whole box is
the outer clipper's stencil and the bite test's area, so the scoops reach all four edges. Its box
spans y 60-260 at 3:2; its dripping rim hangs over the cone's top, which lies at y 107 there.

cone (100 x 110, 0.55 x the scoops' width) is centred under the scoops by the layout; its rim is at
0.976 of its height and its tip at the bottom.

hole_stencil (48 x 48) is never seen: its opaque pixels are the bite's shape, a round bite with
tooth-mark scallops, hard-edged so nothing faint cuts.

button (52 x 52) is a round badge with a small whole ice cream on it; at 52 pt it stays clear of
the letter on a 16:9 screen too.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

SCOOPS = (180, 200)
CONE = (100, 110)
BITE = 48
BUTTON = 52
ICON = 60  # the icon is drawn on a 60 pt badge and scaled to the button

STRAWBERRY = "#ff8fb8"
VANILLA = "#fff1c4"
MINT = "#8fe3c0"
WAFFLE = "#e9a95b"
WAFFLE_DARK = "#c7843d"
SPRINKLES = [PALETTE["red"], PALETTE["blue"], PALETTE["yellow"], PALETTE["green"], PALETTE["purple"],
             PALETTE["orange"], PALETTE["white"]]


def scoop_path(cx, cy, rx, ry, rim_y, drips):
    """A round top closed by a wavy rim at rim_y with drips hanging from it.

    drips: (x, length) pairs from left to right, x between cx - rx and cx + rx.
    """
    left, right = cx - rx, cx + rx
    d = [f"M {fmt(left)} {fmt(rim_y)}",
         f"C {fmt(left)} {fmt(cy - ry * 1.25)} {fmt(right)} {fmt(cy - ry * 1.25)} {fmt(right)} {fmt(rim_y)}"]
    # Back along the rim from right to left, dipping into each drip.
    x = right
    for drip_x, length in reversed(drips):
        half = 7
        d.append(f"Q {fmt((x + drip_x + half) / 2)} {fmt(rim_y + 5)} {fmt(drip_x + half)} {fmt(rim_y)}")
        d.append(f"L {fmt(drip_x + half)} {fmt(rim_y + length - half)}")
        d.append(f"A {half} {half} 0 0 1 {fmt(drip_x - half)} {fmt(rim_y + length - half)}")
        d.append(f"L {fmt(drip_x - half)} {fmt(rim_y)}")
        x = drip_x - half
    d.append(f"Q {fmt((x + left) / 2)} {fmt(rim_y + 5)} {fmt(left)} {fmt(rim_y)} Z")
    return " ".join(d)


def sprinkles(cx, cy, r, count, seed):
    out = []
    for k in range(count):
        angle = (k * 137.5 + seed * 31) % 360
        dist = r * (0.25 + 0.6 * ((k * 0.618 + seed * 0.1) % 1))
        x = cx + dist * math.cos(math.radians(angle))
        y = cy - abs(dist * math.sin(math.radians(angle))) * 0.8
        tilt = (k * 53) % 180
        colour = SPRINKLES[k % len(SPRINKLES)]
        out.append(f'<rect x="{fmt(x - 3)}" y="{fmt(y - 1)}" width="6" height="2.2" rx="1.1" fill="{colour}" '
                   f'transform="rotate({tilt} {fmt(x)} {fmt(y)})"/>')
    return "".join(out)


def icecream_svg():
    width, height = SCOOPS
    cx = width / 2
    defs = (svgkit.gloss_gradient("strawberry", STRAWBERRY) + svgkit.gloss_gradient("vanilla", VANILLA)
            + svgkit.gloss_gradient("mint", MINT))
    lower = svgkit.path(scoop_path(cx, 150, 86, 34, 160, [(52, 28), (86, 38), (122, 24)]), "url(#strawberry)")
    middle = svgkit.path(scoop_path(cx, 104, 78, 40, 124, [(40, 20), (104, 26), (140, 16)]), "url(#vanilla)")
    top = svgkit.path(scoop_path(cx, 58, 62, 40, 80, [(42, 16), (138, 20)]), "url(#mint)")
    cherry = (f'<path d="M {fmt(cx + 4)} 14 Q {fmt(cx + 10)} 4 {fmt(cx + 20)} 2" fill="none" '
              f'stroke="{svgkit.OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>'
              + svgkit.circle(cx + 2, 20, 10, PALETTE["red"]) + svgkit.highlight(cx - 1, 16, 3.5, 2.2, 0.6))
    eyes = "".join(svgkit.circle(cx + dx, 100, 6.5, svgkit.OUTLINE, outline=False)
                   + svgkit.circle(cx + dx + 2, 98, 2.2, "#ffffff", outline=False) for dx in (-20, 20))
    cheeks = "".join(f'<ellipse cx="{fmt(cx + dx)}" cy="111" rx="7" ry="4" fill="{PALETTE["pink"]}" '
                     f'opacity="0.55"/>' for dx in (-34, 34))
    smile = (f'<path d="M {fmt(cx - 12)} 108 Q {fmt(cx)} 122 {fmt(cx + 12)} 108" fill="none" '
             f'stroke="{svgkit.OUTLINE}" stroke-width="2.6" stroke-linecap="round"/>')
    shine = (svgkit.highlight(cx - 30, 38, 14, 7, 0.45) + svgkit.highlight(cx - 58, 106, 10, 5, 0.45)
             + svgkit.highlight(cx - 66, 148, 8, 4, 0.4))
    body = (lower + middle + top + sprinkles(cx, 56, 52, 18, 1) + shine + cherry + eyes + cheeks + smile)
    return svgkit.document(width, height, body, defs)


def cone_svg():
    width, height = CONE
    rim = height * (1 - 0.976) + 1.3
    tip = height - 2
    cx = width / 2
    inset = svgkit.OUTLINE_WIDTH / 2 + 0.5
    outline = (f"M {fmt(inset)} {fmt(rim + 12)} L {fmt(cx)} {fmt(tip)} "
               f"L {fmt(width - inset)} {fmt(rim + 12)} Z")
    # The waffle's criss-cross, kept inside the cone by a clip of its own shape.
    lines = []
    for k in range(-6, 8):
        x = k * 14
        lines.append(f"M {fmt(x)} {fmt(rim)} L {fmt(x + 90)} {fmt(tip + 10)}")
        lines.append(f"M {fmt(width - x)} {fmt(rim)} L {fmt(width - x - 90)} {fmt(tip + 10)}")
    defs = (f'<clipPath id="waffle"><path d="{outline}"/></clipPath>'
            + svgkit.gloss_gradient("cone", WAFFLE))
    grid = (f'<g clip-path="url(#waffle)"><path d="{" ".join(lines)}" stroke="{WAFFLE_DARK}" '
            f'stroke-width="2.4" fill="none"/></g>')
    band = svgkit.rounded_rect(inset, rim, width - 2 * inset, 16, 7, WAFFLE)
    body = (svgkit.path(outline, "url(#cone)") + grid + svgkit.path(outline, "none")
            + band + svgkit.highlight(30, rim + 6, 16, 3, 0.4))
    return svgkit.document(width, height, body, defs)


def hole_stencil_svg():
    c = BITE / 2
    core = 15
    teeth = "".join(f'<circle cx="{fmt(c + core * math.cos(a))}" cy="{fmt(c + core * math.sin(a))}" r="7.5"/>'
                    for a in (k * 2 * math.pi / 10 for k in range(10)))
    body = f'<g fill="#000000" shape-rendering="crispEdges"><circle cx="{c}" cy="{c}" r="{core + 2}"/>{teeth}</g>'
    return svgkit.document(BITE, BITE, body)


def button_svg():
    defs, face = svgkit.badge(BUTTON, PALETTE["sky"])
    cx = ICON / 2
    cone = svgkit.path(f"M {fmt(cx - 11)} 32 L {fmt(cx)} 52 L {fmt(cx + 11)} 32 Z", WAFFLE, width=2)
    scoop = svgkit.circle(cx, 26, 12, STRAWBERRY, width=2)
    cherry = svgkit.circle(cx + 3, 12, 4, PALETTE["red"], width=1.6)
    shine = svgkit.highlight(cx - 4, 21, 4, 2.4, 0.6)
    icon = f'<g transform="scale({fmt(BUTTON / ICON)})">{cone + scoop + cherry + shine}</g>'
    return svgkit.document(BUTTON, BUTTON, face + icon, defs)


def main(out_dir):
    out = Path(out_dir)
    (out / "icecream.svg").write_text(icecream_svg())
    (out / "cone.svg").write_text(cone_svg())
    (out / "hole_stencil.svg").write_text(hole_stencil_svg())
    (out / "button.svg").write_text(button_svg())


if __name__ == "__main__":
    main(sys.argv[1])
