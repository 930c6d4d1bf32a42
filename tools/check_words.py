#!/usr/bin/env python3
"""Listens to the learning modes' speech of a built resource folder: the scenes' 26 words and the
26 letter sounds.

    check_words.py --resources Resources

Each word (sounds/word_<l>.ogg) must be heard as itself by the offline recogniser when it knows
only the 26 words (lbassets/recognise.py), last 0.3 to 1.5 s, sit at the speech loudness (under
it only where the peak ceiling holds it down) and not clip. A letter's sound
(sounds/phonics_<l>.ogg) is a sound, not a word, so no grammar of words can hear it; it is
checked for what can be measured: 0.05 to 0.8 s long, and loud and unclipped by the same rules.
Prints one line per file and the counts, and exits with 1 when any file fails.
"""
import multiprocessing
import runpy
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import listening_check, loudness, recognise, sox  # noqa: E402
from lbassets.sfx import DEFAULT_PEAK, LUFS  # noqa: E402

HERE = Path(__file__).resolve().parent
WORDS = {name: recipe["text"].rstrip(".").lower()
         for name, recipe in runpy.run_path(str(HERE.parent / "assets" / "sounds" / "speech.py"))["SPOKEN_WORDS"].items()}
WORD_LENGTH = (0.3, 1.5)       # s
LETTER_SOUND_LENGTH = (0.05, 0.8)
LOUDNESS_OFF = 0.5  # LU either side of the target
# A sound may sit under the target only where the peak ceiling holds it down (a stop's burst is
# loud for its length): its peak is then at the ceiling.
HELD_DOWN_DB = DEFAULT_PEAK - 0.3
CLIPPED_DB = -0.1


def listen(job):
    kind, path, word = job
    level = sox.stats(path)
    heard = recognise.hear_word(path, sorted(WORDS.values())) if kind == "word" else None
    return heard, level["length"], loudness.measure(path), level["peak"]


def problems_of(kind, word, heard, length, lufs, peak):
    problems = []
    if kind == "word" and heard != word:
        problems.append(f"heard as {heard or 'nothing'}")
    shortest, longest = WORD_LENGTH if kind == "word" else LETTER_SOUND_LENGTH
    if not shortest <= length <= longest:
        problems.append(f"lasts {length:.2f} s, not {shortest}-{longest} s")
    if lufs > LUFS + LOUDNESS_OFF or (lufs < LUFS - LOUDNESS_OFF and peak < HELD_DOWN_DB):
        problems.append(f"{lufs:.1f} LUFS, not {LUFS:.0f}")
    if peak >= CLIPPED_DB:
        problems.append(f"clipped (peak {peak:.2f} dBFS)")
    return problems


def check(res, processes=2):
    """-> (lines to print, words recognised, whether every file passed)."""
    jobs = [("word", Path(res) / "sounds" / f"{name}.ogg", word) for name, word in sorted(WORDS.items())]
    jobs += [("phonics", Path(res) / "sounds" / f"phonics_{c.lower()}.ogg", None) for c in recognise.LETTERS]
    missing = [path for _kind, path, _word in jobs if not path.is_file()]
    if missing:
        return [f"{p}: missing" for p in missing], 0, False
    with multiprocessing.Pool(processes) as pool:
        results = pool.map(listen, jobs)
    lines, recognised, passed = [], 0, True
    for (kind, path, word), (heard, length, lufs, peak) in zip(jobs, results):
        problems = problems_of(kind, word, heard, length, lufs, peak)
        recognised += kind == "word" and heard == word
        passed &= not problems
        said = f"heard {heard or '-'}, " if kind == "word" else ""
        lines.append(f"{path.name}: {said}{length:.2f} s, {lufs:.1f} LUFS, peak {peak:.1f} dBFS: "
                     f"{'; '.join(problems) or 'ok'}")
    return lines, recognised, passed


if __name__ == "__main__":
    listening_check.main(__doc__.splitlines()[0], check, len(WORDS), "words")
