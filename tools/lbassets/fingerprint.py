"""Content hashes, and the versions of the external tools that shape every output."""
import functools
import hashlib
import json
import subprocess
from pathlib import Path

TOOLS_DIR = Path(__file__).resolve().parent.parent


def sha256_bytes(data):
    return hashlib.sha256(data).hexdigest()


def sha256_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def combine(*parts):
    """One key from JSON-serialisable parts; key order and formatting cannot change it."""
    return sha256_bytes(json.dumps(parts, sort_keys=True, separators=(",", ":")).encode())


def _version(args):
    try:
        proc = subprocess.run(args, capture_output=True)
    except FileNotFoundError:
        return "missing"
    text = (proc.stdout + proc.stderr).decode(errors="replace").strip()
    return text.splitlines()[0] if text else "unknown"


@functools.lru_cache(maxsize=None)
def tool_versions():
    """A new encoder or renderer may change the bytes it writes, so its version is part of every key."""
    return {
        "rsvg": _version(["rsvg-convert", "--version"]),
        "optipng": _version(["optipng", "-v"]),
        "pngquant": _version(["pngquant", "--version"]),
        "imagemagick": _version(["convert", "-version"]),
        "sox": _version(["sox", "--version"]),
        "festival": _version(["festival", "--version"]),
        "lame": _version(["lame", "--version"]),
        "oggenc": _version(["oggenc", "--version"]),
    }


@functools.lru_cache(maxsize=None)
def code_hash(*module_names):
    """Hash of the pipeline's own code that implements a recipe, so a changed recipe rebuilds."""
    pkg = Path(__file__).resolve().parent
    return combine(*[sha256_file(pkg / f"{m}.py") for m in module_names])
