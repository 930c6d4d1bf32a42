"""The owl's beak: m1 to m5, from shut to wide open for the hoot, played 1, 2, 3, 4, 5, 1.

All frames share one size; the scene puts their centre 5 pt right of and 25 pt above the owl's
centre, between and just below its eyes. The upper beak stays put, the lower one drops and the
dark mouth opens behind them.
"""
import sys
from pathlib import Path

from lbassets import svgkit
from lbassets.svgkit import fmt

SIZE = (40, 30)
BEAK = "#ff9a1f"
MOUTH = "#5a1f2e"
FRAMES = {1: 0.0, 2: 0.25, 3: 0.5, 4: 0.75, 5: 1.0}


def beak_svg(opening):
    cx = SIZE[0] / 2
    drop = 10 * opening
    body = ""
    if opening > 0:
        body += (f'<ellipse cx="{fmt(cx)}" cy="{fmt(12 + drop / 2)}" rx="{fmt(6 + 6 * opening)}" '
                 f'ry="{fmt(3 + drop / 2)}" {svgkit.paint(MOUTH, True, 2)}/>'
                 f'<ellipse cx="{fmt(cx)}" cy="{fmt(13 + drop * 0.7)}" rx="{fmt(3 + 3 * opening)}" '
                 f'ry="{fmt(1 + drop * 0.2)}" fill="#ff6b8b"/>')
    lower = (f"M {fmt(cx - 5)} {fmt(13 + drop)} Q {fmt(cx)} {fmt(19 + drop)} {fmt(cx + 5)} {fmt(13 + drop)} "
             f"Q {fmt(cx)} {fmt(15 + drop)} {fmt(cx - 5)} {fmt(13 + drop)} Z")
    body += svgkit.path(lower, svgkit.darker(BEAK, 0.1), True, 2)
    upper = (f"M {fmt(cx - 8)} 6 Q {fmt(cx)} 1.5 {fmt(cx + 8)} 6 Q {fmt(cx + 4)} 11 {fmt(cx)} {fmt(18 - 3 * opening)} "
             f"Q {fmt(cx - 4)} 11 {fmt(cx - 8)} 6 Z")
    body += svgkit.path(upper, "url(#beak)", True, 2) + svgkit.highlight(cx - 3, 5.5, 3, 1.3, 0.5)
    return svgkit.document(*SIZE, body, svgkit.gloss_gradient("beak", BEAK))


def main(out_dir):
    for number, opening in FRAMES.items():
        (Path(out_dir) / f"m{number}.svg").write_text(beak_svg(opening))


if __name__ == "__main__":
    main(sys.argv[1])
