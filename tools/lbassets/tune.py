"""Letter tunes, violin pieces and the jingle: composed or written notes made into one mix.

A loop is an exact whole number of bars. Its last notes ring on past the end, and what
sounds after the end (their ringing and the reverb's tail) is laid over the start, the way a
repeat played live would overlap: the track runs on through the join with no silence and no
step. One-shot pieces fade at both ends instead.
"""
import shlex
from pathlib import Path

from . import compose, loudness, synth
from .sox import RATE, sox, stats

FADE_IN = "0.005"
FADE_OUT = "0.06"
RING = 1.5  # s that a loop's last notes and reverb run on past its end, then wrap onto its start
HEADROOM = "-12"  # dB below full scale while effects run


def _mix(voices, seconds, work_dir, fx, peak, path, what, lufs=None, loop=False):
    """voices: [(instrument, [(start s, length s, pitch, gain)], level)]. Levelled to `lufs`
    (integrated loudness) where given, never peaking above `peak` dBFS."""
    if loop:
        voices = [(instrument, _ring_on(notes, seconds), level) for instrument, notes, level in voices]
    inputs = []
    total = sum(level for _i, _n, level in voices)  # the sum can never clip
    rendered = seconds + (RING if loop else 0)
    for i, (instrument, notes, level) in enumerate(voices):
        voice = work_dir / f"voice{i}.wav"
        synth.render_voice(notes, instrument, rendered, voice, work_dir / f"notes{i}")
        inputs += ["-v", f"{level / total:.6f}", voice]
    mix = work_dir / "mix.wav"
    sox(["-m", *inputs, "-b", 32, mix] if len(voices) > 1 else [*inputs, "-b", 32, mix], what)
    samples = round(seconds * RATE)
    # Effects such as reverb misreport the length they give, so cuts are placed by an absolute
    # sample count on a second pass. The headroom keeps reverb, and a wrapped tail, from clipping.
    wet = work_dir / "wet.wav"
    sox([mix, "-b", 16, wet, "gain", "-n", HEADROOM, *shlex.split(fx), "trim", "0",
         f"{round(rendered * RATE)}s"], what)
    shaped = work_dir / "shaped.wav"
    if loop:
        _wrap(wet, samples, shaped, work_dir, what)
    else:
        sox([wet, "-b", 16, shaped, "fade", "q", FADE_IN, f"{samples}s", FADE_OUT], what)
    gain = loudness.level_gain(shaped, lufs, peak) if lufs is not None else peak - stats(shaped)["peak"]
    sox([shaped, "-b", 16, path, "gain", f"{gain:.3f}"], what)


def _wrap(wet, samples, path, work_dir, what):
    """Lays everything after `samples` over the start, so the end runs on into the start."""
    body, tail = work_dir / "body.wav", work_dir / "tail.wav"
    sox([wet, body, "trim", "0", f"{samples}s"], what)
    sox([wet, tail, "trim", f"{samples}s"], what)
    # -v 1 on both: sox -m would otherwise halve each input.
    sox(["-m", "-v", "1", body, "-v", "1", tail, "-b", 16, path, "trim", "0", f"{samples}s"], what)


def _ring_on(notes, seconds):
    """Each voice's last note holds on past the loop's end, so the end is never a rest."""
    if not notes:
        return notes
    last = max(start for start, _length, _pitch, _gain in notes)
    return [(start, seconds - start + RING if start == last else length, pitch, gain)
            for start, length, pitch, gain in notes]


def _timed(notes, beat_seconds, gain, legato):
    return [(start * beat_seconds, length * beat_seconds * legato, pitch, gain)
            for start, length, pitch in notes]


def render_letter_tune(recipe, path, work_dir, what):
    """recipe: seed, key, meter, tempo, lead (instrument), peak (dBFS ceiling), lufs (loudness)."""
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
         recipe.get("lufs"), loop=True)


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
    _mix(voices, seconds, work_dir, recipe.get("fx", "reverb 40 50 70"), recipe["peak"], path, what,
         recipe.get("lufs"), loop=True)


def render_written(recipe, path, work_dir, what):
    """Explicit notes: recipe has tempo, beats (length), peak and voices of
    {"instrument": ..., "level": ..., "notes": [[beat, beats, pitch], ...]}."""
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    beat = 60.0 / recipe["tempo"]
    voices = [(v["instrument"], _timed(v["notes"], beat, 1.0, 1.0), v.get("level", 1.0))
              for v in recipe["voices"]]
    _mix(voices, recipe["beats"] * beat, work_dir, recipe.get("fx", ""), recipe["peak"], path, what,
         recipe.get("lufs"))
