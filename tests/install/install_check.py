#!/usr/bin/env python3
"""The installed program: its tree, the desktop's validators, and a copy moved to another prefix.

usage: install_check.py BUILD_DIR
"""
import json
import os
import struct
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = sys.argv[1]
APP_ID = "com.pebblewick.Letterbloom"
EXPECTED = [
    "bin/letterbloom",
    "share/letterbloom/letters.plist",
    "share/letterbloom/sounds/SoundEffects.plist",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    "share/icons/hicolor/scalable/apps/letterbloom.svg",
    *[f"share/icons/hicolor/{n}x{n}/apps/letterbloom.png" for n in (16, 22, 24, 32, 48, 64, 128, 256, 512)],
    "share/man/man6/letterbloom.6",
]
TOUR = "wait 5\ntap 240 160\nwait 1\nquit\n"


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kwargs)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.tmp.name, "usr")
        result = run(["cmake", "--install", BUILD, "--prefix", cls.prefix])
        assert result.returncode == 0, result.stdout + result.stderr

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_tree_holds_every_part_and_the_validators_pass(self):
        for path in EXPECTED:
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, path)), path)
        self.assertFalse(os.path.exists(os.path.join(self.prefix, "share/letterbloom/.manifest.json")))
        for path in (p for p in EXPECTED if p.endswith(".png")):
            with open(os.path.join(self.prefix, path), "rb") as f:
                width, height = struct.unpack(">II", f.read(24)[16:24])
            self.assertEqual(f"{width}x{height}", path.split("/")[3], path)
        desktop = run(["desktop-file-validate", os.path.join(self.prefix, EXPECTED[3])])
        self.assertEqual(desktop.returncode, 0, desktop.stdout + desktop.stderr)
        self.assertNotIn("error", desktop.stdout)
        metainfo = run(["appstreamcli", "validate", "--no-net", os.path.join(self.prefix, EXPECTED[4])])
        self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
        manual = run(["man", "--warnings", "-l", os.path.join(self.prefix, EXPECTED[-1])],
                     env=dict(os.environ, MANWIDTH="80"))
        self.assertEqual(manual.stderr, "")
        self.assertIn("--mute", manual.stdout)

    def test_a_copy_moved_to_another_prefix_plays_a_replay_with_its_own_resources(self):
        moved = os.path.join(self.tmp.name, "elsewhere", "opt")
        shutil.copytree(self.prefix, moved, symlinks=True)
        script = os.path.join(self.tmp.name, "tour.txt")
        with open(script, "w") as f:
            f.write(TOUR)
        trace = os.path.join(self.tmp.name, "tour.jsonl")
        env = {k: v for k, v in os.environ.items() if k != "LETTERBLOOM_RESOURCES"}
        env.update(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        result = run([os.path.join(moved, "bin/letterbloom"), "--headless", "--window", "240x160", "--replay", script,
                      "--trace", trace, "--data-dir", os.path.join(self.tmp.name, "data")], env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")  # the log stays out of the terminal without --verbose
        with open(trace) as f:
            events = [json.loads(line) for line in f]
        logs = [e["text"] for e in events if e["ev"] == "log"]
        self.assertIn("Resources from " + os.path.join(moved, "bin/../share/letterbloom"), logs)
        scenes = [e["name"] for e in events if e["ev"] == "scene"]
        self.assertEqual(scenes, ["SplashScene", "firstScene", "letterScene"])
        # Every picture and sound the tour needs was found in the moved tree.
        self.assertFalse([t for t in logs if "cannot" in t or "no sound file" in t], logs)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
