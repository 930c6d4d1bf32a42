"""The whole build on a small source folder: equal sources give equal bytes, and a rebuild
touches only what changed (or was damaged, or is no longer made)."""
import multiprocessing
import plistlib
import shutil
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import build_assets  # noqa: E402
from lbassets import png, sound_jobs  # noqa: E402

SQUARE = ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
          '<rect x="2" y="2" width="{iw}" height="{ih}" rx="3" fill="{fill}" stroke="#2b1d3a"/></svg>')
GENERATOR = textwrap.dedent('''\
    import sys
    from pathlib import Path
    from lbassets import svgkit
    for i, colour in enumerate(["red", "blue"], start=1):
        body = svgkit.circle(10, 10, 8, svgkit.PALETTE[colour])
        (Path(sys.argv[1]) / f"dot{i}.svg").write_text(svgkit.document(20, 20, body))
''')
SOUNDS = textwrap.dedent('''\
    EFFECTS = {"pop": {"layers": [{"sox": "synth 0.1 sine 900-200 fade 0 0.1 0.05"}]}}
''')


def square(w, h, fill="#ff4f5e"):
    return SQUARE.format(w=w, h=h, iw=w - 4, ih=h - 4, fill=fill)


def all_files(folder):
    return {p.relative_to(folder).as_posix(): p.read_bytes() for p in sorted(folder.rglob("*"))
            if p.is_file()}


class BuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = Path(tempfile.mkdtemp(prefix="buildtest-"))
        cls.assets = cls.root / "assets"
        images = cls.assets / "images"
        (images / "letters/ballscene").mkdir(parents=True)
        (images / "button.svg").write_text(square(20, 20))
        (images / "letters/ballscene/ball.svg").write_text(square(30, 30, "#41b6f5"))
        (images / "letters/ballscene/dots.py").write_text(GENERATOR)
        sheet = images / "letters/duckscene/duck_spritesheet.sheet"
        sheet.mkdir(parents=True)
        for i in (1, 2):
            (sheet / f"duck{i}.svg").write_text(square(24, 16, "#ffd23f"))
        (cls.assets / "sounds").mkdir()
        (cls.assets / "sounds/effects.py").write_text(SOUNDS)
        (cls.assets / "letters.plist").write_bytes(plistlib.dumps({"order": ["A", "B"]}))
        cls.pool_size = min(4, multiprocessing.cpu_count())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def build(self, out):
        log = []
        errors = build_assets.build(self.assets, out, self.pool_size, log.append)
        self.assertEqual(errors, [])
        # Without the time each recipe took: "built a.png (0.1 s)" -> "built a.png".
        return [line.split(" (")[0] for line in log if line.startswith(("built", "removed"))]

    def test_outputs_are_complete_and_byte_identical_across_builds(self):
        first, second = self.root / "one", self.root / "two"
        self.build(first)
        self.build(second)
        files = all_files(first)
        self.assertEqual(files, all_files(second))
        for rel in ["button.png", "letters/ballscene/ball.png", "letters/ballscene/dot1.png",
                    "letters/ballscene/dot2.png", "letters/duckscene/duck_spritesheet.png",
                    "letters/duckscene/duck_spritesheet.plist", "sounds/pop.ogg",
                    "sounds/SoundEffects.plist", "letters.plist", "fonts/Architects Daughter.ttf",
                    "fonts/BlackChancery.ttf", "fonts/Andika-OFL.txt"]:
            self.assertIn(rel, files)
        # Points become pixels at the content scale.
        self.assertEqual(png.size(first / "letters/ballscene/ball.png"), (105, 105))
        sheet = plistlib.loads(files["letters/duckscene/duck_spritesheet.plist"])
        self.assertEqual(sorted(sheet["frames"]), ["duck1.png", "duck2.png"])
        catalogue = plistlib.loads(files["sounds/SoundEffects.plist"])
        self.assertEqual(catalogue, {"All Sounds": {"pop": "pop.ogg"}})

    def test_rebuild_does_only_what_changed(self):
        out = self.root / "incremental"
        self.build(out)
        self.assertEqual(self.build(out), [])

        ball = self.assets / "images/letters/ballscene/ball.svg"
        original = ball.read_text()
        self.addCleanup(ball.write_text, original)
        ball.write_text(square(30, 30, "#9ad83f"))
        self.assertEqual(self.build(out), ["built letters/ballscene/ball.png"])

        damaged = out / "button.png"
        damaged.write_bytes(b"not a picture")
        self.assertEqual(self.build(out), ["built button.png"])

        button = self.assets / "images/button.svg"
        self.addCleanup(button.write_text, button.read_text())
        button.unlink()
        self.assertEqual(self.build(out), ["removed button.png"])
        self.assertFalse(damaged.exists())

    def test_a_broken_picture_fails_by_name_and_the_rest_is_built(self):
        broken = self.assets / "images/broken.svg"
        broken.write_text("<svg")
        self.addCleanup(broken.unlink)
        out = self.root / "broken"
        errors = build_assets.build(self.assets, out, self.pool_size, lambda _m: None)
        self.assertEqual(len(errors), 1)
        self.assertIn("broken", errors[0])
        self.assertTrue((out / "button.png").is_file())

    def test_a_broken_generator_keeps_its_last_pictures(self):
        out = self.root / "generator"
        self.build(out)
        script = self.assets / "images/letters/ballscene/dots.py"
        self.addCleanup(script.write_text, script.read_text())
        script.write_text("raise SystemExit('no dots today')\n")
        errors = build_assets.build(self.assets, out, self.pool_size, lambda _m: None)
        self.assertEqual(len(errors), 1)
        self.assertIn("dots.py", errors[0])
        self.assertIn("no dots today", errors[0])
        self.assertTrue((out / "letters/ballscene/dot1.png").is_file())


class RecipeTest(unittest.TestCase):
    """The committed sound recipes name every sound the game plays, in the formats it asks for."""

    def test_every_played_sound_has_a_recipe(self):
        import check_resources
        assets = Path(__file__).resolve().parents[2] / "assets"
        jobs = sound_jobs.sound_jobs(assets / "sounds")
        outputs = {job.outputs[0] for job in jobs}
        catalogue = jobs[-1].args[0]
        for name in check_resources.CATALOGUE_NAMES:
            self.assertIn(name, catalogue)
            self.assertIn(f"sounds/{catalogue[name]}", outputs)
        for rel in check_resources.PLAYED_BY_PATH:
            self.assertIn(rel, outputs)
        self.assertNotIn("splashscreen_bg", catalogue)
        self.assertEqual(catalogue["v_bg"], "v_bg.mp3")


if __name__ == "__main__":
    unittest.main()
