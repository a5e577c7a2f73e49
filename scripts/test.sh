#!/usr/bin/env bash
# Installs what is missing, checks the library order and the format of the C++
# files, builds Release into build/, checks that every live source file is
# linked by the program it serves, and runs every test, then the same under
# the sanitizers with the fuzz targets and mutated decks (scripts/sanitize.sh).
# Prints the time of each stage at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage_times.sh
stage "setup" bash scripts/setup.sh
stage "library order" bash scripts/check_layers.sh
stage "format" bash scripts/check_format.sh
stage "release tree: build" bash scripts/build.sh
stage "linked files" bash scripts/check_linked.sh
stage "release tree: suite" ctest --test-dir build --output-on-failure -j "$(nproc)"
# The fuzzing and the mutated decks take their time in proportion to the
# cores, so that the whole command keeps within its time on a small machine:
# 8 s of each fuzz target and 25 decks a core, at most a minute and 200 decks.
cores="$(nproc)"
fuzz_seconds=$((8 * cores < 60 ? 8 * cores : 60))
mutated=$((25 * cores < 200 ? 25 * cores : 200))
bash scripts/sanitize.sh "$fuzz_seconds" "$mutated"
