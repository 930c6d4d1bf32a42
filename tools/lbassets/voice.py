"""The game's one voice: festival's HTS voice "cmu_us_slt_arctic_hts", a clear, warm American
English woman's voice (Debian's festvox-us-slt-hts). Letter names and every spoken effect use it.

`rate` is the speaking rate: 1 is the voice's own, below 1 slower. Speech for small children
is unhurried, so the letter names are spoken a little slower than an adult's conversation.
"""
import re
import tempfile
from pathlib import Path

from .procs import ToolError, run
from .sox import sox

VOICE = "cmu_us_slt_arctic_hts"
VOICE_DIR = Path("/usr/share/festival/voices/us") / VOICE
PACKAGE = "festvox-us-slt-hts"


def _check_installed(what):
    if not VOICE_DIR.is_dir():
        raise ToolError(f"{what}: festival's voice {VOICE} is missing: install the Debian package {PACKAGE}")


def _rate(rate):
    return f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {float(rate):.3f}))))'


def speak(text, path, rate, what):
    """Writes `text` spoken by the voice as a WAV (32 kHz mono); festival gives the same bytes every run."""
    _check_installed(what)
    params = _rate(rate)
    # The text goes in on standard input, never on the command line, so no text is read as an option.
    run(["text2wave", "-eval", f"(voice_{VOICE})", "-eval", params, "-o", path], what, input=text.encode())


def speak_after(carrier, word, path, rate, what):
    """Writes `word` as the voice says it at the end of "`carrier` `word`." and nothing before it.

    Said alone, a bare vowel starts with a hard attack; after a few words it sounds as it does
    in speech. The cut falls where festival's own timing puts the word's first sound.
    """
    _check_installed(what)
    full = Path(path).with_name(Path(path).stem + ".carrier.wav")
    sentence = f"{carrier} {word}.".replace("\\", " ").replace('"', " ")
    script = Path(path).with_name(Path(path).stem + ".scm")
    # Each segment's end time and the word it belongs to, one a line.
    script.write_text(f"""(voice_{VOICE})
{_rate(rate)}
(set! u (Utterance Text "{sentence}"))
(utt.synth u)
(utt.save.wave u "{full}" 'riff)
(mapcar (lambda (s) (format t "%s %f\\n" (item.feat s "R:SylStructure.parent.parent.name") (item.feat s "end")))
        (utt.relation.items u 'Segment))
""")
    lines = run(["festival", "-b", script], what).stdout.decode().split("\n")
    segments = [(name, float(end)) for name, end in (line.split() for line in lines if line.strip())]
    ours = [i for i, (name, _end) in enumerate(segments) if name.lower() == word.lower()]
    if not ours:
        raise ToolError(f"{what}: festival did not say {word!r} at the end of {sentence!r}")
    first = ours[-1]
    while first - 1 in ours:
        first -= 1
    sox([full, path, "trim", f"{segments[first - 1][1] if first else 0:.4f}"], what)


def speak_phones(word, path, rate, what):
    """Writes `word` spoken as `speak` does and returns its phones: [(phone, start s, end s), ...].

    `word` is plain lower-case words, since it is written into festival's own script."""
    if not re.fullmatch(r"[a-z]+( [a-z]+)*", word):
        raise ValueError(f"{what}: {word!r} is not plain lower-case words")
    _check_installed(what)
    with tempfile.TemporaryDirectory(prefix="lbphones-") as work:
        segments = Path(work) / "segments.txt"
        script = Path(work) / "say.scm"
        script.write_text(f'(voice_{VOICE})\n{_rate(rate)}\n'
                          f'(set! utt (utt.synth (Utterance Text "{word}.")))\n'
                          f'(utt.save.wave utt "{path}" \'riff)\n(utt.save.segs utt "{segments}")\n')
        run(["festival", "--batch", script], what)
        phones, start = [], 0.0
        for line in segments.read_text().splitlines()[1:]:
            end, _, phone = line.split()
            phones.append((phone, start, float(end)))
            start = float(end)
    return phones
