#!/usr/bin/env python3
"""Packs frame PNGs into one texture and writes the sheet plist the sprite-frame cache reads.

Frames stay unrotated. Each is trimmed to the box of its pixels that are not fully transparent,
and the plist keeps its source size and the box's offset from the source's centre, so that the
engine draws the box where it lay: the same picture, without texture memory for the empty
border. The box keeps the source's odd or even width and height, so that the offset is whole
pixels. A transparent gap separates frames, so linear filtering never samples a neighbour.

    pack_sheet.py --texture out/duck.png --plist out/duck.plist duck1.png duck2.png ...
"""
import argparse
import plistlib
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from lbassets import png  # noqa: E402
from lbassets.procs import output, run  # noqa: E402

MAX_SIDE = 2048
PADDING = 2


class PackError(ValueError):
    pass


def layout(sizes, max_side=MAX_SIDE, padding=PADDING):
    """Places frames on shelves: {name: (w, h)} -> (width, height, {name: (x, y)}).

    Tries every texture width and keeps the smallest area, so results depend only on the sizes.
    """
    if not sizes:
        raise PackError("a sheet needs at least one frame")
    limit = max_side - 2 * padding
    for name, (w, h) in sizes.items():
        if w > limit or h > limit:
            raise PackError(f"frame {name} is {w}x{h} px; frames must fit {limit}x{limit}")
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    widest = max(w for w, _h in sizes.values())
    best = None
    for width in range(widest + 2 * padding, max_side + 1, 4):
        placed, height = _shelves(order, sizes, width, padding)
        if height <= max_side and (best is None or width * height < best[0] * best[1]):
            best = (width, height, placed)
        if len(placed) == 1 or height <= sizes[order[0]][1] + 2 * padding:
            break  # one shelf already holds everything: wider only wastes space
    if best is None:
        raise PackError(f"{len(sizes)} frames do not fit one {max_side}x{max_side} texture; "
                        "split the sheet")
    return best


def _shelves(order, sizes, width, padding):
    placed, x, y, shelf = {}, padding, padding, 0
    for name in order:
        w, h = sizes[name]
        if x + w + padding > width:
            x, y, shelf = padding, y + shelf + padding, 0
        placed[name] = (x, y)
        x += w + padding
        shelf = max(shelf, h)
    return placed, y + shelf + padding


def _keep_parity(start, length, whole):
    """Grows [start, start + length) by one pixel, inside [0, whole), when its length's parity
    differs from the whole's: then the box's centre is a whole number of pixels from the source's."""
    if (whole - length) % 2 == 0:
        return start, length
    return (start, length + 1) if start + length < whole else (start - 1, length + 1)


def content_box(path):
    """(x, y, w, h) of the frame's pixels that are not fully transparent, from its top-left; the
    whole frame when every pixel is transparent."""
    width, height = png.size(path)
    # The alpha channel on a black border: the bounding box of everything not black, fuzz 0.
    box = output(["convert", path, "-alpha", "extract", "-bordercolor", "black", "-border", "1",
                  "-format", "%@", "info:"], path)
    w, h, x, y = (int(n) for n in re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box.strip()).groups())
    if w == 0 or h == 0:
        return 0, 0, width, height
    x, w = _keep_parity(x - 1, w, width)
    y, h = _keep_parity(y - 1, h, height)
    return x, y, w, h


def plist_bytes(texture_name, width, height, boxes, sources, placed):
    frames = {}
    for name, (x, y) in placed.items():
        bx, by, w, h = boxes[name]
        sw, sh = sources[name]
        # The sheet convention: the box's centre from the source's centre, y up.
        ox, oy = bx - (sw - w) // 2, (sh - h) // 2 - by
        frames[name] = {
            "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
            "offset": f"{{{ox},{oy}}}",
            "rotated": False,
            "sourceColorRect": f"{{{{{bx},{by}}},{{{w},{h}}}}}",
            "sourceSize": f"{{{sw},{sh}}}",
        }
    return plistlib.dumps({
        "frames": frames,
        "metadata": {"format": 2, "size": f"{{{width},{height}}}", "textureFileName": texture_name},
    }, fmt=plistlib.FMT_XML, sort_keys=True)


def pack(frames, texture_path, plist_path, max_side=MAX_SIDE, padding=PADDING):
    """frames: [(frame name, PNG path)]. Writes an RGBA texture (lossless) and its plist."""
    names = [name for name, _ in frames]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise PackError(f"{texture_path}: frame names used twice: {', '.join(duplicates)}")
    paths = dict(frames)
    sources = {name: png.size(path) for name, path in frames}
    boxes = {name: content_box(path) for name, path in frames}
    width, height, placed = layout({name: box[2:] for name, box in boxes.items()}, max_side, padding)
    args = ["convert", "-size", f"{width}x{height}", "xc:none"]
    for name in sorted(placed):
        x, y = placed[name]
        bx, by, w, h = boxes[name]
        args += ["(", paths[name], "-crop", f"{w}x{h}+{bx}+{by}", "+repage", ")",
                 "-geometry", f"+{x}+{y}", "-composite"]
    args += ["-define", "png:exclude-chunks=date,time", f"PNG32:{texture_path}"]
    run(args, texture_path)
    png.strip_metadata(texture_path)
    Path(plist_path).write_bytes(plist_bytes(Path(texture_path).name, width, height, boxes, sources, placed))
    return width, height, placed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--texture", required=True, type=Path)
    parser.add_argument("--plist", required=True, type=Path)
    parser.add_argument("frames", nargs="+", type=Path, help="PNG files; the file name is the frame name")
    args = parser.parse_args()
    for path in args.frames:
        if not path.is_file():
            sys.exit(f"error: {path}: no such frame")
    try:
        width, height, _ = pack([(p.name, p) for p in args.frames], args.texture, args.plist)
    except (PackError, png.PngError) as e:
        sys.exit(f"error: {e}")
    print(f"{args.texture}: {len(args.frames)} frames in {width}x{height} px")


if __name__ == "__main__":
    main()
