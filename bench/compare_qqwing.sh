#!/bin/sh
# Solves the same puzzles with vorlan-bench at each level and with Debian's
# qqwing, one after the other, and prints the wall time of each run.
# usage: bench/compare_qqwing.sh BUILD_DIR [PUZZLE_FILE]
set -e
build=${1:-build}
file=${2:-$(dirname "$0")/data/qqwing_expert_1000.txt}
n=$(wc -l < "$file")
run() {
  label=$1
  shift
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$label" "$start" "$end" | awk -v n="$n" '{t = $3 - $2; printf "%-40s %8.3f s %9.1f puzzles/s\n", $1, t, n / t}'
}
for level in 0 1 2 3; do
  run "vorlan-bench_--level_$level" "$build/bench/vorlan-bench" --level "$level" "$file"
done
run "qqwing_--solve" sh -c "qqwing --solve --one-line < '$file'"
run "qqwing_--solve_--count-solutions" sh -c "qqwing --solve --count-solutions --one-line < '$file'"
"$build/bench/vorlan-bench" --level 3 "$file" | tail -1
