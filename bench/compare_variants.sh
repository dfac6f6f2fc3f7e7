#!/bin/bash
# Solves variant collections at level 3 with vorlan-bench and with an
# earlier build's, one after the other in one run: per set the best wall
# time of REPEAT runs of each (default 3; process start and input
# included, timed by the shell), the ratio, the solver's own time (the sum
# of the boards' microseconds, best run) and its ratio, the slowest board of
# each and whether every result, grade and answer is the same.
# usage: bench/compare_variants.sh BUILD_DIR BEFORE_BUILD_DIR [SET...]
# (default: every bench/data/variant_*.dat and the shipped collection)
set -e
export LC_ALL=C
build=$1
before=$2
shift 2 || { echo "usage: $0 BUILD_DIR BEFORE_BUILD_DIR [SET...]" >&2; exit 2; }
here=$(dirname "$0")
if [ $# -eq 0 ]; then set -- "$here"/data/variant_*.dat "$here"/../data/divovu4.zod; fi
repeat=${REPEAT:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The best wall time of the runs of a command; its output kept in $out/last,
# the least sum of the boards' own times in $out/solve.
best() {
  local b="" t0 t1 t i s sb=""
  for ((i = 0; i < repeat; ++i)); do
    t0=$EPOCHREALTIME
    "$@" > "$out/last"
    t1=$EPOCHREALTIME
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$b" ] || awk -v t="$t" -v b="$b" 'BEGIN { exit !(t < b) }'; then b=$t; fi
    s=$(head -n -1 "$out/last" | awk '{ s += $NF } END { printf "%.0f", s }')
    if [ -z "$sb" ] || [ "$s" -lt "$sb" ]; then sb=$s; fi
  done
  echo "$sb" > "$out/solve"
  echo "$b"
}
slowest() { head -n -1 "$1" | awk '{ if ($NF > m) m = $NF } END { printf "%.1f", m / 1000 }'; }
answers() { head -n -1 "$1" | awk '{ $NF = ""; print }'; }

printf "%-28s %6s %10s %10s %8s %10s %10s %8s %9s %9s %s\n" set boards "s" "s before" ratio "solve ms" "before" ratio "max ms" "before" same
for set in "$@"; do
  t=$(best "$build/bench/vorlan-bench" --level 3 "$set"); cp "$out/last" "$out/now"; st=$(cat "$out/solve")
  o=$(best "$before/bench/vorlan-bench" --level 3 "$set"); cp "$out/last" "$out/then"; so=$(cat "$out/solve")
  n=$(($(wc -l < "$out/now") - 1))
  same=no
  if [ "$(answers "$out/now")" = "$(answers "$out/then")" ]; then same=yes; fi
  awk -v s="$(basename "$set")" -v n="$n" -v t="$t" -v o="$o" -v st="$st" -v so="$so" -v m="$(slowest "$out/now")" -v mo="$(slowest "$out/then")" -v same="$same" \
    'BEGIN { printf "%-28s %6d %10.4f %10.4f %8.2f %10.1f %10.1f %8.2f %9s %9s %s\n", s, n, t, o, o / t, st / 1000, so / 1000, (st > 0 ? so / st : 0), m, mo, same }'
done
