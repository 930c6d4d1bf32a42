"""The J scene's jellyfish, frames jf1-jf10 of one sheet: a pink jellyfish with a smiling face.

The scene plays 1 to 10 and back at 0.1 s a frame, so the frames run from the bell at its widest
and flattest (jf1) to squeezed narrow and tall (jf10), with the tentacles swaying one way and
back; played forward and backward that is one slow swim stroke. The physics box, the touch test
and the drag clamp are the whole picture, so the bell and tentacles fill it; the frames share
one size.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

SIZE = (80, 100)
FRAMES = 10
BELL = PALETTE["pink"]
TENTACLE_COLOURS = [PALETTE["purple"], svgkit.lighter(PALETTE["pink"], 0.2), PALETTE["purple"],
                    svgkit.lighter(PALETTE["pink"], 0.2), PALETTE["purple"]]
CENTRE_X = 40
TENTACLE_END = 96  # pt: the longest tentacle's tip, 4 pt above the picture's bottom


def bell(squeeze):
    """A dome whose rim is a row of scallops; squeeze 0 is wide and flat, 1 narrow and tall."""
    rx = 36 - 8 * squeeze
    top = 4 + 1 * (1 - squeeze)
    rim = 48 + 4 * squeeze
    left, right = CENTRE_X - rx, CENTRE_X + rx
    d = (f"M {fmt(left)} {fmt(rim)} C {fmt(left)} {fmt(top + 6)} {fmt(CENTRE_X - rx * 0.55)} {fmt(top)} "
         f"{fmt(CENTRE_X)} {fmt(top)} C {fmt(CENTRE_X + rx * 0.55)} {fmt(top)} {fmt(right)} {fmt(top + 6)} "
         f"{fmt(right)} {fmt(rim)}")
    scallops = 5
    step = (right - left) / scallops
    for i in range(scallops):
        x_end = right - step * (i + 1)
        d += f" Q {fmt(x_end + step / 2)} {fmt(rim + 6)} {fmt(x_end)} {fmt(rim)}"
    return d + " Z", rim, rx, top


def tentacle(x0, y0, length, phase, sway):
    """A wavy ribbon hanging from the rim, swaying more towards its tip."""
    points = []
    for k in range(13):
        s = k / 12
        x = x0 + math.sin(phase + s * 5.0) * 3.2 * s + sway * s * s
        points.append((x, y0 + length * s))
    return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def face(rim, rx, squeeze):
    eye_y = rim - 18 + 2 * squeeze
    spread = 9 + 2 * (1 - squeeze)
    parts = []
    for side in (-1, 1):
        ex = CENTRE_X + side * spread
        parts.append(svgkit.circle(ex, eye_y, 4.6, "#ffffff", True, 1.6))
        parts.append(svgkit.circle(ex + 0.6, eye_y + 0.8, 2.6, OUTLINE, outline=False))
        parts.append(svgkit.circle(ex - 0.4, eye_y - 0.4, 0.9, "#ffffff", outline=False))
        parts.append(f'<ellipse cx="{fmt(CENTRE_X + side * (spread + 6))}" cy="{fmt(eye_y + 7)}" rx="3.4" '
                     f'ry="2.2" fill="#ff8fb3" opacity="0.9"/>')
    mouth = 3 + 2 * squeeze  # the smile opens wider as the bell squeezes
    parts.append(f'<path d="M {fmt(CENTRE_X - 6)} {fmt(eye_y + 6)} Q {fmt(CENTRE_X)} {fmt(eye_y + 6 + mouth * 2)} '
                 f'{fmt(CENTRE_X + 6)} {fmt(eye_y + 6)} Z" {svgkit.paint("#b8323f", True, 1.6)}/>')
    return "".join(parts)


def jellyfish_svg(frame):
    t = (frame - 1) / (FRAMES - 1)
    squeeze = 0.5 - 0.5 * math.cos(math.pi * t)  # eased, so the stroke slows at either end
    phase = math.pi * t
    sway = 4 * math.sin(math.pi * t * 2) * 0.5
    bell_d, rim, rx, top = bell(squeeze)
    defs = (svgkit.gloss_gradient("bell", BELL)
            + f'<radialGradient id="glow" cx="0.5" cy="0.4" r="0.6">'
              f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
              f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    tentacles = []
    count = len(TENTACLE_COLOURS)
    for i, colour in enumerate(TENTACLE_COLOURS):
        x0 = CENTRE_X - rx * 0.7 + (rx * 1.4) * i / (count - 1)
        length = TENTACLE_END - rim - 2 - 6 * abs(i - 2)
        d = tentacle(x0, rim + 1, length, phase + i * 1.3, sway)
        tentacles.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="6.5" '
                         f'stroke-linecap="round" stroke-linejoin="round"/>'
                         f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="3.6" '
                         f'stroke-linecap="round" stroke-linejoin="round"/>')
    spots = "".join(svgkit.circle(CENTRE_X + dx * (rx / 32), top + dy, r, svgkit.lighter(BELL, 0.35),
                                  outline=False)
                    for dx, dy, r in ((-18, 16, 2.6), (16, 12, 3.2), (22, 24, 2.0), (-24, 28, 1.8)))
    parts = ["".join(tentacles),
             f'<path d="{bell_d}" {svgkit.paint("url(#bell)")}/>',
             f'<path d="{bell_d}" fill="url(#glow)"/>',
             spots,
             svgkit.highlight(CENTRE_X - rx * 0.45, top + 9, rx * 0.28, 4.5, 0.45),
             face(rim, rx, squeeze)]
    return svgkit.document(*SIZE, "".join(parts), defs)


def main(out_dir):
    for frame in range(1, FRAMES + 1):
        (Path(out_dir) / f"jf{frame}.svg").write_text(jellyfish_svg(frame))


if __name__ == "__main__":
    main(sys.argv[1])
