"""The resource check finds what the game would miss or play badly."""
import multiprocessing
import plistlib
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import check_resources  # noqa: E402
from test_pack_sheet import write_png  # noqa: E402


def sox(*args):
    subprocess.run(["sox", "-R", *map(str, args)], check=True, capture_output=True)


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.res = Path(tempfile.mkdtemp(prefix="checktest-"))
        self.addCleanup(shutil.rmtree, self.res)
        (self.res / "sounds").mkdir()

    def catalogue(self, mapping):
        (self.res / "sounds/SoundEffects.plist").write_bytes(plistlib.dumps({"All Sounds": mapping}))

    def test_sound_levels_and_loops(self):
        s = self.res / "sounds"
        sox("-n", "-r", 44100, "-c", 1, s / "good.wav", "synth", 0.3, "sine", 440, "fade", "q", 0.01, 0.3, 0.01, "norm", -1)
        sox("-n", "-r", 44100, "-c", 1, s / "quiet.wav", "synth", 0.3, "sine", 440, "vol", 0.01)
        sox("-n", "-r", 44100, "-c", 1, s / "loud.wav", "synth", 0.3, "square", 440, "gain", 3)
        # Loops: 110 whole cycles join without a seam, also through MP3's encoder delay; a
        # fraction of a cycle more ends near the crest; a rest at the end leaves a hole at the join.
        sox("-n", "-r", 44100, "-c", 1, s / "a_bg.wav", "synth", 0.25, "sine", 440, "norm", -6)
        subprocess.run(["lame", "--quiet", "-b", "96", "-m", "m", s / "a_bg.wav", s / "b_bg.mp3"], check=True)
        sox("-n", "-r", 44100, "-c", 1, s / "c_bg.wav", "synth", 0.250568, "sine", 440, "norm", -6)
        sox("-n", "-r", 44100, "-c", 1, s / "d_bg.wav", "synth", 0.25, "sine", 440, "norm", -6, "pad", 0, 0.1)
        loops = {f"{c}_bg": f"{c}_bg.{'mp3' if c == 'b' else 'wav'}" for c in "abcd"}
        with multiprocessing.Pool(2) as pool:
            problems = check_resources.check_sounds(self.res, loops, pool)
        self.assertEqual(sorted(problems), [
            "c_bg.wav: loop jumps by 0.423 at its join",
            "d_bg.wav: loop falls silent for 100 ms at its join",
            "loud.wav: clipped (peak 0.00 dBFS)",
            "quiet.wav: silent (peak -40.0 dBFS)"], problems)

    def test_catalogue_names_and_files(self):
        mapping = {n: "x.ogg" for n in check_resources.CATALOGUE_NAMES if n != "letter_q"}
        mapping["z_bg"] = "gone.ogg"
        self.catalogue(mapping)
        (self.res / "sounds/x.ogg").write_bytes(b"")
        problems, _ = check_resources.check_catalogue(self.res)
        text = "\n".join(problems)
        self.assertIn("no entry letter_q", text)
        self.assertIn("z_bg names missing file sounds/gone.ogg", text)
        self.assertIn("sounds/splashscreen_bg.mp3: missing", text)
        (self.res / "sounds/SoundEffects.plist").write_text("<plist><dict>")
        self.assertIn("unreadable", check_resources.check_catalogue(self.res)[0][0])

    def test_frames_of_one_animation_share_a_size(self):
        folder = self.res / "letters/airoplanescene"
        folder.mkdir(parents=True)
        for name, w in [("a_fan1.png", 4), ("a_fan2.png", 4), ("a_rat1.png", 5), ("a_rat2.png", 6),
                        ("a_plane.png", 9)]:
            write_png(folder / name, w, 3, lambda x, y: (0, 0, 0, 255))
        clouds = self.res / "letters/images"
        clouds.mkdir(parents=True)
        for i, w in enumerate((3, 5), start=1):
            write_png(clouds / f"a_cloud{i}.png", w, 2, lambda x, y: (255, 255, 255, 255))
        sheet = {"frames": {"duck1.png": {"sourceSize": "{10,8}"}, "duck2.png": {"sourceSize": "{10,9}"},
                            "car.png": {"sourceSize": "{3,3}"}}}
        (self.res / "duck.plist").write_bytes(plistlib.dumps(sheet))
        problems = check_resources.check_frame_sizes(self.res)
        self.assertEqual(len(problems), 2, problems)
        self.assertTrue(problems[0].startswith("duck.plist:duck*"))
        self.assertTrue(problems[1].startswith("letters/airoplanescene/a_rat*"))

    def test_paths_quoted_in_code_must_exist(self):
        code = self.res / "Classes"
        code.mkdir()
        (code / "Home.cpp").write_text('load("homebutton.png"); load("fonts/Missing Font.ttf");\n'
                                       'frames("letters/a_fan%d.png");\n')
        write_png(self.res / "homebutton.png", 1, 1, lambda x, y: (0, 0, 0, 0))
        problems = check_resources.check_code_paths(self.res, code)
        self.assertEqual(problems, ["fonts/Missing Font.ttf: loaded by Classes/Home.cpp but missing"])


if __name__ == "__main__":
    unittest.main()
