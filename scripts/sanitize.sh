#!/usr/bin/env bash
# The sanitizer tree build-san/: builds with -fsanitize=address,undefined, runs
# the suite and every example there and the program on mutated example decks;
# when clang is installed, runs each fuzz target for a bounded time. Prints the
# time of each stage at its end (scripts/stage_times.sh).
# Any sanitizer report, crash or failed run fails the script.
#   bash scripts/sanitize.sh [FUZZ_SECONDS] [MUTATED_DECKS]   (defaults: 60 300)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage_times.sh
fuzz_seconds="${1:-60}"
mutated="${2:-300}"
jobs="$(nproc)"

# The suite under the sanitizers leaves out the tests that only repeat, at a
# larger size, what the rest of this script runs under them: the example decks
# (the examples stage runs each one), refinement and time-step sweeps (their
# code is that of the coarse runs of other tests), segregated runs of 11,500
# steps on split rows (the passes of couette_split8), every zirf-tools command
# on its full-size mesh (the tool routines' own tests run here), and the
# checks of the scripts (no compiled code).
repeats=(
  '^(layers|scripts)\.'
  '^Examples/InputCheck\.'
  '^HeartTubeExample\.'
  '^Startup3dExample\.ReachesPoiseuilleFlowWithAGapHalvingWithTheStep$'
  '^SplitStep\.ExampleDeckReachesPoiseuilleFlow$'
  '^MovingMesh\.SqueezeFilmExampleFollowsLubricationTheory$'
  '^OscillatingWall\.ErrorFallsWithTheTimeStepOnEveryMesh$'
  '^Flusplit3d\.ExplicitStepLimitIsAboutRhoHSquaredOverTwoMu$'
  '^Flusplit3d\.StartUpPoiseuilleReachesTheProfileWithAGapFallingWithTheStep$'
  '^FsiCylinder\.WallDisplacementConvergesToLame$'
  '^HeartCylinder\.WallDisplacementConvergesToLameWithoutPoisson$'
  '^MacroTetFlow\.SquareDuctPoiseuilleConvergesUnderRefinement$'
  '^TetFlow\.PoiseuilleFlowInAPipeConvergesToTheParabola$'
  '^SegregatedFlow\.(PlaneCouetteOnTetrahedraAndAPrismLayer|DuctWithThePrescribedInflowOnPrisms)$'
  '^ToolsProgramDecks\.EveryDeckCommandRuns$'
)
repeats_regex="$(IFS='|'; echo "${repeats[*]}")"

configure_trees() {
  # What no run reaches (src/outside/) stays out of this tree: it checks what
  # the programs run, and the release tree runs that folder's tests.
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Release -DZIRF_SANITIZE=ON -DZIRF_OUTSIDE=OFF \
    > /dev/null
  # libFuzzer comes with clang: a tree of its own builds only the fuzz targets
  # (with the same sanitizers), so that the suite keeps the project's compiler.
  if [ "$fuzzing" -eq 1 ]; then
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DZIRF_SANITIZE=ON -DZIRF_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
  fi
}

# One example in build-san/examples/NAME with the default answers; its lines
# are printed at once when it ends.
run_example() {
  local example="$1" scratch="build-san/examples/$1" ended=0 report
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp -r "examples/$example/." "$scratch/"
  (cd "$scratch" && printf '\n\n\n' | ../../zirf > console.txt 2>&1) || ended=$?
  if [ "$ended" -ne 0 ] || grep -qE 'Sanitizer|runtime error:' "$scratch/console.txt"; then
    report="$(printf 'example %s ended with status %s under the sanitizers:\n' "$example" "$ended"
              tail -n 40 "$scratch/console.txt")"
    echo "$report"
    return 1
  fi
  echo "example $example: status 0"
}
export -f run_example

# Every example, side by side.
run_examples() {
  local decks=(examples/*/zirf.dat)
  printf '%s\n' "${decks[@]}" | xargs -n 1 dirname | xargs -n 1 basename |
    xargs -P "$jobs" -I {} bash -c 'run_example "$1"' _ {}
}

fuzzing=0
command -v clang++ > /dev/null && fuzzing=1
configure_trees
stage "sanitizer tree: build" cmake --build build-san -j "$jobs"
if [ "$fuzzing" -eq 1 ]; then
  stage "fuzz tree: build" cmake --build build-fuzz -j "$jobs" --target fuzz_card fuzz_input
fi

# A report ends the program with a status of its own; leaks are reports too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"

stage "sanitizer tree: suite" \
  ctest --test-dir build-san --output-on-failure -j "$jobs" -E "$repeats_regex"

status=0
stage "sanitizer tree: examples" run_examples || status=1

bash scripts/fault_scenarios.sh build-san || status=1
if [ "$fuzzing" -eq 1 ]; then
  stage "fuzz targets, $fuzz_seconds s each" bash scripts/fuzz.sh build-fuzz "$fuzz_seconds" ||
    status=1
fi
stage "mutated decks ($mutated)" /usr/bin/python3 scripts/mutate_decks.py --zirf build-san/zirf \
  --count "$mutated" --jobs "$jobs" --timeout 300 --keep build-san/mutate-findings || status=1
exit "$status"
