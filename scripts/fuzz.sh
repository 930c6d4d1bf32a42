#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (default 60).
# Crashes are kept in build/fuzz/crashes/; the corpus grows in build/fuzz/corpus/ between runs.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz

LB_SETUP_SANITIZERS=1 scripts/setup.sh  # clang and its libFuzzer runtime
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLB_BUILD_FUZZ=ON \
  -DLB_BUILD_TESTS=OFF -DLB_BUILD_BENCH=OFF -DLB_BUILD_ASSETS=OFF >/dev/null
cmake --build "$build" --target plist_fuzz settings_fuzz -j "$(nproc)" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
failed=0
for target in plist_fuzz settings_fuzz; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  # Seeds: the plist fixtures, and settings files as the store writes them.
  seeds=tests/fixtures/plist
  [ "$target" = settings_fuzz ] && seeds=tests/fixtures/settings
  log="$build/$target.log"
  if "$build/fuzz/$target" -max_total_time="$seconds" -dict="fuzz/$target.dict" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
       -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no crash"
  else
    echo "fuzz $target: FAILED, see $log; inputs in $build/crashes/" >&2
    grep -A 25 -E "ERROR: |runtime error:|deadly signal|timeout" "$log" | head -40 >&2
    failed=1
  fi
done
exit "$failed"
