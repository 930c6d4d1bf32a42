"""Letter tunes, violin pieces and the jingle: composed or written notes made into one mix.

Loops are cut to an exact whole number of bars and faded at both ends, so the last sample
meets the first at silence and a repeat never clicks.
"""
import shlex
from pathlib import Path

from . import compose, synth
from .sox import RATE, sox, stats

LOOP_FADE_IN = "0.005"
LOOP_FADE_OUT = "0.06"
HEADROOM = "-12"  # dB below full scale while effects run


def _mix(voices, seconds, work_dir, fx, peak, path, what, rms=None):
    """voices: [(instrument, [(start s, length s, pitch, gain)], level)]."""
    inputs = []
    total = sum(level for _i, _n, level in voices)  # the sum can never clip
    for i, (instrument, notes, level) in enumerate(voices):
        voice = work_dir / f"voice{i}.wav"
        synth.render_voice(notes, instrument, seconds, voice, work_dir / f"notes{i}")
        inputs += ["-v", f"{level / total:.6f}", voice]
    mix = work_dir / "mix.wav"
    sox(["-m", *inputs, "-b", 32, mix] if len(voices) > 1 else [*inputs, "-b", 32, mix], what)
    samples = round(seconds * RATE)
    # Effects such as reverb misreport the length they give, so the fades are placed by an
    # absolute sample count on a second pass. The headroom keeps reverb from clipping.
    wet = work_dir / "wet.wav"
    sox([mix, "-b", 16, wet, "gain", "-n", HEADROOM, *shlex.split(fx), "trim", "0", f"{samples}s"], what)
    faded = work_dir / "faded.wav"
    sox([wet, "-b", 16, faded, "fade", "q", LOOP_FADE_IN, f"{samples}s", LOOP_FADE_OUT], what)
    sox([faded, "-b", 16, path, "gain", f"{_level_gain(faded, peak, rms):.3f}"], what)


def _level_gain(path, peak, rms):
    """dB that bring a mix to its loudness (RMS) target, never above its peak ceiling.

    Peaks alone say little about how loud a tune sounds: a sustained flute and a plucked
    melody with equal peaks differ by 10 dB. Levelling by RMS keeps every tune under speech.
    """
    level = stats(path)
    gain = peak - level["peak"]
    if rms is not None:
        gain = min(gain, rms - level["rms"])
    return gain


def _timed(notes, beat_seconds, gain, legato):
    return [(start * beat_seconds, length * beat_seconds * legato, pitch, gain)
            for start, length, pitch in notes]


def render_letter_tune(recipe, path, work_dir, what):
    """recipe: seed, key, meter, tempo, lead (instrument), peak (dBFS ceiling), rms (dBFS target)."""
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    meter, beat = recipe["meter"], 60.0 / recipe["tempo"]
    melody, progression = compose.compose(recipe["seed"], recipe["key"], meter)
    bass, chords = compose.accompaniment(progression, recipe["key"], meter)
    seconds = len(progression) * meter * beat
    voices = [(recipe["lead"], _timed(melody, beat, 1.0, 0.95), 0.9),
              (recipe.get("bass", "bass"), _timed(bass, beat, 1.0, 0.95), 0.55)]
    for v in (0, 1):
        part = [(start, length, pitch) for voice, start, length, pitch in chords if voice == v]
        voices.append((recipe.get("chords", "musicbox"), _timed(part, beat, 1.0, 1.0), 0.22))
    _mix(voices, seconds, work_dir, recipe.get("fx", "reverb 30 50 60"), recipe["peak"], path, what,
         recipe.get("rms"))


def render_solo(recipe, path, work_dir, what):
    """A composed melody on one instrument, e.g. the violin pieces."""
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    meter, beat = recipe["meter"], 60.0 / recipe["tempo"]
    melody, progression = compose.compose(recipe["seed"], recipe["key"], meter)
    bass, _chords = compose.accompaniment(progression, recipe["key"], meter)
    seconds = len(progression) * meter * beat
    voices = [(recipe["lead"], _timed(melody, beat, 1.0, 0.98), 1.0),
              ("pluck", _timed([(s, 1, p + 12) for s, _l, p in bass], beat, 1.0, 0.9), 0.3)]
    _mix(voices, seconds, work_dir, recipe.get("fx", "reverb 40 50 70"), recipe["peak"], path, what)


def render_written(recipe, path, work_dir, what):
    """Explicit notes: recipe has tempo, beats (length), peak and voices of
    {"instrument": ..., "level": ..., "notes": [[beat, beats, pitch], ...]}."""
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    beat = 60.0 / recipe["tempo"]
    voices = [(v["instrument"], _timed(v["notes"], beat, 1.0, 1.0), v.get("level", 1.0))
              for v in recipe["voices"]]
    _mix(voices, recipe["beats"] * beat, work_dir, recipe.get("fx", ""), recipe["peak"], path, what)
