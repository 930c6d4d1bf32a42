"""An offline speech recogniser (Debian's pocketsphinx with its US English model) that hears
a clip as one of the 26 letter names and nothing else.

It is a strict listener: it knows no context, and a name it confuses with another is a name
a child may mishear too. Clips go in as a listener meets them: 16 kHz mono, with 0.4 s of
quiet before and after (the recogniser needs silence around a word to find it).

The recogniser can change its mind over differences no ear hears (a little dither noise), so
it hears each clip at three levels, 0, -2 and -4 dB, and the letter heard at least twice wins.
"""
import tempfile
from collections import Counter
from pathlib import Path

from .procs import ToolError, run

MODEL = Path("/usr/share/pocketsphinx/model/en-us")
PACKAGES = "pocketsphinx pocketsphinx-en-us"
LEVELS = (0, -2, -4)  # dB
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
# The model's dictionary spells each letter's name as the lower-case letter: "b" is B IY.
GRAMMAR = ("#JSGF V1.0;\ngrammar letters;\npublic <letter> = "
           + " | ".join(c.lower() for c in LETTERS) + ";\n")


def _check_installed():
    if not (MODEL / "en-us").is_dir() or not (MODEL / "cmudict-en-us.dict").is_file():
        raise ToolError(f"the recogniser's model is missing: install the Debian packages {PACKAGES}")


def hear(path):
    """The letter (upper case) the recogniser hears in a sound file, or "" for none."""
    _check_installed()
    with tempfile.TemporaryDirectory(prefix="lbhear-") as work:
        work = Path(work)
        grammar = work / "letters.gram"
        grammar.write_text(GRAMMAR)
        votes = Counter(_hear_once(path, grammar, work / f"clip{i}.wav", gain) for i, gain in enumerate(LEVELS))
    letter, count = votes.most_common(1)[0]
    return letter if count > len(LEVELS) // 2 else ""


def _hear_once(path, grammar, clip, gain):
    # -R: sox dithers with fixed noise, and the recogniser hears the same clip every run.
    run(["sox", "-R", path, "-r", 16000, "-c", 1, "-b", 16, clip, "gain", gain, "pad", "0.4", "0.4"], path)
    out = run(["pocketsphinx_continuous", "-infile", clip, "-jsgf", grammar, "-hmm", MODEL / "en-us",
               "-dict", MODEL / "cmudict-en-us.dict", "-logfn", "/dev/null"], path).stdout
    words = out.decode(errors="replace").split()
    return words[-1].upper() if words and words[-1].upper() in LETTERS else ""
