"""The flying parrot of the P scene, in parts: trns, pbody, pwing11-15, pwing21-25, beak1-3, peye1-3.

"trns" is a fully transparent 160 x 120 box that holds the others; every part is centred at a
fixed fraction of it, so each part is drawn here in the holder's own points (y up) and cut out
of it with its canvas box. The parrot is a scarlet macaw flying left: its head at the upper
left with the eye on a cream cheek and the hooked beak at the front, the tail streaming right.
The near wing (pwing1x, in front of the body) and the far wing (pwing2x, behind it) beat from
up (frame 1) to down (frame 5); the beak opens 1 shut, 2 half, 3 wide; the eye 1 open, 2
half shut, 3 shut.
"""
import math
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import PALETTE, fmt

HOLDER = (160, 120)
RED = PALETTE["red"]
YELLOW = PALETTE["yellow"]
BLUE = PALETTE["blue"]
CREAM = PALETTE["cream"]
BEAK_UPPER = "#f4ead2"
BEAK_LOWER = "#4a4458"
MOUTH = "#7a1f35"
PUPIL = svgkit.OUTLINE
THIN = 1.6  # outline of the small parts


class Canvas:
    """A part's picture: `size` points, centred at `centre` in the holder's points (y up)."""

    def __init__(self, size, centre):
        self.width, self.height = size
        self.left = centre[0] - self.width / 2
        self.top = centre[1] + self.height / 2

    def point(self, x, y):
        return f"{fmt(x - self.left)} {fmt(self.top - y)}"

    def path(self, points, closed=True):
        """A smooth outline through holder points: quadratic curves between their midpoints."""
        mids = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(points, points[1:] + points[:1])]
        d = f"M {self.point(*mids[-1])} "
        for corner, mid in zip(points, mids):
            d += f"Q {self.point(*corner)} {self.point(*mid)} "
        return d + ("Z" if closed else "")

    def ellipse(self, cx, cy, rx, ry, fill, outline=True, width=svgkit.OUTLINE_WIDTH, turn=0, extra=""):
        x, y = cx - self.left, self.top - cy
        rotate = f' transform="rotate({fmt(turn)} {fmt(x)} {fmt(y)})"' if turn else ""
        return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{rotate} '
                f'{svgkit.paint(fill, outline, width)}{extra}/>')

    def document(self, body, defs=""):
        return svgkit.document(self.width, self.height, body, defs)


def gloss(gradient_id, colour):
    return svgkit.gloss_gradient(gradient_id, colour)


# Holder points that the scene fixes: where each part's centre goes.
W, H = HOLDER
BODY = Canvas((150, 110), (W * 0.5, H * 0.5))
# Both wings share one canvas size: the resource check takes pwing11-25 for one set of frames.
WING_SIZE = (88, 112)
FRONT_WING = Canvas(WING_SIZE, (W / 2.1, H / 2.7))
BACK_WING = Canvas(WING_SIZE, (W / 5.6, H / 2.2))
BEAK = Canvas((24, 24), (W / 14, H / 1.66))
EYE = Canvas((14, 14), (W / 11, H / 1.3))

HEAD = (28, 86, 21)
TORSO = (72, 63, 44, 24, 12)  # centre, radii, clockwise turn in degrees


def body_svg():
    c = BODY
    tail = ""
    for lift, length, colour in ((8, 46, RED), (-4, 50, RED), (-14, 42, BLUE)):
        root = (100, 60)
        tip = (root[0] + length, root[1] - 10 + lift)
        side = 6
        feather = [root, (root[0] + length * 0.5, root[1] + side + lift * 0.5), tip,
                   (root[0] + length * 0.5, root[1] - side + lift * 0.5)]
        tail += svgkit.path(c.path(feather), colour)
    cx, cy, rx, ry, turn = TORSO
    hx, hy, hr = HEAD
    double = svgkit.OUTLINE_WIDTH * 2
    # Outlined twice as thick, then filled again on top: one outline round head and torso together.
    union = (c.ellipse(cx, cy, rx, ry, RED, True, double, turn) + c.ellipse(hx, hy, hr, hr, RED, True, double)
             + c.ellipse(cx, cy, rx, ry, "url(#red)", False, turn=turn) + c.ellipse(hx, hy, hr, hr, "url(#red)", False))
    cheek = c.ellipse(18, 90, 11, 10, CREAM, True, THIN)
    crest = svgkit.path(c.path([(30, 104), (40, 113), (44, 100)]), RED, True, 2)
    belly = c.ellipse(62, 52, 24, 9, svgkit.lighter(RED, 0.25), False, turn=turn)
    shine = c.ellipse(24, 98, 7, 3.5, "#ffffff", False, extra=' opacity="0.4"') + \
        c.ellipse(70, 78, 20, 4, "#ffffff", False, turn=turn, extra=' opacity="0.3"')
    return c.document(tail + crest + union + belly + cheek + shine, gloss("red", RED))


