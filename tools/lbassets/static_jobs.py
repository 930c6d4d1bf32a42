"""Files copied as they are: the game font from the system's font package, and property lists.

The font ships unmodified (its licence reserves the font's name for the original files) under
both names the game asks for, with the licence beside it.
"""
import shutil
from pathlib import Path

from .fingerprint import code_hash, combine, sha256_file
from .jobs import Job
from .procs import ToolError

FONT_PACKAGE = "fonts-sil-andika"
FONT_FILE = Path("/usr/share/fonts/truetype/andika/Andika-Regular.ttf")
FONT_LICENCE = Path("/usr/share/doc/fonts-sil-andika/copyright")
FONT_NAMES = ("fonts/Architects Daughter.ttf", "fonts/BlackChancery.ttf")
LICENCE_NAME = "fonts/Andika-OFL.txt"


def _copy(pairs, stage):
    for source, rel in pairs:
        target = stage / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)


def font_jobs():
    for path in (FONT_FILE, FONT_LICENCE):
        if not path.is_file():
            raise ToolError(f"{path} is missing: install the Debian package {FONT_PACKAGE} "
                            "(scripts/setup.sh does)")
    pairs = [(str(FONT_FILE), rel) for rel in FONT_NAMES] + [(str(FONT_LICENCE), LICENCE_NAME)]
    key = combine("font", [(rel, sha256_file(src)) for src, rel in pairs], code_hash("static_jobs"))
    return [Job((*FONT_NAMES, LICENCE_NAME), key, _copy, (pairs,))]


def plist_jobs(assets_dir):
    """Top-level property lists of assets/ (letters.plist) go to the top of the resource folder."""
    jobs = []
    for source in sorted(Path(assets_dir).glob("*.plist")):
        key = combine("copy", source.name, sha256_file(source), code_hash("static_jobs"))
        jobs.append(Job((source.name,), key, _copy, ([(str(source), source.name)],)))
    return jobs
