#!/usr/bin/env bash
# Figures of the browser build (download size, time to the first frame, CPU per frame) beside the
# desktop build's CPU per frame of the same scene, window and fixed frames.
#   usage: scripts/web_bench.sh [SCENE]   (after make build and make web)
set -euo pipefail
cd "$(dirname "$0")/.."
scene=${1:-Umbrella}
node tests/web/bench.js out/web "$scene"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# CPU seconds (user + system, every thread) of a headless desktop run of N fixed frames.
desktop_cpu() {
  printf 'frames %d\n' "$1" >"$tmp/frames.txt"
  local TIMEFORMAT='%U %S'
  { time SDL_AUDIODRIVER=dummy build/release/app/letterbloom --headless --window 960x640 --start "$scene" \
      --replay "$tmp/frames.txt" --data-dir "$tmp/data" >/dev/null 2>&1; } 2>&1 | awk '{print $1 + $2}'
}
short=$(desktop_cpu 120)
long=$(desktop_cpu 720)
awk -v s="$short" -v l="$long" -v scene="$scene" \
  'BEGIN { printf "desktop frame of %s, 960 x 640, drawn: %.2f ms CPU\n", scene, (l - s) / 600 * 1000 }'
