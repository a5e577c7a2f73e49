#!/usr/bin/env bash
# Installs what is missing, builds, and runs an example deck in a scratch folder
# with the default answers to the start-up questions. Usage:
#   bash scripts/run-example.sh [example-folder-name]
set -euo pipefail
cd "$(dirname "$0")/.."
example="${1:-channel3d}"
[ -f "examples/$example/zirf.dat" ] || { echo "no example examples/$example/zirf.dat" >&2; exit 2; }
bash scripts/setup.sh
# The two programs only: the test programs are for scripts/test.sh.
bash scripts/build.sh zirf zirf-tools
scratch="scratch/$example"
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "examples/$example/." "$scratch/"
cd "$scratch"
status=0
printf '\n\n\n' | ../../build/zirf || status=$?
echo
echo "zirf ended with status $status in $(pwd); files written:"
ls -l
exit "$status"
