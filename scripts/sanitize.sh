#!/usr/bin/env bash
# The sanitizer tree build-san/: builds with -fsanitize=address,undefined, runs
# the whole suite and every example there and the program on mutated example
# decks; when clang is installed, runs each fuzz target for a bounded time.
# Any sanitizer report, crash or failed run fails the script.
#   bash scripts/sanitize.sh [FUZZ_SECONDS] [MUTATED_DECKS]   (defaults: 60 300)
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds="${1:-60}"
mutated="${2:-300}"
jobs="$(nproc)"

cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Release -DZIRF_SANITIZE=ON > /dev/null
cmake --build build-san -j "$jobs"
# libFuzzer comes with clang: a tree of its own builds only the fuzz targets
# (with the same sanitizers), so that the suite keeps the project's compiler.
fuzzing=0
if command -v clang++ > /dev/null; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DZIRF_SANITIZE=ON -DZIRF_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_card fuzz_input
  fuzzing=1
fi

# A report ends the program with a status of its own; leaks are reports too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"

(cd build-san && ctest --output-on-failure -j "$jobs")

# Every example, in a scratch folder of its own, with the default answers.
status=0
for deck in examples/*/zirf.dat; do
  example="$(basename "$(dirname "$deck")")"
  scratch="build-san/examples/$example"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp -r "examples/$example/." "$scratch/"
  ended=0
  (cd "$scratch" && printf '\n\n\n' | ../../zirf > console.txt 2>&1) || ended=$?
  if [ "$ended" -ne 0 ] || grep -qE 'Sanitizer|runtime error:' "$scratch/console.txt"; then
    echo "example $example ended with status $ended under the sanitizers:"
    tail -n 40 "$scratch/console.txt"
    status=1
  else
    echo "example $example: status 0"
  fi
done

bash scripts/fault_scenarios.sh build-san || status=1
if [ "$fuzzing" -eq 1 ]; then
  bash scripts/fuzz.sh build-fuzz "$fuzz_seconds" || status=1
fi
/usr/bin/python3 scripts/mutate_decks.py --zirf build-san/zirf --count "$mutated" \
  --jobs "$jobs" --timeout 300 --keep build-san/mutate-findings || status=1
exit "$status"
