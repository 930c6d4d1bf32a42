#!/usr/bin/env bash
# The benchmark table: every scene's build-and-enter (cold and warm caches), frame cost and render
# submit cost, draw calls, overdraw and texture memory (offscreen, 1024 x 768); what each scene
# costs to keep showing in a real 1024 x 768 window under Xvfb (CPU per 10 s, peak resident
# memory), beside a blank GL window, one drawing a full-screen picture a frame, and the peak over
# one scripted tour in that window; the renderer against SDL_Renderer, launch to first frame,
# resident memory over ten tours of every scene, and the process's launch to its first picture in a
# window beside Tux Paint's and GCompris's where they are installed. Needs a built bench program and Xvfb;
# prints one Markdown table.
#   scripts/bench.sh [BUILD_DIR]     (default build/release)
#   LB_BENCH_CPUS=0-3 pins the windowed runs to those cores; LB_BENCH_RUNS=3 takes medians of 3.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
bench="$build/bench/letterbloom_bench"
[ -x "$bench" ] || { echo "bench: no $bench; build first (make build)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "bench: no Xvfb (LB_SETUP_BENCH=1 scripts/setup.sh installs it)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # NAME FILTER: one bench process, its results as JSON
  "$bench" --benchmark_filter="$2" --benchmark_out="$out/$1.json" --benchmark_out_format=json \
    >"$out/$1.log" 2>&1 || { cat "$out/$1.log" >&2; exit 1; }
}
run scenes '^BM_Scene/'
run whole '^BM_Sprites500_OursOverSdlRenderer|^BM_LaunchToFirstDrawnFrame|^BM_FrameWith200SpritesAnd100Actions|^BM_NextButtonSceneSwitch|^BM_DecodeAndUpload1680x1120Png'
run letters '^BM_[A-Z][A-Za-z]*Frame[A-Z]'  # one letter scene's logic frame, headless
run memory '^BM_MemoryTour'  # a process of its own, so that its peak is the tour's
scenes=$(python3 -c 'import json, sys; print(" ".join(b["name"].split("/")[1] for b in json.load(open(sys.argv[1]))["benchmarks"]))' "$out/scenes.json")
# shellcheck disable=SC2086  # one word per scene
scripts/frame_cost.py --game "$build/app/letterbloom" --blank "$build/bench/letterbloom_blank_window" \
  --window 1024x768 --seconds 10 --runs "${LB_BENCH_RUNS:-1}" --cpu "${LB_BENCH_CPUS:-}" blank picture $scenes tour >"$out/windowed.jsonl"
# Launch to the first picture, beside Tux Paint and GCompris where they are installed.
if [ -x "$build/bench/letterbloom_first_frame" ]; then
  scripts/first_frame.py --poller "$build/bench/letterbloom_first_frame" --game "$build/app/letterbloom" \
    --window 1024x768 --runs 7 --cpu "${LB_BENCH_CPUS:-}" >"$out/first_frame.jsonl"
else
  : >"$out/first_frame.jsonl"
fi

python3 - "$out" <<'PY'
import json, os, sys

out = sys.argv[1]
def results(name):
    with open(os.path.join(out, name + ".json")) as f:
        data = json.load(f)
    return data["context"], [b for b in data["benchmarks"] if not b.get("error_occurred")]

context, scenes = results("scenes")
with open(os.path.join(out, "windowed.jsonl")) as f:
    windowed = {row["scene"]: row for row in map(json.loads, f)}
_, whole = results("whole")
_, memory = results("memory")
_, letters = results("letters")
def find(rows, prefix):
    return next((b for b in rows if b["name"].startswith(prefix)), None)

cpu = ""
try:
    with open("/proc/cpuinfo") as f:
        cpu = next(l.split(":", 1)[1].strip() for l in f if l.startswith("model name"))
except (OSError, StopIteration):
    pass
pinned = os.environ.get("LB_BENCH_CPUS", "")
print(f"Letterbloom benchmarks: {context['num_cpus']} cores{', ' + cpu if cpu else ''}; "
      f"1024 x 768, GLES 2 on Mesa llvmpipe, release build, {context['date'][:10]}; windowed runs under Xvfb"
      f"{', pinned to cores ' + pinned if pinned else ''}, median of {os.environ.get('LB_BENCH_RUNS', '1')}")
