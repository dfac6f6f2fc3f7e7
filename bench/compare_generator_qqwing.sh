#!/bin/sh
# Generating half-turn symmetric 9x9 puzzles: the Google Benchmark of the
# symmetric generator at each level, then Debian's qqwing at each difficulty
# with the same symmetry, in the same run; prints puzzles per second.
# usage: bench/compare_generator_qqwing.sh BUILD_DIR [COUNT]
set -e
build=${1:-build}
n=${2:-200}
"$build/bench/vorlan_benchmarks" --benchmark_filter=GenerateSymmetric --benchmark_counters_tabular=true
for d in simple easy intermediate expert; do
  start=$(date +%s.%N)
  qqwing --generate "$n" --difficulty "$d" --symmetry rotate180 --one-line > /dev/null
  end=$(date +%s.%N)
  echo "$d $start $end" | awk -v n="$n" '{t = $3 - $2; printf "qqwing --generate %d --difficulty %-12s %8.3f s %9.1f puzzles/s\n", n, $1, t, n / t}'
done
