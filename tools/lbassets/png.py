"""PNG files: reading their size, making their bytes reproducible, and shrinking them."""
import struct
import zlib
from pathlib import Path

from .procs import run

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Everything else (time stamps, text, colour hints, background) is dropped: the game does not
# read it, and time stamps or tool names would make equal sources give different bytes.
KEPT_CHUNKS = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}


class PngError(ValueError):
    pass


def chunks(data, path):
    if not data.startswith(SIGNATURE):
        raise PngError(f"{path}: not a PNG file")
    pos = len(SIGNATURE)
    while pos < len(data):
        if pos + 8 > len(data):
            raise PngError(f"{path}: truncated chunk header at byte {pos}")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 12 + length
        if end > len(data):
            raise PngError(f"{path}: truncated {kind!r} chunk at byte {pos}")
        yield kind, data[pos + 8:pos + 8 + length], data[pos:end]
        pos = end


def size(path):
    """(width, height) in pixels, from the header alone."""
    data = Path(path).read_bytes()[:33]
    kind_and_body = list(chunks(data, path)) if len(data) >= 33 else []
    if not kind_and_body or kind_and_body[0][0] != b"IHDR":
        raise PngError(f"{path}: no PNG header")
    return struct.unpack(">II", kind_and_body[0][1][:8])


def strip_metadata(path):
    data = Path(path).read_bytes()
    kept = [raw for kind, _body, raw in chunks(data, path) if kind in KEPT_CHUNKS]
    Path(path).write_bytes(SIGNATURE + b"".join(kept))


def optimise(path, lossy=True):
    """Palette-quantises (when the result stays close to the original), then recompresses.

    pngquant exits with 99 when it cannot meet the quality floor; the picture then stays
    lossless rather than visibly banded.
    """
    path = Path(path)
    if lossy:
        quant = path.with_name(path.stem + ".quant.png")
        proc = run(["pngquant", "--quality", "75-98", "--speed", "3", "--strip", "--force",
                    "--output", quant, path], path, ok_codes=(0, 99))
        if proc.returncode == 0:
            quant.replace(path)
    run(["optipng", "-quiet", "-o2", "-strip", "all", path], path)
    strip_metadata(path)


def decode_rgba(path):
    """Pixels as rows of RGBA bytes. Pure Python, meant for small images in checks and tests."""
    data = Path(path).read_bytes()
    header, palette, trns, idat = None, None, None, []
    for kind, body, _raw in chunks(data, path):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
    width, height, depth, colour, _c, _f, interlace = header
    if depth != 8 or interlace:
        raise PngError(f"{path}: only 8-bit non-interlaced PNGs can be decoded here")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = _unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), prev, channels)
        rows.append(_to_rgba(row, colour, palette, trns))
        prev = row
    return width, height, rows


def _unfilter(kind, row, prev, bpp):
    for i in range(len(row)):
        left = row[i - bpp] if i >= bpp else 0
        up = prev[i]
        if kind == 1:
            row[i] = (row[i] + left) & 255
        elif kind == 2:
            row[i] = (row[i] + up) & 255
        elif kind == 3:
            row[i] = (row[i] + ((left + up) >> 1)) & 255
        elif kind == 4:
            upleft = prev[i - bpp] if i >= bpp else 0
            p = left + up - upleft
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else upleft)
            row[i] = (row[i] + pred) & 255
    return row


def _to_rgba(row, colour, palette, trns):
    if colour == 6:
        return bytes(row)
    out = bytearray()
    if colour == 3:
        for index in row:
            alpha = trns[index] if trns and index < len(trns) else 255
            out += palette[index] + bytes([alpha])
    elif colour == 2:
        for i in range(0, len(row), 3):
            out += row[i:i + 3] + b"\xff"
    elif colour == 4:
        for i in range(0, len(row), 2):
            out += bytes([row[i]] * 3 + [row[i + 1]])
    else:
        for v in row:
            out += bytes([v, v, v, 255])
    return bytes(out)
