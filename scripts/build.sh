#!/usr/bin/env bash
# Configures and builds the Release tree in build/: every target, or only the
# targets named as arguments (scripts/run-example.sh builds zirf and zirf-tools).
#   bash scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
