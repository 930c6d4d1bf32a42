"""Sound recipes found in assets/sounds/*.py, and the catalogue that names them.

Each module there may define any of these dictionaries, keyed by the sound's name:

- `LETTER_TUNES`   composed loops (lbassets/compose.py settings)   -> sounds/<name>.mp3
- `VIOLIN_PIECES`  composed solos on one instrument              -> sounds/<name>.ogg
- `EFFECTS`        layered sox recipes (lbassets/sfx.py)          -> sounds/<name>.ogg
- `LETTER_NAMES`   text (or {"text", "rate"}) in the game's voice, the module's `VOICE` the
                   defaults (lbassets/voice.py)                -> sounds/<name>.ogg
- `SPOKEN_WORDS`   the same, for the scenes' words                -> sounds/<name>.ogg
- `LETTER_SOUNDS`  a letter's sound cut from a word, in `VOICE` (sfx.render_letter_sound)
                                                                  -> sounds/<name>.ogg
- `JINGLES`        written notes (lbassets/tune.render_written)   -> sounds/<name>.mp3

Everything except the jingles goes into the catalogue "sounds/SoundEffects.plist"; the
jingles are played by their path. The tunes are MP3 because the menus play them by path
with that extension; the rest is OGG, which loops without the encoder gap MP3 adds.
"""
import plistlib
import runpy
import shutil
from pathlib import Path

from . import sfx, tune
from .fingerprint import code_hash, combine, tool_versions
from .jobs import Job
from .sox import encode_mp3, encode_ogg

CATALOGUE = "sounds/SoundEffects.plist"
MUSIC_BITRATE = 96  # kbit/s, mono


# kind: (module dictionary, file extension, listed in the catalogue, implementing modules)
KINDS = {
    "tune": ("LETTER_TUNES", ".mp3", True, ("tune", "compose", "synth", "sox", "loudness")),
    "solo": ("VIOLIN_PIECES", ".ogg", True, ("tune", "compose", "synth", "sox", "loudness")),
    "effect": ("EFFECTS", ".ogg", True, ("sfx", "synth", "sox", "voice", "loudness")),
    "speech": ("LETTER_NAMES", ".ogg", True, ("sfx", "sox", "voice", "loudness")),
    "letter_sound": ("LETTER_SOUNDS", ".ogg", True, ("sfx", "sox", "voice", "loudness")),
    "word": ("SPOKEN_WORDS", ".ogg", True, ("sfx", "sox", "voice", "loudness")),
    "jingle": ("JINGLES", ".mp3", False, ("tune", "synth", "sox", "loudness")),
}


# Kinds said in the module's `VOICE`, which a recipe's own settings override.
SPOKEN = ("speech", "letter_sound", "word")


def _render(kind, name, recipe, rel_out, stage):
    work = stage / "work"
    wav = work / "sound.wav"
    work.mkdir()
    if kind == "tune":
        tune.render_letter_tune(recipe, wav, work, name)
    elif kind == "solo":
        tune.render_solo(recipe, wav, work, name)
    elif kind == "jingle":
        tune.render_written(recipe, wav, work, name)
    elif kind == "effect":
        sfx.render(recipe, wav, work, name)
    elif kind in ("speech", "word"):
        sfx.render_speech(recipe["text"], recipe, wav, work, name)
    elif kind == "letter_sound":
        sfx.render_letter_sound(recipe, wav, work, name)
    out = stage / rel_out
    out.parent.mkdir(parents=True, exist_ok=True)
    if out.suffix == ".mp3":
        encode_mp3(wav, out, MUSIC_BITRATE)
    elif out.suffix == ".ogg":
        encode_ogg(wav, out, name)
    else:
        shutil.copyfile(wav, out)
    shutil.rmtree(work)


def _write_catalogue(mapping, stage):
    out = stage / CATALOGUE
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(catalogue_bytes(mapping))


def catalogue_bytes(mapping):
    return plistlib.dumps({"All Sounds": dict(sorted(mapping.items()))}, fmt=plistlib.FMT_XML,
                          sort_keys=True)


def load_recipes(sounds_dir):
    """{name: (kind, recipe, source module)} from every recipe module, names unique."""
    recipes = {}
    for module in sorted(Path(sounds_dir).glob("*.py")):
        values = runpy.run_path(str(module))
        for kind, (variable, _ext, _listed, _code) in KINDS.items():
            for name, recipe in values.get(variable, {}).items():
                if name in recipes:
                    raise ValueError(f"sound {name} is defined in both {recipes[name][2].name} "
                                     f"and {module.name}")
                if kind in SPOKEN:
                    recipe = {**values["VOICE"], **(recipe if isinstance(recipe, dict) else {"text": recipe})}
                recipes[name] = (kind, recipe, module)
    return recipes


def file_name(kind, name):
    return name + KINDS[kind][1]


def sound_jobs(sounds_dir):
    jobs, mapping = [], {}
    for name, (kind, recipe, _module) in sorted(load_recipes(sounds_dir).items()):
        _var, _ext, listed, code = KINDS[kind]
        rel_out = f"sounds/{file_name(kind, name)}"
        key = combine("sound", kind, name, recipe, code_hash("sound_jobs", *code), tool_versions())
        # Tunes take a few hundred sox runs; start them first.
        weight = 10 if kind in ("tune", "solo") else 1
        jobs.append(Job((rel_out,), key, _render, (kind, name, recipe, rel_out), weight))
        if listed:
            mapping[name] = file_name(kind, name)
    jobs.append(Job((CATALOGUE,), combine("catalogue", mapping, code_hash("sound_jobs")),
                    _write_catalogue, (mapping,)))
    return jobs
