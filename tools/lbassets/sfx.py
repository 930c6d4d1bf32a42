"""Sound effects and spoken words from layered recipes, all levelled to one loudness.

A recipe is {"layers": [layer, ...], "fx": "sox effects on the mix" (optional),
"peak": dBFS (optional, default -1)}. A layer is one of
    {"sox": "synth 0.3 sine 900-200 fade 0 0.3 0.2", "channels": 1}  sox from silence
    {"speak": "hello", "rate": 0.9}                                     the game's voice
    {"note": "C5", "instrument": "xylophone", "seconds": 0.9}           one synth note
and may add "at" (start, seconds), "gain" (factor) and "fx" (sox effects on the layer alone).
The mix is levelled to LUFS (integrated loudness), with "peak" as a ceiling that wins.
"""
import array
import shlex
from pathlib import Path

from . import loudness, synth, voice
from .procs import ToolError, run
from .sox import RATE, sox

LUFS = -16.0  # every effect and letter name: speech at a comfortable, even level
DEFAULT_PEAK = -1.0
EDGE_FADE = "0.004"  # s; cut edges never click
SPEECH_FLOOR_DB = -45.0  # below the word's peak: where its sound has died away
SPEECH_LEAD, SPEECH_TAIL = 0.02, 0.04  # s kept before the first and after the last sound
SPEECH_FADE_OUT = "0.03"
LETTER_SOUND_FADE_OUT = "0.02"
HEADROOM = "-12"  # dB below full scale while effects run, so reverb and echo never clip


def _layer(layer, path, what):
    raw = path.with_name(path.stem + ".raw.wav")
    if "sox" in layer:
        sox(["-r", RATE, "-c", layer.get("channels", 1), "-n", "-b", 16, raw,
             *shlex.split(layer["sox"]), "remix", "-"], what)
    elif "speak" in layer:
        voice.speak(layer["speak"], raw, layer.get("rate", 1.0), what)
    elif "note" in layer:
        synth.note(raw, layer["instrument"], layer["note"], layer["seconds"])
    else:
        raise ValueError(f"{what}: a layer needs 'sox', 'speak' or 'note': {layer}")
    sox([raw, "-r", RATE, "-c", 1, "-b", 16, path, "rate", RATE, *shlex.split(layer.get("fx", "")),
         "pad", str(layer.get("at", 0))], what)


def render(recipe, path, work_dir, what):
    """Writes the mixed, levelled effect as a mono WAV."""
    layers = recipe.get("layers")
    if not layers:
        raise ValueError(f"{what}: recipe has no layers")
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    inputs = []
    # Layers are scaled by their total gain so the sum can never clip; the level is set at the end.
    total = sum(layer.get("gain", 1.0) for layer in layers)
    for i, layer in enumerate(layers):
        part = work_dir / f"layer{i}.wav"
        _layer(layer, part, what)
        inputs += ["-v", f"{layer.get('gain', 1.0) / total:.6f}", part]
    mix = work_dir / "mix.wav"
    if len(layers) == 1:
        sox([*inputs, "-b", 32, mix], what)
    else:
        sox(["-m", *inputs, "-b", 32, mix], what)
    peak = recipe.get("peak", DEFAULT_PEAK)
    # A second pass, because effects such as reverb misreport their length to a following fade.
    wet = work_dir / "wet.wav"
    sox([mix, "-b", 16, wet, "gain", "-n", HEADROOM, *shlex.split(recipe.get("fx", ""))], what)
    faded = work_dir / "faded.wav"
    sox([wet, "-b", 16, faded, "fade", "q", EDGE_FADE, "-0", EDGE_FADE], what)
    _level(faded, path, peak, what)


def _level(source, path, peak, what):
    sox([source, "-b", 16, path, "gain", f"{loudness.level_gain(source, LUFS, peak):.3f}"], what)


def render_speech(text, recipe, path, work_dir, what):
    """A spoken word, trimmed to its sound and levelled like the effects.

    recipe: "rate" (the voice's speaking rate), "pitch" (cents: a little lower is warmer) and
    "said_after" (words the voice says first, cut away: see voice.speak_after).
    """
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    raw = work_dir / "speech.wav"
    if "said_after" in recipe:
        voice.speak_after(recipe["said_after"], text.rstrip(".!?"), raw, recipe.get("rate", 1.0), what)
    else:
        voice.speak(text, raw, recipe.get("rate", 1.0), what)
    shaped = work_dir / "shaped.wav"
    sox([raw, "-b", 16, shaped, "rate", RATE, "pitch", str(recipe.get("pitch", 0))], what)
    first, last = _sounding(shaped, what)
    faded = work_dir / "faded.wav"
    sox([shaped, "-b", 16, faded, "trim", f"{first}s", f"={last}s",
         "fade", "q", EDGE_FADE, f"{last - first}s", SPEECH_FADE_OUT], what)
    _level(faded, path, DEFAULT_PEAK, what)


def _sounding(path, what):
    """(first, last) sample of the word: from just before it starts to after its last sound dies.

    Measured here rather than with sox's silence effect, which run a second time in one chain
    also cuts a word's fading end.
    """
    raw = run(["sox", path, "-t", "s16", "-c", "1", "-"], what).stdout
    samples = array.array("h", raw[:len(raw) // 2 * 2])
    threshold = max(map(abs, samples), default=0) * 10 ** (SPEECH_FLOOR_DB / 20)
    loud = [i for i, s in enumerate(samples) if abs(s) > threshold]
    if not loud:
        raise ToolError(f"{what}: the voice said nothing")
    lead, tail = round(SPEECH_LEAD * RATE), round(SPEECH_TAIL * RATE)
    return max(0, loud[0] - lead), min(len(samples), loud[-1] + tail)


def render_letter_sound(recipe, path, work_dir, what):
    """A letter's sound alone (/b/, /s/, /ks/), cut out of the voice reading a word that starts with it.

    recipe: "word" (plain lower-case), "phones" (festival's names of the sounds to keep, in
    order), "skip" (phones of the word before them, default 0), "onset" (s of the next sound
    kept, so that a stop's burst is heard without a vowel after it) and "rate" and "pitch" as
    for speech. A word the voice reads with other sounds than the recipe expects is an error.
    """
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    raw = work_dir / "word.wav"
    spoken = [p for p in voice.speak_phones(recipe["word"], raw, recipe.get("rate", 1.0), what) if p[0] != "pau"]
    skip, wanted = recipe.get("skip", 0), recipe["phones"]
    kept = spoken[skip:skip + len(wanted)]
    if [p[0] for p in kept] != wanted:
        raise ToolError(f"{what}: the voice reads {recipe['word']!r} as {' '.join(p[0] for p in spoken)}, "
                        f"not with {' '.join(wanted)}")
    start, end = kept[0][1], kept[-1][2] + recipe.get("onset", 0.0)
    shaped = work_dir / "shaped.wav"
    sox([raw, "-b", 16, shaped, "rate", RATE, "pitch", str(recipe.get("pitch", 0))], what)
    faded = work_dir / "faded.wav"
    sox([shaped, "-b", 16, faded, "trim", f"{start:.4f}", f"={end:.4f}",
         "fade", "q", EDGE_FADE, f"{end - start:.4f}", LETTER_SOUND_FADE_OUT], what)
    _level(faded, path, DEFAULT_PEAK, what)
