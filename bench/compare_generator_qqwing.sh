#!/bin/sh
# Generating half-turn symmetric 9x9 puzzles: the Google Benchmark of the
# symmetric generator at each level, then Debian's qqwing at each difficulty
# with the same symmetry, in the same run; prints puzzles per second, by
# wall time and by processor time (user and system) of qqwing's process,
# beside the benchmark's own wall and processor times.
# usage: bench/compare_generator_qqwing.sh BUILD_DIR [COUNT]
set -e
build=${1:-build}
n=${2:-200}
"$build/bench/vorlan_benchmarks" --benchmark_filter=GenerateSymmetric --benchmark_counters_tabular=true
t=$(mktemp)
for d in simple easy intermediate expert; do
  /usr/bin/time -f "%e %U %S" -o "$t" qqwing --generate "$n" --difficulty "$d" --symmetry rotate180 --one-line > /dev/null
  awk -v n="$n" -v d="$d" '{cpu = $2 + $3; printf "qqwing --generate %d --difficulty %-12s wall %8.3f s %7.1f puzzles/s   cpu %8.3f s %7.1f puzzles/s\n", n, d, $1, n / $1, cpu, n / cpu}' "$t"
done
rm -f "$t"
