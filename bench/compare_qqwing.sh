#!/bin/bash
# Solves the same puzzles with vorlan-bench at each level and with Debian's
# qqwing, one after the other in one run, and prints the best wall time of
# REPEAT runs of each (default 5), process start and input included, with
# the ratios to qqwing's count of solutions. With BEFORE_BUILD_DIR, an
# earlier build's vorlan-bench runs beside it at each level, and the ratio
# to it is printed too.
# usage: bench/compare_qqwing.sh BUILD_DIR [PUZZLE_FILE [BEFORE_BUILD_DIR]]
set -e
export LC_ALL=C
build=${1:-build}
file=${2:-$(dirname "$0")/data/qqwing_expert_1000.txt}
before=${3:-}
repeat=${REPEAT:-5}
n=$(wc -l < "$file")

# The best wall time of the runs of a command, its input the puzzle file,
# timed by the shell itself so that no other process falls in the interval.
best() {
  local b="" t0 t1 t i
  for ((i = 0; i < repeat; ++i)); do
    t0=$EPOCHREALTIME
    "$@" < "$file" > /dev/null
    t1=$EPOCHREALTIME
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$b" ] || awk -v t="$t" -v b="$b" 'BEGIN { exit !(t < b) }'; then b=$t; fi
  done
  echo "$b"
}

count=$(best qqwing --solve --count-solutions --one-line)
solve=$(best qqwing --solve --one-line)
row() {  # label seconds [seconds-before]
  awk -v l="$1" -v t="$2" -v c="$count" -v o="${3:-}" -v n="$n" 'BEGIN {
    printf "%-38s %9.4f s %10.1f puzzles/s %8.2f x qqwing count", l, t, n / t, c / t
    if (o != "") printf " %6.2f x before", o / t
    printf "\n" }'
}
echo "$n puzzles of $file, best of $repeat runs"
for level in 0 1 2 3; do
  t=$(best "$build/bench/vorlan-bench" --level "$level" "$file")
  if [ -n "$before" ]; then
    o=$(best "$before/bench/vorlan-bench" --level "$level" "$file")
    row "vorlan-bench --level $level" "$t" "$o"
    row "  before --level $level" "$o"
  else
    row "vorlan-bench --level $level" "$t"
  fi
done
row "qqwing --solve" "$solve"
row "qqwing --solve --count-solutions" "$count"
"$build/bench/vorlan-bench" --level 3 "$file" | tail -1
