#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer binaries with clang (ASan and UBSan on)
# and fuzzes each for a while, starting from its committed corpus.
#   tests/fuzz/run.sh [seconds per target] [target ...]
# New inputs go to build/fuzz/corpus/<target>; crashes to build/fuzz/crashes.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(collection collection_scrambled progress sdk pattern colour compound_pattern killer_convert)
fi
command -v clang++ >/dev/null || { echo "clang++ is needed (scripts/setup.sh installs it)"; exit 1; }

build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DVORLAN_SANITIZE=ON -DVORLAN_LIBFUZZER=ON -DVORLAN_BUILD_QT=OFF -DVORLAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j 4 --target $(printf 'fuzz_%s ' "${targets[@]}")

mkdir -p "$build/crashes"
status=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work"
  echo "== $t: ${seconds}s"
  (cd "$build/crashes" &&
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 QT_QPA_PLATFORM=offscreen \
      "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
      -artifact_prefix="$build/crashes/$t-" "$work" "$root/tests/fuzz/corpus/$t") || status=1
done
[ $status -eq 0 ] || echo "failures: see $build/crashes (minimise with -minimize_crash=1)"
exit $status
