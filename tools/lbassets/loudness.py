"""Loudness in LUFS (ITU-R BS.1770 / EBU R 128) through libebur128 (Debian's libebur128-1).

A sound shorter than the standard's 400 ms gating block is measured over its whole length.
"""
import array
import ctypes
import ctypes.util
import functools
import math

from .procs import ToolError, run
from .sox import stats

RATE = 44100
PACKAGE = "libebur128-1"
_MODE_I = (1 << 2) | (1 << 0)  # integrated, which includes momentary
_BLOCK_SECONDS = 0.4
_ERROR_NOMEM = 1


@functools.lru_cache(maxsize=None)
def _library():
    name = ctypes.util.find_library("ebur128") or "libebur128.so.1"
    try:
        lib = ctypes.CDLL(name)
    except OSError:
        raise ToolError(f"libebur128 is missing: install the Debian package {PACKAGE}") from None
    lib.ebur128_init.restype = ctypes.c_void_p
    lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.ebur128_add_frames_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_size_t]
    lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
    lib.ebur128_loudness_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_double)]
    lib.ebur128_set_max_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
    return lib


def measure_samples(samples, rate=RATE):
    """Integrated loudness (LUFS) of mono float samples; -inf for silence."""
    lib = _library()
    seconds = len(samples) / rate
    window_ms = max(1, int(seconds * 1000))
    state = ctypes.c_void_p(lib.ebur128_init(1, rate, _MODE_I))
    if not state:
        raise ToolError("libebur128 could not start a measurement")
    try:
        # A window under the 400 ms the meter keeps anyway reports "no change": that is fine.
        if seconds < _BLOCK_SECONDS and lib.ebur128_set_max_window(state, window_ms) == _ERROR_NOMEM:
            raise ToolError("libebur128 ran out of memory")
        buffer = (ctypes.c_float * len(samples))(*samples)
        lib.ebur128_add_frames_float(state, buffer, len(samples))
        value = ctypes.c_double()
        if seconds < _BLOCK_SECONDS:
            status = lib.ebur128_loudness_window(state, window_ms, ctypes.byref(value))
        else:
            status = lib.ebur128_loudness_global(state, ctypes.byref(value))
        if status != 0:
            raise ToolError(f"libebur128 could not measure ({status})")
        return value.value if math.isfinite(value.value) else -math.inf
    finally:
        lib.ebur128_destroy(ctypes.byref(state))


def measure(path):
    """Integrated loudness (LUFS) of a sound file's first channel, decoded by sox."""
    raw = run(["sox", path, "-t", "f32", "-r", RATE, "-c", "1", "-"], path).stdout
    return measure_samples(array.array("f", raw[:len(raw) // 4 * 4]))


def level_gain(path, lufs, peak):
    """dB that bring a sound to `lufs`, never lifting its peak above `peak` dBFS.

    Peaks alone say little about how loud a sound is: a sustained flute and a plucked melody
    with equal peaks differ by 10 dB, a spoken word and a bell by more.
    """
    return min(lufs - measure(path), peak - stats(path)["peak"])
