#!/usr/bin/env bash
# Installs what is missing, checks the library order, builds Release into build/
# and runs every test, then the same under the sanitizers with the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_layers.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
# The sanitizer tree, the fuzz targets (a minute each) and 200 mutated decks.
cd ..
bash scripts/sanitize.sh 60 200
