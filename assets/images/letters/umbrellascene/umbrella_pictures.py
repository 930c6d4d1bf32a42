"""The U scene's canopy in three colours (u1d red, u1d2 sky blue, u1d3 yellow) and the raindrop.

The canopy's body is a half disc of the picture's half width whose flat side runs through the
picture's centre, so the dome fills the upper half of a square canvas and the lower half is
empty; the three are swapped as textures and share one size. Below the dome hangs the
top of the stick, down to the hinge 78 points under the dome's centre, where it meets the handle's
shaft: it turns with the canopy, and it bridges the gap between the shaft and the face. The drop
is a white tear on transparency: the rain tints it pale blue.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, fmt

CANOPY = 186  # the hinge on the shaft then meets with the least snap
DROP = 8
COLOURS = {"u1d": "#ff4f5e", "u1d2": "#41b6f5", "u1d3": "#ffd23f"}
PANELS = 4
SCALLOP_DEPTH = 7
STICK_X = -1.3  # points from the middle: the hinge's place on the canopy
STICK_LENGTH = 84
WOOD = "#b9793f"


def canopy_svg(colour):
    c = CANOPY / 2
    r = c - 2  # the outline stays on the canvas
    rim = c - 1
    # The dome, its lower edge a row of scallops between the panel ribs, just above the centre line.
    d = f"M {fmt(c - r)} {fmt(rim)} A {fmt(r)} {fmt(r)} 0 0 1 {fmt(c + r)} {fmt(rim)}"
    step = 2 * r / PANELS
    for i in range(PANELS):
        x0 = c + r - i * step
        d += f" Q {fmt(x0 - step / 2)} {fmt(rim - SCALLOP_DEPTH * 2)} {fmt(x0 - step)} {fmt(rim)}"
    d += " Z"
    defs = svgkit.gloss_gradient("dome", colour)
    dome = f'<path d="{d}" {svgkit.paint("url(#dome)")}/>'
    ribs = "".join(
        f'<path d="M {fmt(c)} {fmt(c - r + 2)} Q {fmt(c + (x - c) * 0.55)} {fmt(c - r * 0.55)} '
        f'{fmt(x)} {fmt(rim)}" fill="none" stroke="{svgkit.darker(colour, 0.3)}" stroke-width="2" '
        f'stroke-linecap="round"/>'
        for x in (c - r + step * k for k in range(1, PANELS)))
    stripes = (f'<path d="M {fmt(c - r * 0.55)} {fmt(rim - r * 0.45)} Q {fmt(c)} {fmt(rim - r * 0.62)} '
               f'{fmt(c + r * 0.55)} {fmt(rim - r * 0.45)}" fill="none" stroke="#ffffff" stroke-width="5" '
               f'stroke-linecap="round" opacity="0.55"/>')
    stick_d = f"M {fmt(c + STICK_X)} {fmt(c)} L {fmt(c + STICK_X)} {fmt(c + STICK_LENGTH)}"
    stick = (f'<path d="{stick_d}" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="{stick_d}" fill="none" stroke="{WOOD}" stroke-width="5" stroke-linecap="round"/>')
    shine = svgkit.highlight(c - r * 0.45, c - r * 0.68, r * 0.22, r * 0.1, 0.45)
    tip = (svgkit.rounded_rect(c - 3, c - r - 1, 6, 9, 2, svgkit.darker(colour, 0.2), True, 2)
           + svgkit.circle(c, c - r - 1, 3, "#fff3d6", True, 1.5))
    return svgkit.document(CANOPY, CANOPY, stick + dome + ribs + stripes + shine + tip, defs)


def drop_svg():
    s = DROP
    d = (f"M {fmt(s / 2)} 0.4 C {fmt(s * 0.62)} {fmt(s * 0.3)} {fmt(s * 0.88)} {fmt(s * 0.5)} "
         f"{fmt(s * 0.88)} {fmt(s * 0.68)} A {fmt(s * 0.38)} {fmt(s * 0.3)} 0 0 1 {fmt(s * 0.12)} {fmt(s * 0.68)} "
         f"C {fmt(s * 0.12)} {fmt(s * 0.5)} {fmt(s * 0.38)} {fmt(s * 0.3)} {fmt(s / 2)} 0.4 Z")
    return svgkit.document(s, s, f'<path d="{d}" fill="#ffffff"/>')


def main(out_dir):
    for name, colour in COLOURS.items():
        (Path(out_dir) / f"{name}.svg").write_text(canopy_svg(colour))
    (Path(out_dir) / "drop1.svg").write_text(drop_svg())


if __name__ == "__main__":
    main(sys.argv[1])
