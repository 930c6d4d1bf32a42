"""Loudness as BS.1770 defines it, and the verdicts of the letter-name check."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import check_voice  # noqa: E402
from lbassets import loudness  # noqa: E402


class LoudnessTest(unittest.TestCase):
    def test_a_sine_reads_as_the_standard_says_also_when_shorter_than_a_gating_block(self):
        work = Path(tempfile.mkdtemp(prefix="loudtest-"))
        self.addCleanup(shutil.rmtree, work)
        # A 997 Hz sine at -20 dBFS in one channel is -23.0 LUFS; silence around it is gated out.
        for name, effects in [("long.wav", ["synth", 6, "sine", 997, "gain", -20, "pad", 1, 1]),
                              ("short.wav", ["synth", 0.15, "sine", 997, "gain", -20])]:
            subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", work / name, *map(str, effects)],
                           check=True, capture_output=True)
            self.assertAlmostEqual(loudness.measure(work / name), -23.0, delta=0.3, msg=name)
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", work / "silent.wav", "trim", "0", "1"], check=True)
        self.assertEqual(loudness.measure(work / "silent.wav"), float("-inf"))


class LetterVerdictTest(unittest.TestCase):
    def test_each_fault_is_named(self):
        cases = [  # letter, heard, length s, LUFS, peak dBFS -> problems
            ("B", "B", 0.5, -16.0, -2.0, []),
            ("B", "D", 0.5, -16.0, -2.0, ["heard as D"]),
            ("B", "", 0.5, -16.0, -2.0, ["heard as nothing"]),
            ("M", "M", 0.1, -16.0, -2.0, ["lasts 0.10 s, not 0.2-1.2 s"]),
            ("M", "M", 0.5, -18.5, -1.0, []),
            ("M", "M", 0.5, -20.0, -1.0, ["-20.0 LUFS, not -16"]),
            ("M", "M", 0.5, -14.0, 0.0, ["-14.0 LUFS, not -16", "clipped (peak 0.00 dBFS)"]),
        ]
        for letter, heard, length, lufs, peak, expected in cases:
            self.assertEqual(check_voice.problems_of(letter, heard, length, lufs, peak), expected,
                             (letter, heard, length, lufs, peak))


if __name__ == "__main__":
    unittest.main()
