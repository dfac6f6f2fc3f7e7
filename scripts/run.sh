#!/usr/bin/env bash
# Set up, build the release build and start the program on the shipped
# default collection. Usage: scripts/run.sh [--dev] [program arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

# One build job per processor, as the test command; VORLAN_JOBS sets another number.
jobs="${VORLAN_JOBS:-$(nproc)}"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVORLAN_BUILD_TESTS=OFF -DVORLAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" -j "$jobs"

exe=vorlan
if [ "${1:-}" = "--dev" ]; then
  exe=vorlan-dev
  shift
fi

# The program reads and writes its files in the current folder: give it a
# working folder of its own, seeded once from the shipped data.
work="${VORLAN_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/vorlan}"
mkdir -p "$work"
for f in "$root"/data/*; do
  [ -e "$f" ] || continue
  [ -e "$work/$(basename "$f")" ] || cp "$f" "$work/"
done
cd "$work"
exec "$root/build/release/$exe" "$@"
