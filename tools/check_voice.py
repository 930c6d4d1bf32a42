#!/usr/bin/env python3
"""Listens to the 26 letter names of a built resource folder the way a strict listener would.

    check_voice.py --resources Resources

An offline recogniser that knows only the 26 letter names (lbassets/recognise.py) must hear
each file as its own letter. Each name must also be short (0.2 to 1.2 s), at the speech
loudness (-16 LUFS; up to 3 LU under it where the peak ceiling holds a name down) and
unclipped. Prints one line per letter and the count, and exits with 1 when any letter fails.
"""
import multiprocessing
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import listening_check, loudness, recognise, sox  # noqa: E402
from lbassets.sfx import LUFS  # noqa: E402

SHORTEST, LONGEST = 0.2, 1.2  # s
LOUDNESS_UNDER, LOUDNESS_OVER = 3.0, 0.5  # LU the name may sit below or above the target
CLIPPED_DB = -0.1


def listen(path):
    """(heard letter, length s, LUFS, peak dBFS) of one file."""
    level = sox.stats(path)
    return recognise.hear(path), level["length"], loudness.measure(path), level["peak"]


def problems_of(letter, heard, length, lufs, peak):
    problems = []
    if heard != letter:
        problems.append(f"heard as {heard or 'nothing'}")
    if not SHORTEST <= length <= LONGEST:
        problems.append(f"lasts {length:.2f} s, not {SHORTEST}-{LONGEST} s")
    if not LUFS - LOUDNESS_UNDER <= lufs <= LUFS + LOUDNESS_OVER:
        problems.append(f"{lufs:.1f} LUFS, not {LUFS:.0f}")
    if peak >= CLIPPED_DB:
        problems.append(f"clipped (peak {peak:.2f} dBFS)")
    return problems


def check(res, processes=2):
    """-> (lines to print, number recognised, whether every letter passed)."""
    paths = [Path(res) / "sounds" / f"letter_{c.lower()}.ogg" for c in recognise.LETTERS]
    missing = [p for p in paths if not p.is_file()]
    if missing:
        return [f"{p}: missing" for p in missing], 0, False
    with multiprocessing.Pool(processes) as pool:
        heard = pool.map(listen, paths)
    lines, recognised, passed = [], 0, True
    for letter, path, (said, length, lufs, peak) in zip(recognise.LETTERS, paths, heard):
        problems = problems_of(letter, said, length, lufs, peak)
        recognised += said == letter
        passed &= not problems
        verdict = "; ".join(problems) if problems else "ok"
        lines.append(f"{path.name}: heard {said or '-'}, {length:.2f} s, {lufs:.1f} LUFS, peak {peak:.1f} dBFS: {verdict}")
    return lines, recognised, passed


if __name__ == "__main__":
    listening_check.main(__doc__.splitlines()[0], check, len(recognise.LETTERS), "letter names")
