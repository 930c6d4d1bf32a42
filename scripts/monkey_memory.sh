#!/usr/bin/env bash
# Resident memory over a long monkey run of the release build: the largest RSS in the first tenth
# of the run (the first tour of the game) against the largest in the last tenth. Logic-only frames
# by default; DRAW=1 draws every frame (many times slower).
#   scripts/monkey_memory.sh [EVENTS] [SEED]    (default 1000000 events, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
seed=${2:-1}
binary=build/release/app/letterbloom
[ -x "$binary" ] || { echo "monkey_memory: no $binary; build first (make build)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
flags=(--no-draw)
[ "${DRAW:-0}" = 1 ] && flags=()

work=$(mktemp -d /dev/shm/letterbloom-memory.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
"$binary" --headless "${flags[@]}" --window 96x64 --monkey "$events" --seed "$seed" --data-dir "$work/data" \
  >"$work/out" 2>/dev/null &
pid=$!
# One sample a fifth of a second: VmRSS in kB.
while kill -0 "$pid" 2>/dev/null; do
  sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  sleep 0.2
done
wait "$pid"
tail -n 2 "$work/out"
python3 - "$work/rss" "$events" <<'PY'
import sys
samples = [int(line) for line in open(sys.argv[1]) if line.strip()]
tenth = max(1, len(samples) // 10)
first, last = max(samples[:tenth]), max(samples[-tenth:])
print(f"monkey memory: {sys.argv[2]} events, {len(samples)} samples; largest RSS in the first tenth "
      f"{first / 1024:.1f} MB, in the last tenth {last / 1024:.1f} MB: {100 * (last - first) / first:+.1f} %")
PY
