#!/usr/bin/env bash
# Set up, then build and run every test: the release build (both editions,
# the benchmarks) and the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer. The options that decide what is built are set
# on every run, so an earlier configure (scripts/run.sh builds no tests)
# cannot leave a stage without tests; a stage that runs none fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

jobs="${VORLAN_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# stage BUILD_DIR TIMEOUT CMAKE_OPTION...: configure, build, run every test.
stage() {
  local dir="$1" timeout="$2"
  shift 2
  cmake -S "$root" -B "$dir" -G Ninja -DVORLAN_BUILD_TESTS=ON -DVORLAN_BUILD_QT=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local count
  count="$(ctest --test-dir "$dir" -N | sed -n 's/^Total Tests: *//p')"
  if [ "${count:-0}" -eq 0 ]; then
    echo "test.sh: no tests in $dir" >&2
    exit 1
  fi
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error --timeout "$timeout"
  echo "test.sh: $count tests passed in $dir"
}

stage "$root/build/release" 300 -DCMAKE_BUILD_TYPE=Release -DVORLAN_SANITIZE=OFF -DVORLAN_BUILD_BENCH=ON
stage "$root/build/asan" 600 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLAN_SANITIZE=ON -DVORLAN_BUILD_BENCH=OFF
