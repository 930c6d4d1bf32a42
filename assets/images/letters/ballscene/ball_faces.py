"""The B scene's ball and its two faces: ball, expression1 (happy), expression2 ("ouch").

The ball's disc is its physics circle (radius = width / 2), so it touches all four sides of its
square picture, outline included. The faces are a child at the ball's centre that turns with
it, swapped by texture: both share one size and stay well inside the disc.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import OUTLINE, PALETTE, fmt

BALL = 80
FACE = 50
BALL_COLOUR = PALETTE["red"]
SEAM = PALETTE["yellow"]
CHEEK = "#ff8fb1"


def ball_svg():
    c = BALL / 2
    r = c - svgkit.OUTLINE_WIDTH / 2
    defs = (svgkit.gloss_gradient("ball", BALL_COLOUR)
            + f'<clipPath id="disc"><circle cx="{fmt(c)}" cy="{fmt(c)}" r="{fmt(r)}"/></clipPath>')
    # Two bands of a playground ball curving round the sides, clipped to the disc.
    band = svgkit.lighter(SEAM, 0.1)
    seams = (f'<g clip-path="url(#disc)" fill="none" stroke-linecap="round">'
             f'<path d="M {fmt(c - 20)} -4 Q {fmt(c - 38)} {fmt(c)} {fmt(c - 20)} {fmt(BALL + 4)}" '
             f'stroke="{band}" stroke-width="7"/>'
             f'<path d="M {fmt(c + 20)} -4 Q {fmt(c + 38)} {fmt(c)} {fmt(c + 20)} {fmt(BALL + 4)}" '
             f'stroke="{band}" stroke-width="7"/></g>')
    body = (svgkit.circle(c, c, r, "url(#ball)", outline=False) + seams
            + svgkit.highlight(c - 12, c - 24, 16, 7, 0.45)
            + svgkit.circle(c, c, r, "none"))
    return svgkit.document(BALL, BALL, body, defs)


def eye(cx, cy):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="3.6" ry="4.8" fill="{OUTLINE}"/>'
            + svgkit.circle(cx - 1.2, cy - 1.8, 1.3, "#ffffff", outline=False))


def cheeks(y):
    return "".join(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="4.2" ry="2.6" fill="{CHEEK}" opacity="0.8"/>'
                   for x in (FACE / 2 - 15, FACE / 2 + 15))


def happy_svg():
    c = FACE / 2
    mouth = (f'<path d="M {fmt(c - 9)} {fmt(c + 6)} Q {fmt(c)} {fmt(c + 17)} {fmt(c + 9)} {fmt(c + 6)} Z" '
             f'{svgkit.paint("#a8233a", True, 2.2)}/>'
             f'<path d="M {fmt(c - 4)} {fmt(c + 11.5)} Q {fmt(c)} {fmt(c + 9)} {fmt(c + 4)} {fmt(c + 11.5)} '
             f'Q {fmt(c)} {fmt(c + 13.5)} {fmt(c - 4)} {fmt(c + 11.5)} Z" fill="#ff8fa0"/>')
    body = eye(c - 8, c - 6) + eye(c + 8, c - 6) + cheeks(c + 4) + mouth
    return svgkit.document(FACE, FACE, body)


def squeezed_eye(cx, cy, toward):
    """A tightly shut eye pointing at the nose: '>' on the left (`toward` +1), '<' on the right (-1)."""
    d = (f"M {fmt(cx - 4 * toward)} {fmt(cy - 4)} L {fmt(cx + 3 * toward)} {fmt(cy)} "
         f"L {fmt(cx - 4 * toward)} {fmt(cy + 4)}")
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="2.6" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def ouch_svg():
    c = FACE / 2
    mouth = (f'<ellipse cx="{fmt(c)}" cy="{fmt(c + 10)}" rx="5.2" ry="6.2" '
             f'{svgkit.paint("#a8233a", True, 2.2)}/>')
    # A bump of surprise over the brow.
    drop = (f'<path d="M {fmt(c + 17)} {fmt(c - 19)} Q {fmt(c + 21)} {fmt(c - 13)} {fmt(c + 17)} {fmt(c - 11)} '
            f'Q {fmt(c + 13)} {fmt(c - 13)} {fmt(c + 17)} {fmt(c - 19)} Z" {svgkit.paint("#bfe9ff", True, 1.4)}/>')
    brows = (f'<path d="M {fmt(c - 13)} {fmt(c - 14)} L {fmt(c - 4)} {fmt(c - 11)} M {fmt(c + 13)} {fmt(c - 14)} '
             f'L {fmt(c + 4)} {fmt(c - 11)}" fill="none" stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round"/>')
    body = (squeezed_eye(c - 8, c - 4, 1) + squeezed_eye(c + 8, c - 4, -1) + brows
            + cheeks(c + 4) + mouth + drop)
    return svgkit.document(FACE, FACE, body)


def main(out_dir):
    out = Path(out_dir)
    (out / "ball.svg").write_text(ball_svg())
    (out / "expression1.svg").write_text(happy_svg())
    (out / "expression2.svg").write_text(ouch_svg())


if __name__ == "__main__":
    main(sys.argv[1])