print()
print("| scene | CPU per 10 s, windowed (s) | peak RSS, windowed (MB) | overdraw (blended) | redrawn per frame | draw calls | "
      "texture memory (MB) | build + enter, cold (ms) | warm (ms) | frame p50 (ms) | frame p99 (ms) | "
      "render submit p50 (ms) |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
blank = windowed.get("blank")
if blank:
    print(f"| *blank GL window* | {blank['cpu_s']:.2f} | {blank['peak_rss_mb']:.0f} | | | | | | | | | |")
picture = windowed.get("picture")
if picture:
    print(f"| *the same, one full-screen picture a frame* | {picture['cpu_s']:.2f} | {picture['peak_rss_mb']:.0f} | 1.00 (0.00) | 1.00 | 1 | | | | | | |")
for b in scenes:
    name = b["name"].split("/")[1]
    w = windowed.get(name, {})
    print(f"| {name} | {w.get('cpu_s', float('nan')):.2f} | {w.get('peak_rss_mb', float('nan')):.0f} | "
          f"{b['overdraw']:.2f} ({b['blended_overdraw']:.2f}) | {b['redrawn_share']:.2f} | {b['draw_calls']:.0f} | "
          f"{b['texture_mb']:.1f} | "
          f"{b['cold_ms']:.1f} | {b['warm_ms']:.1f} | {b['frame_p50_ms']:.2f} | "
          f"{b['frame_p99_ms']:.2f} | {b['submit_p50_ms']:.3f} |")

def row(label, value):
    print(f"| **{label}** | {value} | | | | | | | | | | |")
MICROSECONDS = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}
def micros(b):
    return b["real_time"] * MICROSECONDS[b["time_unit"]]
engine = find(whole, "BM_FrameWith200SpritesAnd100Actions")
if engine:
    row("engine frame, 200 sprites and 100 running actions (goal <= 0.2 ms)", f"{micros(engine):.1f} us")
if letters:
    frames = sorted(letters, key=micros)
    row("a letter scene's frame, headless, every letter (goal <= 0.1 ms)",
        f"{micros(frames[0]):.0f}-{micros(frames[-1]):.0f} us (most: {frames[-1]['name']})")
switch = find(whole, "BM_NextButtonSceneSwitch")
if switch:
    row("next-button scene switch with drawing (goal <= 50 ms)", f"{micros(switch) / 1e3:.1f} ms")
for b in whole:
    if b["name"].startswith("BM_DecodeAndUpload1680x1120Png"):
        row(f"decode and upload of a 1680 x 1120 PNG, {b.get('label', '')}", f"{micros(b) / 1e3:.1f} ms")
ratio = find(whole, "BM_Sprites500_OursOverSdlRenderer")
if ratio:
    row("renderer / SDL_Renderer, 500 sprites (goal <= 1.0)",
        f"{ratio['ratio']:.2f} ({ratio['ours_ms']:.2f} ms / {ratio['sdl_ms']:.2f} ms)")
launch = find(whole, "BM_LaunchToFirstDrawnFrame")
if launch:
    row("launch to first drawn frame", f"{launch['real_time']:.1f} ms")
with open(os.path.join(out, "first_frame.jsonl")) as f:
    first = {line["program"]: line["first_frame_s"] for line in map(json.loads, f)}
def seconds(value):
    return "nothing shown" if value is None else f"{value:.3f} s"
if "letterbloom" in first:
    peers = [f"{label} {seconds(first[name])}" for name, label in (("tuxpaint", "Tux Paint"), ("gcompris", "GCompris"))
             if name in first]
    row("process launch to first non-flat frame, 1024 x 768 window (goal <= half of Tux Paint's), median of 7",
        seconds(first["letterbloom"]) + (f" ({', '.join(peers)})" if peers else ""))
walk = windowed.get("tour")
if walk:
    row("peak resident memory, a tour of splash, home, picker and every letter in a window (goal <= 90 MB)",
        f"{walk['peak_rss_mb']:.0f} MB (the blank window: {blank['peak_rss_mb']:.0f} MB)" if blank else
        f"{walk['peak_rss_mb']:.0f} MB")
tour = find(memory, "BM_MemoryTour")
if tour:
    row(f"peak resident memory, ten tours of {int(tour['scenes'])} scenes (goal <= 150 MB)",
        f"{tour['peak_rss_mb']:.0f} MB ({tour['rss_launch_mb']:.0f} MB at launch)")
    row("resident after tour 10 against tour 1 (goal <= +5 %)",
        f"{tour['rss_tour10_mb']:.0f} MB / {tour['rss_tour1_mb']:.0f} MB ({tour['growth_pct']:+.1f} %)")
    row("heap in use after tour 10 against tour 1",
        f"{tour['heap_tour10_mb']:.1f} MB / {tour['heap_tour1_mb']:.1f} MB")
PY