def wing_points(root, length, width, angle):
    """A wing from `root` pointing `angle` degrees (holder frame), its feathers scalloped behind."""
    along = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
    across = (-along[1], along[0])

    def at(u, v):
        return (root[0] + along[0] * u + across[0] * v, root[1] + along[1] * u + across[1] * v)

    lead = [at(0, width * 0.55), at(length * 0.55, width * 0.6), at(length, 0)]
    scallops = [at(length * (1 - k * 0.16), -width * (0.35 + 0.12 * k)) for k in range(1, 5)]
    return lead + scallops + [at(0, -width * 0.6)], at


def wing_svg(canvas, root, length, width, angle, colours, gradient):
    points, at = wing_points(root, length, width, angle)
    base, middle, tips = colours
    body = svgkit.path(canvas.path(points), f"url(#{gradient})")
    band = [at(0, width * 0.5), at(length * 0.45, width * 0.5), at(length * 0.6, 0), at(length * 0.4, -width * 0.5),
            at(0, -width * 0.5)]
    body += svgkit.path(canvas.path(band), middle, True, 2)
    body += svgkit.path(canvas.path([at(0, width * 0.4), at(length * 0.2, 0), at(0, -width * 0.4)]), base, True, 2)
    for k in range(1, 4):
        a, b = at(length * (0.62 + 0.05 * k), -width * 0.35), at(length * (0.5 + 0.06 * k), width * 0.1)
        body += f'<path d="M {canvas.point(*a)} L {canvas.point(*b)}" {svgkit.paint("none", True, 1.2)}/>'
    return canvas.document(body, gloss(gradient, tips))


def front_wings():
    # From up to down; the shoulder sits on the back, a little behind the middle.
    angles = [28, 4, -20, -45, -70]
    return {f"pwing1{n}": wing_svg(FRONT_WING, (68, 68), 54, 24, a, (RED, YELLOW, BLUE), "near")
            for n, a in enumerate(angles, 1)}


def back_wings():
    # The far wing shows past the neck: it reaches forward, up at first and down at the end.
    angles = [140, 160, 180, 200, 220]
    return {f"pwing2{n}": wing_svg(BACK_WING, (50, 72), 40, 18, a,
                                   (svgkit.darker(RED, 0.2), svgkit.darker(YELLOW, 0.2), svgkit.darker(BLUE, 0.2)), "far")
            for n, a in enumerate(angles, 1)}


def beak_svg(opening):
    """In the beak's own 24 x 24 points (y down): the hinge at the right, the hook at the left."""
    hinge = (20, 14)
    turn = -28 * opening
    lower = (f'<path d="M 21 13 C 15 13 9 15 7 18 C 10 21 16 21 21 17 Z" '
             f'transform="rotate({fmt(turn)} {hinge[0]} {hinge[1]})" {svgkit.paint(BEAK_LOWER, True, THIN)}/>')
    mouth = ""
    if opening:
        mouth = (f'<path d="M 21 13 L 8 {fmt(15 + 6 * opening)} L 12 12 Z" '
                 f'{svgkit.paint(MOUTH, True, 1.2)}/>')
    upper = (f'<path d="M 22 2.5 C 11 0.5 2 6 3 21 C 6 15 12 12.5 22 14 Z" {svgkit.paint("url(#beak)", True, THIN)}/>'
             + svgkit.highlight(14, 5, 4, 1.6, 0.6))
    return svgkit.document(24, 24, lower + mouth + upper, gloss("beak", BEAK_UPPER))


def eye_svg(shut):
    """Open (0), half shut (0.5), shut (1): a cream lid comes down over the eye."""
    body = svgkit.circle(7, 7, 5.4, "#ffffff", True, 1.4) + svgkit.circle(5.6, 7.2, 2.9, PUPIL, False)
    body += svgkit.circle(4.6, 6, 0.9, "#ffffff", False)
    if shut:
        lid_bottom = 1.6 + 10.8 * shut
        body += (f'<path d="M 1.6 7 A 5.4 5.4 0 0 1 12.4 7 L 12.4 {fmt(min(lid_bottom, 7))} '
                 f'Q 7 {fmt(lid_bottom + 1)} 1.6 {fmt(min(lid_bottom, 7))} Z" {svgkit.paint(svgkit.darker(CREAM, 0.08), True, 1.4)}/>')
        if shut == 1:
            body = (svgkit.circle(7, 7, 5.4, svgkit.darker(CREAM, 0.08), True, 1.4)
                    + f'<path d="M 2.4 7.5 Q 7 11 11.6 7.5" {svgkit.paint("none", True, 1.4)}/>')
    return svgkit.document(14, 14, body)


def pictures():
    pictures = {"trns": svgkit.document(*HOLDER, ""), "pbody": body_svg()}
    pictures.update(front_wings())
    pictures.update(back_wings())
    for n, opening in ((1, 0), (2, 0.5), (3, 1)):
        pictures[f"beak{n}"] = beak_svg(opening)
    for n, shut in ((1, 0), (2, 0.5), (3, 1)):
        pictures[f"peye{n}"] = eye_svg(shut)
    return pictures


def main(out_dir):
    for name, svg in pictures().items():
        (Path(out_dir) / f"{name}.svg").write_text(svg)


if __name__ == "__main__":
    main(sys.argv[1])
