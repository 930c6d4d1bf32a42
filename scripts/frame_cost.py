#!/usr/bin/env python3
"""What a screen costs to keep showing: each scene of the game played in real time in a window under
Xvfb (Mesa's software GL), its CPU seconds over a stretch of wall time and the process's peak
resident memory; and the same for a blank GL window, the driver's own floor.

    frame_cost.py --game BIN --blank BIN [--window 1024x768] [--seconds 10] [--settle 2]
                  [--runs N] [--cpu LIST] SCENE ...

Prints one JSON object a line: {"scene", "cpu_s", "peak_rss_mb", "runs"} with the median of the
runs; the scene "blank" is the blank window, "picture" the same window drawing one full-screen
picture a frame (the floor of a scene that moves every pixel), and "tour" one scripted walk through
splash, home, the picker and every letter scene (the next button round the alphabet, then back
home), its figures the whole run's. --cpu pins every process (the X server too) to the listed
cores, so that the figures do not depend on what else the machine runs.
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime of every thread


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def tour_script(window):
    """Splash, home, the picker's B, the next button 26 times round to B again, then back home."""
    width, height = map(int, window.split("x"))
    # The next button sits 5 points in from the visible area's bottom-right corner, 44 points
    # wide; the design area is 480 x 320 points, scaled to cover the window.
    visible_width = width / max(width / 480, height / 320)
    next_x = round(240 + visible_width / 2 - 5 - 22)
    return ("wait 5\ntap 240 160\nwait 1\ntap 122 207\nwait 2.5\n" + f"tap {next_x} 27\nwait 2\n" * 26 +
            "key Escape\nwait 1\nkey Escape\nwait 1\nquit\n")


def pinned(command, cores):
    return ["taskset", "-c", cores] + command if cores else command


def start_xvfb(window, cores):
    for display in range(90, 140):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        width, height = window.split("x")
        server = subprocess.Popen(
            pinned(["Xvfb", f":{display}", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"], cores),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return server, f":{display}"
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    sys.exit("frame_cost: no Xvfb display could be started (is xvfb installed?)")


def measure(command, env, settle, seconds):
    """CPU seconds over `seconds` of wall time after `settle`, and the peak RSS at the end."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            raise RuntimeError(f"{' '.join(command)} ended early with status {process.returncode}")
        before = cpu_seconds(process.pid)
        time.sleep(seconds)
        after = cpu_seconds(process.pid)
        return after - before, peak_rss_mb(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)  # SDL turns it into a quit
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def measure_whole_run(command, env):
    """CPU seconds and peak RSS of a run that ends by itself."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} ended with status {process.returncode}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--blank", required=True, help="the blank-window program")
    parser.add_argument("--window", default="1024x768")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=2)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--cpu", default="", help="cores to pin to, as taskset takes them")
    parser.add_argument("scenes", nargs="*")
    args = parser.parse_args()

    scenes = args.scenes
    if not scenes:
        parser.error("name the scenes to measure (\"blank\" is the blank window)")
    server, display = start_xvfb(args.window, args.cpu)
    try:
        with tempfile.TemporaryDirectory(prefix="letterbloom_cost_") as data:
            env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
            tour = os.path.join(data, "tour.txt")
            with open(tour, "w") as f:
                f.write(tour_script(args.window))
            for scene in scenes:
                if scene == "tour":
                    command = [args.game, "--replay", tour, "--window", args.window, "--data-dir", data]
                    samples = [measure_whole_run(pinned(command, args.cpu), env) for _ in range(args.runs)]
                else:
                    if scene in ("blank", "picture"):
                        command = [args.blank, "--window", args.window] + (["--picture"] if scene == "picture" else [])
                    else:
                        command = [args.game, "--start", scene, "--window", args.window, "--data-dir", data]
                    samples = [measure(pinned(command, args.cpu), env, args.settle, args.seconds)
                               for _ in range(args.runs)]
                print(json.dumps({"scene": scene,
                                  "cpu_s": round(statistics.median(s[0] for s in samples), 2),
                                  "peak_rss_mb": round(statistics.median(s[1] for s in samples), 1),
                                  "runs": args.runs}), flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
