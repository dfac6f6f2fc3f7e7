#!/bin/bash
# The developer edition's "一般対称問題作成(二方 pzl)" as from its menu over 100
# empty 9x9 templates (bench/menu_generator_bench.cpp, the command alone
# timed), and Debian's qqwing generating 100 half-turn symmetric puzzles, in
# one run. Prints the best of REPEAT runs of each (default 3) in puzzles/s
# by wall time, qqwing's process timed by the shell itself, and the ratio.
# The menu runs: with the logs at their limit (the profile's 1 MB, reached in
# the first puzzle) at levels 0 and 3, and once at each level with the
# default limit of 256 MB, which the first puzzles of the run fill.
# usage: bench/compare_menu_generator_qqwing.sh BUILD_DIR
set -e
export LC_ALL=C
build=${1:-build}
repeat=${REPEAT:-3}
n=100

echo "$(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/vorlan_benchmarks" --benchmark_filter='MenuTwoWayPzl/.*/limitMB:1/' \
  --benchmark_repetitions="$repeat" --benchmark_counters_tabular=true | tee "$out"
"$build/bench/vorlan_benchmarks" --benchmark_filter='MenuTwoWayPzl/.*/limitMB:0/' \
  --benchmark_counters_tabular=true | tee -a "$out"

# qqwing: the best wall time of REPEAT runs.
best=""
for ((i = 0; i < repeat; ++i)); do
  t0=$EPOCHREALTIME
  qqwing --generate "$n" --difficulty simple --symmetry rotate180 --one-line > /dev/null
  t1=$EPOCHREALTIME
  t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
  if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
done
q=$(awk -v t="$best" -v n="$n" 'BEGIN { printf "%.2f", n / t }')
echo
echo "qqwing --generate $n --difficulty simple --symmetry rotate180: $best s, $q puzzles/s (best of $repeat)"
# The best rate of each menu case (the last column of its rows).
awk -v q="$q" '$1 ~ /^MenuTwoWayPzl\// && $1 !~ /_(mean|median|stddev|cv)$/ {
    name = $1; sub(/\/iterations:1.*/, "", name)
    if (!(name in r) || $NF > r[name]) r[name] = $NF
    if (!(name in order)) { order[name] = ++k; names[k] = name }
  }
  END { for (i = 1; i <= k; ++i) printf "%-55s %8.1f puzzles/s %6.2f x qqwing simple\n", names[i], r[names[i]], r[names[i]] / q }' "$out"
load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "load average after: $load"
