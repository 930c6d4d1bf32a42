"""sox and the encoders, run so that equal recipes give equal bytes.

sox always runs with -R: it then seeds its noise generators and dither with fixed values.
"""
import math
import re
import zlib

from .procs import ToolError, run

RATE = 44100


def sox(args, what):
    run(["sox", "-R", *args], what)


def silence(path, samples):
    sox(["-r", RATE, "-c", 1, "-n", "-b", 16, path, "trim", "0", f"{samples}s"], path)


def encode_ogg(wav, ogg, name, quality=3):
    # oggenc picks a random stream serial unless given one; one per name keeps files distinct.
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    run(["oggenc", "-Q", "-q", quality, "-s", serial, "-o", ogg, wav], ogg)


def encode_mp3(wav, mp3, bitrate=64):
    run(["lame", "--quiet", "--cbr", "-b", bitrate, "-m", "m", "-q", "2", "--noreplaygain",
         wav, mp3], mp3)


def stats(path):
    """{'length': s, 'peak': dBFS, 'rms': dBFS, 'first': sample, 'last': sample} of a sound file."""
    text = run(["sox", path, "-n", "stat"], path).stderr.decode(errors="replace")
    values = {}
    for line in text.splitlines():
        m = re.match(r"^(.+?):\s+(-?[\d.]+(?:e[-+]?\d+)?)\s*$", line.strip())
        if m:
            values[m.group(1).strip()] = float(m.group(2))
    try:
        peak = max(abs(values["Maximum amplitude"]), abs(values["Minimum amplitude"]))
        return {"length": values["Length (seconds)"], "peak": _db(peak),
                "rms": _db(values["RMS     amplitude"])}
    except KeyError:
        raise ToolError(f"{path}: sox stat gave no levels:\n{text}") from None


def _db(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else -math.inf
