#!/usr/bin/env bash
# Regenerates the shipped default collection data/divovu4.zod and its answer
# file data/divovu4.zos with the program's own symmetric generator, run
# headless: builds the tool and runs it with a fixed seed (pass another seed
# as the first argument for a different collection). Takes a few minutes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/tools"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAN_BUILD_TESTS=OFF \
  -DVORLAN_BUILD_BENCH=OFF -DVORLAN_BUILD_QT=OFF >/dev/null
ninja -C "$build" make_default_collection
"$build/make_default_collection" "$root/data" "${1:-20261218}"
