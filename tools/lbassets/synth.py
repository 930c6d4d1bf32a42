"""Notes and voices made with sox: instruments, and lines of notes laid on an exact sample grid.

A voice is a list of (start seconds, length seconds, pitch, gain); notes of one voice do not
overlap, each is cut to its slot with a short fade so that cuts never click.
"""
import re
from pathlib import Path

from .sox import RATE, silence, sox

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(pitch):
    """'C5', 'F#4', 'Bb3' or a MIDI number -> MIDI number."""
    if isinstance(pitch, int):
        return pitch
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", pitch)
    if not m:
        raise ValueError(f"bad note name {pitch!r}")
    shift = {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + NOTE_NAMES[m.group(1)] + shift


def frequency(pitch):
    return 440.0 * 2 ** ((midi(pitch) - 69) / 12)


def _partials(seconds, f, parts, decay):
    """sox synth arguments for summed sines (multiple of f, weight) with a decay envelope."""
    gens = []
    for multiple, _weight in parts:
        gens += ["sine", f"{f * multiple:.3f}"]
    mix = ",".join(f"{i + 1}v{w}" for i, (_m, w) in enumerate(parts))
    return len(parts), ["synth", f"{seconds:.5f}", *gens, "remix", mix,
            "fade", "l", "0.004", f"{seconds:.5f}", f"{min(decay, seconds):.5f}"]


def _musicbox(seconds, f):
    return _partials(seconds, f, [(1, 0.7), (2, 0.2), (4, 0.08)], seconds)


def _marimba(seconds, f):
    return _partials(seconds, f, [(1, 0.75), (4, 0.2), (9.2, 0.04)], seconds)


def _xylophone(seconds, f):
    return _partials(seconds, f, [(1, 0.65), (3.93, 0.28), (9.4, 0.05)], seconds)


def _bell(seconds, f):
    return _partials(seconds, f, [(1, 0.55), (2.76, 0.25), (5.4, 0.12), (8.93, 0.05)], seconds)


def _pluck(seconds, f):
    return 1, ["synth", f"{seconds:.5f}", "pluck", f"{f:.3f}", "lowpass", "3500",
            "fade", "q", "0.003", f"{seconds:.5f}", f"{min(0.05, seconds / 3):.5f}"]


def _flute(seconds, f):
    return 2, ["synth", f"{seconds:.5f}", "sine", f"{f:.3f}", "triangle", f"{f * 2:.3f}",
            "remix", "1v0.8,2v0.12", "tremolo", "5", "10",
            "fade", "h", f"{min(0.06, seconds / 4):.5f}", f"{seconds:.5f}", f"{min(0.12, seconds / 3):.5f}"]


def _bass(seconds, f):
    return 2, ["synth", f"{seconds:.5f}", "triangle", f"{f:.3f}", "sine", f"{f:.3f}",
            "remix", "1v0.4,2v0.6", "fade", "l", "0.01", f"{seconds:.5f}", f"{seconds * 0.9:.5f}"]


def _violin(seconds, f):
    # Two slightly detuned saws read as a bowed string; the filter takes off the buzz.
    return 2, ["synth", f"{seconds:.5f}", "sawtooth", f"{f:.3f}", "sawtooth", f"{f * 1.004:.3f}",
            "remix", "1v0.5,2v0.5", "lowpass", "2600", "equalizer", "900", "1.0q", "4",
            "tremolo", "5.5", "12",
            "fade", "h", f"{min(0.09, seconds / 4):.5f}", f"{seconds:.5f}", f"{min(0.12, seconds / 3):.5f}"]


INSTRUMENTS = {"musicbox": _musicbox, "marimba": _marimba, "xylophone": _xylophone, "bell": _bell,
               "pluck": _pluck, "flute": _flute, "bass": _bass, "violin": _violin}


def note(path, instrument, pitch, seconds, gain=1.0):
    if instrument not in INSTRUMENTS:
        raise ValueError(f"unknown instrument {instrument!r}")
    channels, effects = INSTRUMENTS[instrument](seconds, frequency(pitch))
    # Each generator makes its own channel; the effects mix them down to mono.
    sox(["-r", RATE, "-c", channels, "-n", "-b", 16, path, *effects, "vol", f"{gain:.4f}"], path)


def render_voice(notes, instrument, total_seconds, path, work_dir):
    """notes: [(start s, length s, pitch, gain)] -> one mono WAV of exactly total_seconds."""
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    total = round(total_seconds * RATE)
    segments, cursor = [], 0
    cache = {}
    for start, length, pitch, gain in sorted(notes, key=lambda n: n[0]):
        begin, end = round(start * RATE), min(round((start + length) * RATE), total)
        if begin < cursor:
            raise ValueError(f"{path}: notes overlap at {start:.3f} s")
        if begin > cursor:
            segments.append(_rest(work_dir, begin - cursor, cache))
        key = (instrument, midi(pitch), end - begin, round(gain, 4))
        if key not in cache:
            cache[key] = work_dir / f"n{len(cache)}.wav"
            note(cache[key], instrument, pitch, (end - begin) / RATE, gain)
        segments.append(cache[key])
        cursor = end
    if cursor < total:
        segments.append(_rest(work_dir, total - cursor, cache))
    sox([*segments, path], path)


def _rest(work_dir, samples, cache):
    key = ("rest", samples)
    if key not in cache:
        cache[key] = work_dir / f"r{len(cache)}.wav"
        silence(cache[key], samples)
    return cache[key]
