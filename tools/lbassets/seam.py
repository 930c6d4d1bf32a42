"""Where a looping track joins its own start: the silence and the step a listener hears there.

Tracks are decoded the way the game decodes them. The game's SDL_mixer reads MP3 through
libmpg123, which honours LAME's delay and padding tag; `mpg123 -s` is that library and gives
the same samples, where sox would add the encoder's priming silence to the head.
"""
import array
import math

from .procs import run

RATE = 44100
SILENCE_DB = -60.0


def decode(path):
    """The first channel at 44.1 kHz as 16-bit samples, as the game's decoder gives them."""
    path = str(path)
    if path.endswith(".mp3"):
        raw = run(["mpg123", "-q", "-s", "-m", "-r", RATE, "-e", "s16", path], path).stdout
    else:
        raw = run(["sox", path, "-t", "s16", "-r", RATE, "-c", "1", "-"], path).stdout
    return array.array("h", raw[:len(raw) // 2 * 2])


def _quiet_run(samples, threshold):
    count = 0
    for s in samples:
        if abs(s) > threshold:
            break
        count += 1
    return count


def seam(samples):
    """{'gap': seconds below -60 dBFS across the join (tail + head), 'step': |last - first| in 0..2}."""
    threshold = 32768 * 10 ** (SILENCE_DB / 20)
    if not samples:
        return {"gap": math.inf, "step": 0.0}
    head = _quiet_run(samples, threshold)
    tail = _quiet_run(reversed(samples), threshold) if head < len(samples) else 0
    return {"gap": (head + tail) / RATE, "step": abs(samples[-1] - samples[0]) / 32768}
