"""An offline speech recogniser (Debian's pocketsphinx with its US English model) that hears
a clip as one of the 26 letter names and nothing else.

It is a strict listener: it knows no context, and a name it confuses with another is a name
a child may mishear too. Clips go in as a listener meets them: 16 kHz mono, with 0.4 s of
quiet before and after (the recogniser needs silence around a word to find it).
"""
import tempfile
from pathlib import Path

from .procs import ToolError, run

MODEL = Path("/usr/share/pocketsphinx/model/en-us")
PACKAGES = "pocketsphinx pocketsphinx-en-us"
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
        grammar, clip = work / "letters.gram", work / "clip.wav"
        grammar.write_text(GRAMMAR)
        run(["sox", path, "-r", 16000, "-c", 1, "-b", 16, clip, "pad", "0.4", "0.4"], path)
        out = run(["pocketsphinx_continuous", "-infile", clip, "-jsgf", grammar, "-hmm", MODEL / "en-us",
                   "-dict", MODEL / "cmudict-en-us.dict", "-logfn", "/dev/null"], path).stdout
    words = out.decode(errors="replace").split()
    return words[-1].upper() if words and words[-1].upper() in LETTERS else ""
