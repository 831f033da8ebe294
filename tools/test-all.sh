#!/usr/bin/env bash
# Builds Gridwright twice and runs every test in both builds:
#   1. GCC, release, warnings as errors;
#   2. Clang 14 with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, with
#      the fuzz targets, which then run for a short fixed time on their seed corpus.
# Usage: tools/test-all.sh [BUILD_ROOT]   (default: build/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-build}
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== GCC release build"
cmake -S . -B "$root/gcc" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWRIGHT_WERROR=ON \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$root/gcc" -j "$jobs"
echo "== GCC release tests"
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
ctest --test-dir "$root/gcc" -j "$jobs" --output-on-failure --timeout 600 | tee -a "$summary"

echo "== Clang 14 sanitizer build"
cmake -S . -B "$root/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDWRIGHT_WERROR=ON \
  -DGRIDWRIGHT_SANITIZE=ON -DGRIDWRIGHT_FUZZ=ON -DGRIDWRIGHT_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$root/asan" -j "$jobs"
echo "== Sanitizer tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
ctest --test-dir "$root/asan" -j "$jobs" --output-on-failure --timeout 1200 | tee -a "$summary"

echo "== Fuzzing (a short fixed time per target, its seeds and regression inputs first)"
for fuzzer in "$root"/asan/fuzz/*/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  seeds="fuzz/$(basename "$(dirname "$fuzzer")")/seeds"
  work=$(mktemp -d)
  "$fuzzer" -max_total_time="${GRIDWRIGHT_FUZZ_SECONDS:-20}" -max_len=262144 -rss_limit_mb=2048 \
    -timeout=10 "$work" "$seeds" 2>&1 | tail -n 3
  rm -rf "$work"
done
# Both builds' counts in one closing line.
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$summary" | awk "{ s += \$1 } END { print s }")
skipped=$(grep -c '(Skipped)$' "$summary" || true)
echo "tests: $((total - skipped)) passed, 0 failed, $skipped skipped"
