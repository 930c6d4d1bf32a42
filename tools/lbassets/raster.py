"""SVG to PNG at the game's content scale."""
import functools
from pathlib import Path

from . import png
from .fingerprint import sha256_file
from .procs import ToolError, output, run

CONTENT_SCALE = 3.5
GAME_FONT = "Andika:bold"


def render(svg_path, png_path, zoom=CONTENT_SCALE):
    png_path = Path(png_path)
    png_path.parent.mkdir(parents=True, exist_ok=True)
    run(["rsvg-convert", "-z", zoom, "-o", png_path, svg_path], svg_path)


def render_optimised(svg_path, png_path, lossy=True):
    render(svg_path, png_path)
    png.optimise(png_path, lossy)


@functools.lru_cache(maxsize=None)
def font_fingerprint():
    """The game font as fontconfig resolves it for rsvg: text in pictures depends on its file."""
    path = output(["fc-match", "-f", "%{file}", GAME_FONT], "fontconfig").strip()
    if "Andika" not in Path(path).name:
        # fontconfig falls back to any font silently; pictures would change without notice.
        raise ToolError(f"fontconfig resolves {GAME_FONT} to {path}: install fonts-sil-andika")
    return {"font": path, "sha256": sha256_file(path)}
