"""Sound effects and spoken words from layered recipes.

A recipe is {"layers": [layer, ...], "fx": "sox effects on the mix" (optional),
"peak": dBFS (optional, default -1)}. A layer is one of
    {"sox": "synth 0.3 sine 900-200 fade 0 0.3 0.2", "channels": 1}  sox from silence
    {"speak": "hello", "voice": "en-us+f4", "speed": 150, "pitch": 80}  espeak-ng
    {"note": "C5", "instrument": "xylophone", "seconds": 0.9}           one synth note
and may add "at" (start, seconds), "gain" (factor) and "fx" (sox effects on the layer alone).
"""
import shlex
from pathlib import Path

from . import synth
from .sox import RATE, sox, speak

DEFAULT_PEAK = -1.0
EDGE_FADE = "0.004"  # s; cut edges never click
HEADROOM = "-12"  # dB below full scale while effects run, so reverb and echo never clip


def _layer(layer, path, what):
    raw = path.with_name(path.stem + ".raw.wav")
    if "sox" in layer:
        sox(["-r", RATE, "-c", layer.get("channels", 1), "-n", "-b", 16, raw,
             *shlex.split(layer["sox"]), "remix", "-"], what)
    elif "speak" in layer:
        speak(layer["speak"], raw, layer.get("voice", "en-us+f3"), layer.get("speed", 130),
              layer.get("pitch", 70), what)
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
    sox([wet, "-b", 16, path, "fade", "q", EDGE_FADE, "-0", EDGE_FADE, "norm", str(peak)], what)


def render_speech(text, voice, path, work_dir, what):
    """A spoken word, trimmed to its sound and levelled like the effects."""
    work_dir = Path(work_dir)
    work_dir.mkdir(parents=True, exist_ok=True)
    raw = work_dir / "speech.wav"
    speak(text, raw, voice["voice"], voice["speed"], voice["pitch"], what)
    trimmed = work_dir / "trimmed.wav"
    sox([raw, "-b", 16, trimmed, "rate", RATE,
         "silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse"], what)
    # Trimming leaves the length unknown to a fade in the same run.
    sox([trimmed, "-b", 16, path, "fade", "q", EDGE_FADE, "-0", "0.03", "norm", str(DEFAULT_PEAK)], what)
