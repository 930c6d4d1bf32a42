#!/usr/bin/env bash
# The sanitizer soak: the debug build with AddressSanitizer and UBSan runs every test, then monkey
# play over several seeds. Any sanitizer report fails the run.
#   scripts/soak.sh [EVENTS_PER_SEED] [SEED...]
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-12500}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4)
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
ctest --preset asan -j "$jobs"

resources=$(sed -n 's/^LB_RESOURCE_DIR:PATH=//p' build/asan/CMakeCache.txt)
logs=build/asan/soak
rm -rf "$logs" && mkdir -p "$logs"
run_seed() {
  local seed=$1
  LD_PRELOAD="$preload" LETTERBLOOM_RESOURCES="$resources" build/asan/app/letterbloom --headless --window 96x64 \
    --monkey "$events" --seed "$seed" --data-dir "$logs/data-$seed" >"$logs/seed-$seed.out" 2>"$logs/seed-$seed.err"
}
failed=0
pids=()
for seed in "${seeds[@]}"; do
  run_seed "$seed" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

for seed in "${seeds[@]}"; do
  tail -n 2 "$logs/seed-$seed.out"
  if grep -q -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$logs/seed-$seed.err"; then
    echo "seed $seed: sanitizer report:" >&2
    grep -A 30 -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$logs/seed-$seed.err" | head -60 >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "soak: clean over seeds ${seeds[*]} ($events events each)"
exit "$failed"
