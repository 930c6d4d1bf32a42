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
DICTIONARY = MODEL / "cmudict-en-us.dict"
# Words the game says that the model's dictionary lacks, as the game's voice says them.
EXTRA_WORDS = {"aeroplane": "EH R AA P L EY N"}


def _check_installed():
    if not (MODEL / "en-us").is_dir() or not DICTIONARY.is_file():
        raise ToolError(f"the recogniser's model is missing: install the Debian packages {PACKAGES}")


def hear(path):
    """The letter (upper case) the recogniser hears in a sound file, or "" for none."""
    _check_installed()
    with tempfile.TemporaryDirectory(prefix="lbhear-") as work:
        work = Path(work)
        grammar = work / "letters.gram"
        grammar.write_text(GRAMMAR)
        votes = Counter(_last_letter(_hear_once(path, grammar, DICTIONARY, work / f"clip{i}.wav", gain))
                        for i, gain in enumerate(LEVELS))
    letter, count = votes.most_common(1)[0]
    return letter if count > len(LEVELS) // 2 else ""


def _last_letter(heard):
    words = heard.split()
    return words[-1].upper() if words and words[-1].upper() in LETTERS else ""


def hear_word(path, words):
    """Which of `words` (lower case; a phrase such as "ice cream" counts as one) the recogniser
    hears in a sound file, when it knows no others; "" for none."""
    _check_installed()
    with tempfile.TemporaryDirectory(prefix="lbhear-") as work:
        work = Path(work)
        grammar = work / "words.gram"
        grammar.write_text("#JSGF V1.0;\ngrammar words;\npublic <word> = " + " | ".join(words) + ";\n")
        dictionary = work / "words.dict"
        dictionary.write_text(_dictionary_of({w for phrase in words for w in phrase.split()}))
        votes = Counter(_hear_once(path, grammar, dictionary, work / f"clip{i}.wav", gain)
                        for i, gain in enumerate(LEVELS))
    word, count = votes.most_common(1)[0]
    return word if count > len(LEVELS) // 2 and word in words else ""


def _dictionary_of(words):
    lines = [line for line in DICTIONARY.read_text(errors="replace").splitlines()
             if line.split(" ", 1)[0].split("(")[0] in words]
    lines += [f"{word} {phones}" for word, phones in EXTRA_WORDS.items() if word in words]
    return "\n".join(sorted(lines)) + "\n"


def _hear_once(path, grammar, dictionary, clip, gain):
    # -R: sox dithers with fixed noise, and the recogniser hears the same clip every run.
    run(["sox", "-R", path, "-r", 16000, "-c", 1, "-b", 16, clip, "gain", gain, "pad", "0.4", "0.4"], path)
    out = run(["pocketsphinx_continuous", "-infile", clip, "-jsgf", grammar, "-hmm", MODEL / "en-us",
               "-dict", dictionary, "-logfn", "/dev/null"], path).stdout
    # The last line holds what it heard in the whole clip.
    lines = out.decode(errors="replace").strip().splitlines()
    return " ".join(lines[-1].split()) if lines else ""
