#!/usr/bin/env bash
# The benchmark table: every scene's build-and-enter (cold and warm caches), frame cost and render
# submit cost, the renderer against SDL_Renderer, launch to first frame, and resident memory over
# ten tours of every scene. Needs a built bench program; prints one Markdown table.
#   scripts/bench.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build/release}/bench/letterbloom_bench"
[ -x "$bench" ] || { echo "bench: no $bench; build first (make build)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # NAME FILTER: one bench process, its results as JSON
  "$bench" --benchmark_filter="$2" --benchmark_out="$out/$1.json" --benchmark_out_format=json \
    >"$out/$1.log" 2>&1 || { cat "$out/$1.log" >&2; exit 1; }
}
run scenes '^BM_Scene/'
run whole '^BM_Sprites500_OursOverSdlRenderer|^BM_LaunchToFirstDrawnFrame'
run memory '^BM_MemoryTour'  # a process of its own, so that its peak is the tour's

python3 - "$out" <<'PY'
import json, os, sys

out = sys.argv[1]
def results(name):
    with open(os.path.join(out, name + ".json")) as f:
        data = json.load(f)
    return data["context"], [b for b in data["benchmarks"] if not b.get("error_occurred")]

context, scenes = results("scenes")
_, whole = results("whole")
_, memory = results("memory")
def find(rows, prefix):
    return next((b for b in rows if b["name"].startswith(prefix)), None)

cpu = ""
try:
    with open("/proc/cpuinfo") as f:
        cpu = next(l.split(":", 1)[1].strip() for l in f if l.startswith("model name"))
except (OSError, StopIteration):
    pass
print(f"Letterbloom benchmarks: {context['num_cpus']} cores{', ' + cpu if cpu else ''}; "
      f"960 x 640 offscreen GLES 2 (Mesa), release build, {context['date'][:10]}")
print()
print("| scene | build + enter, cold (ms) | warm (ms) | frame p50 (ms) | frame p99 (ms) | render submit p50 (ms) |")
print("|---|---:|---:|---:|---:|---:|")
for b in scenes:
    name = b["name"].split("/")[1]
    print(f"| {name} | {b['cold_ms']:.1f} | {b['warm_ms']:.1f} | {b['frame_p50_ms']:.2f} | "
          f"{b['frame_p99_ms']:.2f} | {b['submit_p50_ms']:.3f} |")

def row(label, value):
    print(f"| **{label}** | {value} | | | | |")
ratio = find(whole, "BM_Sprites500_OursOverSdlRenderer")
if ratio:
    row("renderer / SDL_Renderer, 500 sprites (goal <= 1.0)",
        f"{ratio['ratio']:.2f} ({ratio['ours_ms']:.2f} ms / {ratio['sdl_ms']:.2f} ms)")
launch = find(whole, "BM_LaunchToFirstDrawnFrame")
if launch:
    row("launch to first drawn frame", f"{launch['real_time']:.1f} ms")
tour = find(memory, "BM_MemoryTour")
if tour:
    row(f"peak resident memory, ten tours of {int(tour['scenes'])} scenes (goal <= 150 MB)",
        f"{tour['peak_rss_mb']:.0f} MB ({tour['rss_launch_mb']:.0f} MB at launch)")
    row("resident after tour 10 against tour 1 (goal <= +5 %)",
        f"{tour['rss_tour10_mb']:.0f} MB / {tour['rss_tour1_mb']:.0f} MB ({tour['growth_pct']:+.1f} %)")
    row("heap in use after tour 10 against tour 1",
        f"{tour['heap_tour10_mb']:.1f} MB / {tour['heap_tour1_mb']:.1f} MB")
PY
