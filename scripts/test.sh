#!/usr/bin/env bash
# Installs what is missing, checks the library order, builds Release into build/
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_layers.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
