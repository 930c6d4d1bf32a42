"""Picture recipes found under assets/images/, mirrored into the resource folder.

- `folder/name.svg`          -> `folder/name.png`
- `folder/script.py`         -> a generator: run as `python3 script.py OUTDIR`, every SVG it
                                writes becomes `folder/<svg name>.png`
- `folder/sheet.sheet/`      -> `folder/sheet.png` + `folder/sheet.plist`, one frame per SVG in
                                the directory (hand-written or generated), named `<svg name>.png`
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from . import png, raster
from .fingerprint import TOOLS_DIR, code_hash, combine, sha256_bytes, sha256_file, tool_versions
from .jobs import Job
from .procs import ToolError

SHEET_SUFFIX = ".sheet"


def _render_picture(svg_text, rel_out, stage):
    svg = stage / "source.svg"
    svg.write_text(svg_text)
    raster.render_optimised(svg, stage / rel_out)


def _render_sheet(frames, texture_rel, plist_rel, stage):
    import pack_sheet  # lives beside the package, in tools/
    frame_dir = stage / "frames"
    frame_dir.mkdir()
    rendered = []
    for name, svg_text in frames:
        svg = frame_dir / (name + ".svg")
        svg.write_text(svg_text)
        out = frame_dir / name
        raster.render(svg, out)
        rendered.append((name, out))
    texture = stage / texture_rel
    texture.parent.mkdir(parents=True, exist_ok=True)
    pack_sheet.pack(rendered, texture, stage / plist_rel)
    png.optimise(texture)


def _run_generator(script, stage):
    env = dict(os.environ, PYTHONPATH=str(TOOLS_DIR))
    proc = subprocess.run([sys.executable, script.name, str(stage)], cwd=script.parent,
                          env=env, capture_output=True)
    if proc.returncode != 0:
        raise ToolError(f"{script}: generator failed:\n{proc.stderr.decode(errors='replace')}")
    svgs = {p.name: p.read_text() for p in sorted(stage.glob("*.svg"))}
    if not svgs:
        raise ToolError(f"{script}: generator wrote no SVG files")
    return svgs


def run_generator(script):
    """Worker entry: returns (script, {svg name: text}, error)."""
    with tempfile.TemporaryDirectory(prefix="lbgen-") as tmp:
        try:
            return str(script), _run_generator(Path(script), Path(tmp)), None
        except ToolError as e:
            return str(script), None, str(e)


def _generator_key(script):
    # A generator may read anything beside it and use any helper of the package.
    siblings = [(p.name, sha256_file(p)) for p in sorted(script.parent.iterdir()) if p.is_file()]
    helpers = [(p.name, sha256_file(p)) for p in sorted(Path(__file__).parent.glob("*.py"))]
    return combine(siblings, helpers, raster.font_fingerprint(), tool_versions())


def _picture_key(svg_text):
    return combine("picture", sha256_bytes(svg_text.encode()), raster.font_fingerprint(),
                   tool_versions(), code_hash("image_jobs", "raster", "png"))


def _sources(directory):
    """(svg files, generator scripts) directly inside a directory."""
    return (sorted(directory.glob("*.svg")), sorted(directory.glob("*.py")))


def generated_svgs(images_dir, manifest, pool, log=print):
    """Runs the generators whose inputs changed; returns ({script: {name: text}}, errors).

    Generated text is cached in the manifest, so an unchanged generator costs nothing.
    """
    scripts = sorted(p for p in images_dir.rglob("*.py") if "__pycache__" not in p.parts)
    keys = {str(s): _generator_key(s) for s in scripts}
    cached = {s: manifest.generated[s]["files"] for s, k in keys.items()
              if manifest.generated.get(s, {}).get("key") == k}
    todo = [s for s in keys if s not in cached]
    errors = []
    for script, files, error in pool.imap_unordered(run_generator, todo):
        if error:
            errors.append(error)
            # Until it is mended, the generator's last good pictures stay in the folder.
            if script in manifest.generated:
                cached[script] = manifest.generated[script]["files"]
            continue
        cached[script] = files
        manifest.generated[script] = {"key": keys[script], "files": files}
        log(f"generated {len(files)} pictures with {Path(script).relative_to(images_dir)}")
    for gone in set(manifest.generated) - set(keys):
        del manifest.generated[gone]
    return cached, errors


def picture_jobs(images_dir, generated):
    """(jobs, errors) for every picture and sheet below images_dir, given the generators' output.

    A folder whose sources contradict each other is reported and skipped; the rest still builds.
    """
    jobs, errors = [], []
    directories = [images_dir] + sorted(p for p in images_dir.rglob("*") if p.is_dir())
    for directory in directories:
        if directory.name == "__pycache__" or _inside_sheet(directory, images_dir):
            continue
        try:
            if directory.name.endswith(SHEET_SUFFIX):
                jobs.append(_sheet_job(directory, images_dir, generated))
            else:
                jobs += _folder_jobs(directory, images_dir, generated)
        except ValueError as e:
            errors.append(str(e))
    return jobs, errors


def _folder_jobs(directory, images_dir, generated):
    rel_dir = directory.relative_to(images_dir)
    svgs, scripts = _sources(directory)
    pictures = {p.stem: p.read_text() for p in svgs}
    for script in scripts:
        for name, text in generated.get(str(script), {}).items():
            stem = Path(name).stem
            if stem in pictures:
                raise ValueError(f"{script}: {name} clashes with another picture in {directory}")
            pictures[stem] = text
    jobs = []
    for stem, text in sorted(pictures.items()):
        rel_out = (rel_dir / f"{stem}.png").as_posix()
        jobs.append(Job((rel_out,), _picture_key(text), _render_picture, (text, rel_out)))
    return jobs


def _inside_sheet(directory, root):
    return any(part.endswith(SHEET_SUFFIX) for part in directory.relative_to(root).parts[:-1])


def _sheet_job(directory, images_dir, generated):
    svgs, scripts = _sources(directory)
    frames = {p.stem + ".png": p.read_text() for p in svgs}
    for script in scripts:
        for name, text in generated.get(str(script), {}).items():
            frame = Path(name).stem + ".png"
            if frame in frames:
                raise ValueError(f"{script}: frame {frame} is defined twice in {directory}")
            frames[frame] = text
    if not frames:
        raise ValueError(f"{directory}: a sheet directory needs SVG frames")
    rel = directory.relative_to(images_dir)
    base = rel.parent / rel.name[:-len(SHEET_SUFFIX)]
    texture, plist = f"{base.as_posix()}.png", f"{base.as_posix()}.plist"
    ordered = sorted(frames.items())
    key = combine("sheet", [(n, sha256_bytes(t.encode())) for n, t in ordered],
                  raster.font_fingerprint(), tool_versions(),
                  code_hash("image_jobs", "raster", "png"), sha256_file(TOOLS_DIR / "pack_sheet.py"))
    return Job((texture, plist), key, _render_sheet, (ordered, texture, plist), weight=len(frames))
