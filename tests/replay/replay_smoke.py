#!/usr/bin/env python3
"""End-to-end runs of the game binary: a replay with its trace, a malformed script, the monkey.

usage: replay_smoke.py LETTERBLOOM_BINARY RESOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

BINARY, RESOURCES = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))


def run_game(*args, timeout=120):
    env = dict(os.environ, LETTERBLOOM_RESOURCES=RESOURCES, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    # A small window: these runs are about the game's logic and its trace, not the cost of drawing.
    return subprocess.run([BINARY, "--headless", "--window", "240x160", *args], env=env, capture_output=True,
                          text=True, timeout=timeout)


class ReplayTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        with open(os.path.join(HERE, "tour.txt")) as f:
            script = f.read().replace("${OUT}", self.dir)
        self.script = os.path.join(self.dir, "tour.txt")
        with open(self.script, "w") as f:
            f.write(script)

    def tearDown(self):
        self.tmp.cleanup()

    def replay(self, name):
        trace = os.path.join(self.dir, name)
        result = run_game("--replay", self.script, "--trace", trace, "--seed", "5",
                          "--data-dir", os.path.join(self.dir, name + ".data"))
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        with open(trace) as f:
            return [json.loads(line) for line in f]

    def test_the_tour_is_traced_and_repeats_exactly(self):
        events = self.replay("a.jsonl")
        scenes = [e["name"] for e in events if e["ev"] == "scene"]
        self.assertEqual(scenes[:4], ["SplashScene", "firstScene", "letterScene", "Ball"])
        self.assertTrue(all("t" in e and "ev" in e for e in events))
        self.assertEqual([e["t"] for e in events], sorted(e["t"] for e in events))
        dump = next(e for e in events if e["ev"] == "dump")["tree"]
        self.assertEqual(dump["children"][0]["class"], "firstScene")
        for key in ("tag", "z", "pos", "anchor", "size", "box", "rot", "scale", "opacity", "visible", "actions"):
            self.assertIn(key, dump)
        self.assertTrue(any(e["ev"] == "store" and e["key"] == "currentAlphabet" and e["value"] == 2
                            for e in events))
        self.assertTrue(any(e["ev"] == "music" and e["op"] == "pause" for e in events))
        shot = next(e for e in events if e["ev"] == "screenshot")["path"]
        with open(shot, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertEqual(self.replay("b.jsonl"), events)

    def test_next_leads_round_the_whole_alphabet_speaking_each_letter(self):
        # The next button sits in the bottom-right corner: 5 points in, 44 points wide.
        tour = os.path.join(self.dir, "round.txt")
        with open(tour, "w") as f:
            f.write("wait 2\n" + "tap 453 27\nwait 2\n" * 26)
        trace = os.path.join(self.dir, "round.jsonl")
        result = run_game("--start", "Ball", "--replay", tour, "--trace", trace,
                          "--data-dir", os.path.join(self.dir, "round.data"))
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        with open(trace) as f:
            events = [json.loads(line) for line in f]
        opened = [e for e in events if e["ev"] == "scene" and e["name"] != "SplashScene"]
        self.assertEqual(len(opened), 27)
        self.assertEqual(opened[0]["name"], "Ball")
        self.assertEqual(opened[-1]["name"], "Ball")
        self.assertEqual(len({e["name"] for e in opened}), 26)
        spoken = [e for e in events if e["ev"] == "effect" and e["op"] == "play" and "letter_" in e["path"]]
        for scene in opened:
            # Each scene names its letter a quarter or half a second after it shows.
            letter = next(e for e in spoken if e["t"] >= scene["t"])
            self.assertIn("letter_" + scene["name"][0].lower(), letter["path"], scene["name"])
            delay = letter["t"] - scene["t"]
            self.assertTrue(any(abs(delay - d) <= 0.02 for d in (0.25, 0.5)), f'{scene["name"]}: {delay:.3f} s')

    def test_music_switched_off_stays_off_next_launch_and_on_again_plays_at_once(self):
        # The music switch sits in the bottom-left corner: 5 points in, 44 points wide.
        data = os.path.join(self.dir, "music.data")
        script, menus = os.path.join(self.dir, "switch.txt"), os.path.join(self.dir, "menus.txt")
        with open(script, "w") as f:
            f.write("wait 0.5\ntap 27 27\nwait 0.5\n")
        with open(menus, "w") as f:
            f.write("wait 0.5\ntap 240 160\nwait 0.5\n")  # home, then its play button opens the picker

        def music_ops(start, replay):
            trace = os.path.join(self.dir, start + ".jsonl")
            result = run_game("--start", start, "--replay", replay, "--trace", trace, "--data-dir", data)
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])
            with open(trace) as f:
                return [e["op"] for e in map(json.loads, f) if e["ev"] == "music"]

        self.assertEqual(music_ops("InfoScene", script), ["play", "pause"])
        self.assertEqual(music_ops("firstScene", menus), [])  # a new process: music is still off
        self.assertEqual(music_ops("InfoScene", script), ["play"])  # nothing to resume: a tune starts

    def test_a_malformed_line_stops_the_run_with_its_number(self):
        with open(self.script, "a") as f:
            f.write("tap here\n")
        broken = os.path.join(self.dir, "broken.txt")
        with open(broken, "w") as f:
            f.write("wait 1\n\ntap here\n")
        result = run_game("--replay", broken)
        self.assertEqual(result.returncode, 2)
        self.assertIn("broken.txt:3:", result.stderr)
        # A folder reads as an empty script: it must not pass for a run that did nothing.
        result = run_game("--replay", self.dir)
        self.assertEqual(result.returncode, 2)
        self.assertIn("is a folder", result.stderr)

    def test_the_monkey_travels_and_stays_healthy_and_plays_the_same_without_drawing(self):
        traces = []
        for mode in ([], ["--no-draw"]):
            trace = os.path.join(self.dir, "monkey%d.jsonl" % len(traces))
            result = run_game("--monkey", "400", "--seed", "11", "--trace", trace, *mode,
                              "--data-dir", os.path.join(self.dir, "monkey%d" % len(traces)), timeout=600)
            self.assertEqual(result.returncode, 0, result.stdout[-2000:] + result.stderr[-2000:])
            self.assertIn("the game stayed healthy", result.stdout)
            with open(trace) as f:
                traces.append(f.read())
        self.assertGreater(traces[0].count('"ev":"scene"'), 3)
        self.assertEqual(traces[0], traces[1])

class DesktopKeysAndResourcesTest(unittest.TestCase):
    """What a person does at the keyboard and with the window, and a broken install."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def play(self, script):
        path = os.path.join(self.dir, "keys.txt")
        with open(path, "w") as f:
            f.write(script)
        trace = os.path.join(self.dir, "keys.jsonl")
        result = run_game("--replay", path, "--trace", trace, "--data-dir", os.path.join(self.dir, "data"))
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        with open(trace) as f:
            return [json.loads(line) for line in f]

    def test_escape_on_home_keeps_playing_and_elsewhere_goes_back(self):
        events = self.play("wait 5\nkey Escape\nkey Escape\nwait 1\ntap 240 160\nwait 1\nkey Escape\nwait 1\n"
                           "resize 320 240\nkey F11\nkey Left\nwait 1\ndump\n")
        scenes = [e["name"] for e in events if e["ev"] == "scene"]
        self.assertEqual(scenes, ["SplashScene", "firstScene", "letterScene", "firstScene", "firstScene"])
        self.assertEqual(events[-1]["ev"], "dump")  # the game ran to the script's end
        self.assertEqual(events[-1]["t"], 9.2)

    def test_mute_is_silence_for_this_run_only(self):
        def run_once(name, *extra):
            data = os.path.join(self.dir, name)
            trace = os.path.join(self.dir, name + ".jsonl")
            script = os.path.join(self.dir, "short.txt")
            with open(script, "w") as f:
                f.write("wait 5\ntap 240 160\nwait 1\n")
            result = run_game("--replay", script, "--trace", trace, "--data-dir", data, "--seed", "3", *extra)
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])
            with open(trace) as f:
                events = [e for e in map(json.loads, f) if e["ev"] != "log"]
            with open(os.path.join(data, "settings.xml")) as f:
                return events, f.read()
        # The game asks for the same tracks and effects and keeps the same settings.
        self.assertEqual(run_once("muted", "--mute"), run_once("loud"))

    def test_a_missing_or_empty_resource_folder_is_one_message_and_status_1(self):
        empty = os.path.join(self.dir, "empty")
        os.mkdir(empty)
        for folder in (empty, os.path.join(self.dir, "nowhere")):
            env = dict(os.environ, LETTERBLOOM_RESOURCES=folder, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
            result = subprocess.run([BINARY, "--headless", "--monkey", "5"], env=env, capture_output=True,
                                    text=True, timeout=60)
            self.assertEqual(result.returncode, 1, folder)
            self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
            self.assertIn("pictures and sounds are missing", result.stderr)
            self.assertIn(folder, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
