"""The goat's neck is drawn half in the head's picture and half in the body's, which the scene
lays one over the other. Where the head's picture ends, the body's neck must go on exactly
where the head's left off, outline and all, or the neck shows a step without an outline."""
import runpy
import sys
import tempfile
import types
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TOOLS))
from lbassets import png, raster  # noqa: E402

SHEET = TOOLS.parent / "assets/images/letters/goatscene/goatface_animation.sheet"
ZOOM = 2  # pixels per point: enough to tell the outline from the coat
DARK = 120  # an outline pixel has every channel below this


def load_parts():
    """The sheet's generator, run as the pipeline runs it, with its names as attributes."""
    return types.SimpleNamespace(**runpy.run_path(str(SHEET / "goat_parts.py")))


def first_opaque_run(row):
    """Ends of the leftmost run of opaque pixels in a row of RGBA bytes, and whether each is dark."""
    opaque = [a > 200 for a in row[3::4]]
    left = opaque.index(True)
    right = opaque.index(False, left) - 1 if False in opaque[left:] else len(opaque) - 1
    dark = [all(c < DARK for c in row[4 * x:4 * x + 3]) for x in (left, right)]
    return left, right, dark


class GoatNeckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.parts = load_parts()
        cls.dir = tempfile.TemporaryDirectory(prefix="goatneck-")
        out = Path(cls.dir.name)
        cls.parts.main(out)
        cls.pictures = {}
        for name in ("g1", "g7", "gb1"):
            raster.render(out / f"{name}.svg", out / f"{name}.png", zoom=ZOOM)
            cls.pictures[name] = png.decode_rgba(out / f"{name}.png")

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_the_neck_goes_on_outlined_where_the_head_picture_ends(self):
        head_at_x, head_at_y = self.parts.HEAD_AT
        _w, body_h, body_rows = self.pictures["gb1"]
        for head in ("g1", "g7"):  # open-mouthed chewing moves the jaw, never the neck
            with self.subTest(head=head):
                _hw, head_h, head_rows = self.pictures[head]
                left, right, dark = first_opaque_run(head_rows[head_h - 1])
                self.assertEqual(dark, [True, True], "the head's neck ends without its outline")
                # The same line of the scene in the body's picture.
                body_row = round(head_h - 1 + head_at_y * ZOOM)
                self.assertLess(0, body_row)
                body_left, body_right, body_dark = first_opaque_run(body_rows[body_row])
                self.assertEqual(body_dark, [True, True], "the body's neck has no outline there")
                shift = head_at_x * ZOOM
                self.assertAlmostEqual(left + shift, body_left, delta=ZOOM, msg="front edge steps")
                self.assertAlmostEqual(right + shift, body_right, delta=ZOOM, msg="back edge steps")


if __name__ == "__main__":
    unittest.main()
