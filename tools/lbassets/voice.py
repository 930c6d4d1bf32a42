"""The game's one voice: festival's HTS voice "cmu_us_slt_arctic_hts", a clear, warm American
English woman's voice (Debian's festvox-us-slt-hts). Letter names and every spoken effect use it.

`rate` is the speaking rate: 1 is the voice's own, below 1 slower. Speech for small children
is unhurried, so the letter names are spoken a little slower than an adult's conversation.
"""
from pathlib import Path

from .procs import ToolError, run

VOICE = "cmu_us_slt_arctic_hts"
VOICE_DIR = Path("/usr/share/festival/voices/us") / VOICE
PACKAGE = "festvox-us-slt-hts"


def speak(text, path, rate, what):
    """Writes `text` spoken by the voice as a WAV (32 kHz mono); festival gives the same bytes every run."""
    if not VOICE_DIR.is_dir():
        raise ToolError(f"{what}: festival's voice {VOICE} is missing: install the Debian package {PACKAGE}")
    params = f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {float(rate):.3f}))))'
    # The text goes in on standard input, never on the command line, so no text is read as an option.
    run(["text2wave", "-eval", f"(voice_{VOICE})", "-eval", params, "-o", path], what, input=text.encode())
