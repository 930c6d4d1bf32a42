#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (default 60),
# as many at a time as FUZZ_JOBS (default: the number of cores). Crashes are kept in
# build/fuzz/crashes/; the corpus grows in build/fuzz/corpus/ between runs.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(plist_fuzz settings_fuzz sheet_fuzz image_fuzz script_fuzz command_line_fuzz)
jobs=${FUZZ_JOBS:-$(nproc)}
build=build/fuzz

LB_SETUP_SANITIZERS=1 scripts/setup.sh  # clang and its libFuzzer runtime
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLB_BUILD_FUZZ=ON \
  -DLB_BUILD_TESTS=OFF -DLB_BUILD_BENCH=OFF -DLB_BUILD_ASSETS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j "$jobs" >/dev/null

# Seeds: the reader fixtures the unit tests use, or the target's own committed corpus.
seeds_of() {
  case "$1" in
    plist_fuzz) echo tests/fixtures/plist ;;
    settings_fuzz) echo tests/fixtures/settings ;;
    *) echo "fuzz/corpus/$1" ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
run_target() {
  local target=$1 corpus="$build/corpus/$1" log="$build/$1.log"
  mkdir -p "$corpus"
  "$build/fuzz/$target" -max_total_time="$seconds" -dict="fuzz/$target.dict" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
    "$corpus" "$(seeds_of "$target")" >"$log" 2>&1
}
report() {
  local target=$1 status=$2 log="$build/$1.log"
  if [ "$status" -eq 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no crash"
  else
    echo "fuzz $target: FAILED, see $log; inputs in $build/crashes/" >&2
    grep -A 25 -E "ERROR: |runtime error:|deadly signal|timeout" "$log" | head -40 >&2
  fi
}

failed=0
pids=() names=()
finish_oldest() {
  local status=0
  wait "${pids[0]}" || status=$?
  report "${names[0]}" "$status"
  [ "$status" -eq 0 ] || failed=1
  pids=("${pids[@]:1}") names=("${names[@]:1}")
}
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!) names+=("$target")
  [ ${#pids[@]} -ge "$jobs" ] && finish_oldest
done
while [ ${#pids[@]} -gt 0 ]; do finish_oldest; done
exit "$failed"
