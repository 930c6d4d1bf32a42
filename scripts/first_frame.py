#!/usr/bin/env python3
"""Launch to the first picture that is not one flat colour, in a window under Xvfb (Mesa's software
GL): the game, and beside it the peers that are installed (Tux Paint, GCompris), each launched the
same way under the same X server.

    first_frame.py --poller BIN --game BIN [--window 1024x768] [--runs 7] [--cpu LIST] [--no-peers]

Prints one JSON object a line: {"program", "first_frame_s", "samples"}, the median of the runs
and every run's seconds. A peer that is not installed is left out; one that shows nothing is
reported with "first_frame_s": null.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from frame_cost import pinned, start_xvfb


def peers(width, height):
    """Each installed peer's command for a window of the size, without sound, and its own home."""
    found = []
    if shutil.which("tuxpaint"):
        found.append(("tuxpaint", ["tuxpaint", "--windowed", f"--{width}x{height}", "--nosound", "--nolockfile",
                                   "--startblank"]))
    gcompris = shutil.which("gcompris-qt") or shutil.which("gcompris-qt", path="/usr/games")
    if gcompris:
        found.append(("gcompris", [gcompris, "--window", "--mute"]))
    return found


def first_frame(poller, command, env, cores):
    """Seconds from launch to the first varied picture, or None when none came."""
    result = subprocess.run(pinned([poller, "--"] + command, cores), env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    return float(result.stdout) if result.returncode == 0 else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--poller", required=True, help="the letterbloom_first_frame program")
    parser.add_argument("--game", required=True)
    parser.add_argument("--window", default="1024x768")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpu", default="", help="cores to pin to, as taskset takes them")
    parser.add_argument("--no-peers", action="store_true", help="the game alone")
    args = parser.parse_args()
    width, height = args.window.split("x")

    server, display = start_xvfb(args.window, args.cpu)
    try:
        with tempfile.TemporaryDirectory(prefix="letterbloom_first_frame_") as scratch:
            # Every program keeps its settings in the scratch folder, so that each launch after the
            # first is an ordinary one and nothing of the machine's own settings is read or written.
            env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                       HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                       XDG_DATA_HOME=os.path.join(scratch, "data"), XDG_RUNTIME_DIR=scratch)
            game = [args.game, "--window", args.window, "--windowed", "--data-dir", os.path.join(scratch, "letterbloom")]
            programs = [("letterbloom", game)] + ([] if args.no_peers else peers(width, height))
            # The first launch fills the disk cache and writes first-run settings: not counted.
            for _, command in programs:
                first_frame(args.poller, command, env, args.cpu)
            # Launched in turn, so that a change in the machine's load falls on every program alike.
            samples = {name: [] for name, _ in programs}
            for _ in range(args.runs):
                for name, command in programs:
                    samples[name].append(first_frame(args.poller, command, env, args.cpu))
            for name, _ in programs:
                shown = [s for s in samples[name] if s is not None]
                print(json.dumps({"program": name,
                                  "first_frame_s": round(statistics.median(shown), 4) if shown else None,
                                  "samples": samples[name]}), flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
