#!/usr/bin/env bash
# The sanitizer soak: the debug build with AddressSanitizer and UBSan runs every test, then monkey
# play of at least EVENTS events over three window shapes. Most of the play runs logic-only frames
# (--no-draw), which are many times cheaper; a share is drawn, so that the renderer is soaked too.
# Any sanitizer report or unhealthy run fails the soak.
#   scripts/soak.sh [EVENTS]           (default 1000000; SOAK_SKIP_TESTS=1 leaves out the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
jobs=$(nproc)

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

preload="$(scripts/asan_preload.sh)"
export LB_ASAN_PRELOAD="$preload"  # the asan test preset hands it to the tests only
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1

# The asan test preset leaves out the Python checks: they hold no code of ours that a sanitizer
# could see, and the game binary itself is soaked by the monkey below.
[ "${SOAK_SKIP_TESTS:-0}" = 1 ] || ctest --preset asan -j "$jobs"

# Three shapes of screen (3:2, 16:9, 4:3), small so that drawing costs little. Each gets two
# logic-only runs and one drawn run; the drawn runs take 4.5 % of the events.
shapes=(96x64 114x64 96x72)
drawn_events=$(( (events * 45 / 1000 + 2) / 3 ))
logic_events=$(( (events - drawn_events * 3 + 5) / 6 ))
runs=()  # "seed shape mode events", longest first
seed=1
for shape in "${shapes[@]}"; do runs+=("$seed $shape draw $drawn_events"); seed=$((seed + 1)); done
for shape in "${shapes[@]}"; do
  for _ in 1 2; do runs+=("$seed $shape logic $logic_events"); seed=$((seed + 1)); done
done

resources=$(sed -n 's/^LB_RESOURCE_DIR:PATH=//p' build/asan/CMakeCache.txt)
logs=build/asan/soak
rm -rf "$logs" && mkdir -p "$logs"
# The store makes every change durable with fsync: on a disk that is most of a logic-only run.
data_root="$logs"
[ -d /dev/shm ] && [ -w /dev/shm ] && data_root=$(mktemp -d /dev/shm/letterbloom-soak.XXXXXX)
play() {
  local seed=$1 shape=$2 mode=$3 count=$4 flags=()
  [ "$mode" = logic ] && flags=(--no-draw)
  LD_PRELOAD="$preload" LETTERBLOOM_RESOURCES="$resources" build/asan/app/letterbloom --headless "${flags[@]}" \
    --window "$shape" --monkey "$count" --seed "$seed" --data-dir "$data_root/data-$seed" \
    >"$logs/seed-$seed.out" 2>"$logs/seed-$seed.err"
}
started=$(date +%s)
failed=0
running=0
for run in "${runs[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  play $run &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$data_root" != "$logs" ] && rm -rf "$data_root"

total=0
for run in "${runs[@]}"; do
  read -r seed shape mode count <<<"$run"
  total=$((total + count))
  summary=$(sed -n 's/^monkey: \([0-9]* events\), seed [0-9]*, \([0-9]* frames\).*/\1, \2/p' "$logs/seed-$seed.out")
  echo "seed $seed, $shape, $mode: ${summary:-no summary}; $(tail -n 1 "$logs/seed-$seed.out")"
  if grep -q -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$logs/seed-$seed.err"; then
    echo "seed $seed: sanitizer report:" >&2
    grep -A 30 -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$logs/seed-$seed.err" | head -60 >&2
    failed=1
  fi
done
visited=$(sed -n 's/.*scenes visited://p' "$logs"/seed-*.out | tr ' ' '\n' | sed '/^$/d' | sort -u)
echo "soak: $(echo "$visited" | wc -l) scenes visited:" $visited
[ "$failed" -eq 0 ] && echo "soak: clean, $total events in $(( $(date +%s) - started )) s"
exit "$failed"
