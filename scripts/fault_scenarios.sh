#!/usr/bin/env bash
# Runs zirf and zirf-tools of a build tree through the scenarios in which a
# user's files used to be lost or a run did not end: a rerun whose answers run
# out, decks named as the run's own output files, the step files and other
# files of an earlier run, a file-size limit, an output in the folder of
# another run, names longer than 20 characters, a mistyped input name,
# arguments, memory limits with several BLAS threads (the sparse solver
# among them), and tool calls whose
# output is their input or a folder.
# Every scenario runs in a scratch folder of its own; each prints one line,
# and the script fails when a scenario fails or a sanitizer reports.
#   bash scripts/fault_scenarios.sh [BUILD_DIR]   (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
zirf="$build/zirf"
tools="$build/zirf-tools"
repo="$PWD"
deck="$PWD/examples/channel2d/zirf.dat"
deck3d="$PWD/examples/channel3d/zirf.dat"
[ -x "$zirf" ] && [ -x "$tools" ] || { echo "no zirf and zirf-tools in $build" >&2; exit 2; }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/zirf_faults_XXXXXX")"
# The guard of a limited run against a hang, in seconds: the 20^3 duct under
# a limit takes 35 s of processor time (2 min 20 s at a load of 38 on 8
# cores), and the other limited runs less; a hang outlasts any load.
hang_guard=1200
failed=0
current=""

# A scenario: a name, then checks in a folder of its own; a failed check says
# why, and the scenario's end says ok when none failed.
scenario() {
  current="$1"
  current_failed=0
  mkdir -p "$scratch/$current"
  cd "$scratch/$current" || exit 2
}
fail() {
  echo "FAILED $current: $*"
  current_failed=1
  failed=1
}
end_scenario() { [ "$current_failed" -eq 0 ] && echo "ok     $current"; }

# Runs PROGRAM ARGS... with ANSWERS on standard input (printf escapes), the
# console appended to console.txt; sets status.
run() {
  local answers="$1"
  shift
  printf '%b' "$answers" | "$@" >> console.txt 2>&1
  status=${PIPESTATUS[1]}
  if grep -qE 'Sanitizer|runtime error:' console.txt; then fail "a sanitizer reported"; fi
}
expect_status() { [ "$status" -eq "$1" ] || fail "status $status, expected $1 ($2)"; }
expect_console() { grep -qF -- "$1" console.txt || fail "the console does not say: $1"; }
# Every file of the folder but the console, with its checksum.
snapshot() { find . -type f ! -name console.txt -exec md5sum {} + | sort -k 2; }

# A rerun answers the listing's question with its third line and stops at the
# graphics question: every file stays as it was. Six lines replace them all.
scenario rerun
cp "$deck" zirf.dat
run '\n\n\n' "$zirf"; expect_status 0 "first run"
before="$(snapshot)"
run '\n\n\n' "$zirf"; expect_status 2 "rerun with three answers"
[ "$(snapshot)" = "$before" ] || fail "a file changed in the rerun that stopped"
run '\n\n\n\n\n\n' "$zirf"; expect_status 0 "rerun with six answers"
end_scenario

# No answer at all is no answer: the default input name is not taken.
scenario no-answer
cp "$deck" zirf.dat
run '' "$zirf"; expect_status 2 "empty standard input"
[ -e zirf.lst ] && fail "a listing was written"
end_scenario

# A deck named as a file the run writes under its own name is refused.
scenario run-file-deck
for name in fort.98 fort.99 fort.777 vFAI.txt pvDiagram.csv sparse.bin ZIRF0001.vtk ZIRF0001.UNV; do
  cp "$deck" "$name"
  run "$name\n" "$zirf"; expect_status 2 "deck $name"
  cmp -s "$deck" "$name" || fail "the deck $name was changed"
  rm -f "$name"
done
expect_console "IS A FILE THE RUN WRITES UNDER ITS OWN NAME"
end_scenario

# A second deck asks about the first one's step files before opening a file.
scenario second-deck
cp "$deck" a.dat
cp "$deck" b.dat
run 'a.dat\n\n\n' "$zirf"; expect_status 0 "first deck"
before="$(snapshot)"
run 'b.dat\n\n\n' "$zirf"; expect_status 2 "second deck without an answer for the step files"
run 'b.dat\n\n\nN\n' "$zirf"; expect_status 2 "second deck keeping the step files"
[ "$(snapshot)" = "$before" ] || fail "a file changed before the step files were agreed to"
run 'b.dat\n\n\n\n' "$zirf"; expect_status 0 "second deck replacing the step files"
end_scenario

# A first run asks before it replaces what an earlier run left under the run's
# own names; three answers stop it with every file as it was.
scenario earlier-files
cp "$deck" zirf.dat
for name in fort.98 fort.777 vFAI.txt fort.99 sparse.bin pvDiagram.csv; do echo earlier > "$name"; done
touch zirf.lock  # the run's lock, empty, is all a stopped run may add
before="$(snapshot)"
run '\n\n\n' "$zirf"; expect_status 2 "first run with three answers"
expect_console "THE FOLDER HOLDS 6 FILES OF AN EARLIER RUN: fort.98, fort.99, fort.777, vFAI.txt"
[ "$(snapshot)" = "$before" ] || fail "a file changed before the question was answered"
run '\n\n\n\n' "$zirf"; expect_status 0 "first run with four answers"
[ -e sparse.bin ] && fail "the earlier sparse.bin was kept"
end_scenario

# A mistyped input name is asked again with its reason; arguments are refused
# and the help is printed, none of them touching a file.
scenario start
cp "$deck" zirf.dat
run 'chan\n\n\n\n' "$zirf"; expect_status 0 "a mistyped name, then Enter"
expect_console '"chan" DOES NOT EXIST: GIVE ANOTHER NAME'
rm -f zirf.lst zirf.unv ZIRF* fort.* zirf.lock
run '' "$zirf" chan.dat; expect_status 2 "zirf chan.dat"
expect_console 'the program takes no arguments and asks for its files on the console'
run '' "$zirf" --help; expect_status 0 "zirf --help"
expect_console 'docs/input-cards.md'
[ "$(ls)" = "$(printf 'console.txt\nzirf.dat')" ] || fail "the arguments left files: $(ls | tr '\n' ' ')"
end_scenario

# Under a memory limit every run ends, whatever threads OpenBLAS started, and
# a work array the limit cuts is said to be cut. A sanitizer reserves
# terabytes of shadow memory, so its tree cannot run under such a limit.
scenario memory-limit
cp "$deck" zirf.dat
if grep -qs 'ZIRF_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "skip   memory-limit (a sanitizer tree)"
else
  for limit in 150000 250000 400000; do
    rm -f zirf.lst zirf.unv ZIRF* fort.*
    run '\n\n\n' timeout "$hang_guard" sh -c "ulimit -v $limit && OPENBLAS_NUM_THREADS=4 exec '$zirf'"
    [ "$status" -eq 124 ] && fail "no end within $hang_guard s under ulimit -v $limit"
    grep -qF "EXIT STATUS $status" console.txt || fail "status $status is not the run's own under ulimit -v $limit"
  done
  rm -f zirf.lst zirf.unv ZIRF* fort.*
  run '\n\n\n' sh -c "ulimit -v 400000 && exec '$zirf'"; expect_status 0 "under ulimit -v 400000"
  grep -q 'HAS MAXIMUM *1440.00' zirf.lst && fail "the listing claims the whole work array"
end_scenario
fi

# The sparse solver under memory limits that leave the work array room, with
# 1 to 8 BLAS threads: a thread whose buffer the limit refused waited for
# ever, and the factorisation with it. Every run ends, with status 0 or with a
# memory message (status 1). Three runs of each, since the fault came and
# went with the order in which the threads started.
scenario sparse-memory-limit
# The 3D channel on the sparse solver (ISPARS 1), one step.
sed -e '12s/    0$/    1/' -e '14s/^   10/    1/' "$deck3d" > zirf.dat
if grep -qs 'ZIRF_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "skip   sparse-memory-limit (a sanitizer tree)"
else
  for limit in 500000 600000 800000 1000000 1200000; do
    for threads in 1 2 4 8; do
      for try in 1 2 3; do
        rm -f zirf.lst zirf.unv ZIRF* fort.* sparse.bin console.txt
        run '\n\n\n' timeout "$hang_guard" sh -c "ulimit -v $limit && OPENBLAS_NUM_THREADS=$threads exec '$zirf'"
        what="ulimit -v $limit, $threads threads, run $try"
        [ "$status" -eq 124 ] && fail "no end within $hang_guard s under $what"
        grep -qF "EXIT STATUS $status" console.txt || fail "status $status is not the run's own under $what"
        [ "$status" -eq 0 ] || grep -qF "MEMORY LIMIT" console.txt || fail "status $status without a memory message under $what"
      done
    done
  done
  end_scenario
fi

# Larger sparse decks under memory limits. The ordering library launched a
# thread of its own in each analysis and crashed, waited without end or
# aborted with status 0 when the limit refused the thread's stack (the 12^3
# lid-driven cube of 5-function tetrahedra under 1,800,000 KB with 2, 4 and 8
# threads), and crashed when its own memory ran out (the 28^3 duct under
# 495,000 KB); the work array took the room the factorisation needed (the
# 20^3 duct under 1,000,000 KB). Every run ends: the cube at its MAXIT as
# without a limit, the 28^3 duct with the memory message and the limit that
# would serve, the 20^3 duct with its results.
scenario sparse-memory-decks
if grep -qs 'ZIRF_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "skip   sparse-memory-decks (a sanitizer tree)"
else
  # Runs the deck of folder $1 under ulimit -v $2 with $3 BLAS threads; sets
  # status and checks that the run ended with its own last line.
  limited_run() {
    cd "$scratch/$current/$1" || exit 2
    rm -f zirf.lst zirf.unv ZIRF* fort.* sparse.bin console.txt
    run '\n\n\n' timeout "$hang_guard" sh -c "ulimit -v $2 && OPENBLAS_NUM_THREADS=$3 OMP_NUM_THREADS=$3 exec '$zirf'"
    what="$1 under ulimit -v $2, $3 threads"
    [ "$status" -eq 124 ] && fail "no end within $hang_guard s: $what"
    grep -qF "EXIT STATUS $status" console.txt || fail "status $status is not the run's own: $what"
    [ "$status" -eq 0 ] && ! grep -q "END OF CALCULATION" console.txt && fail "status 0 without its end: $what"
    cd "$scratch/$current" || exit 2
  }
  python3 "$repo/bench/lid_cube/lid_cube.py" 12 --maxit 3 --deck-only --keep "$scratch/$current" > /dev/null
  mkdir -p duct28 duct20
  python3 "$repo/scripts/duct_deck.py" 28 duct28/zirf.dat
  python3 "$repo/scripts/duct_deck.py" 20 duct20/zirf.dat
  for threads in 2 4 8; do
    limited_run n12 1800000 "$threads"
    grep -qF "THE ITERATIONS DID NOT CONVERGE WITHIN MAXIT ITERATIONS. EXIT STATUS 1" n12/console.txt ||
      fail "the cube did not end at MAXIT under 1800000 KB with $threads threads"
  done
  limited_run duct28 495000 1
  expect_status 1 "the 28^3 duct under 495000 KB"
  grep -q "MEMORY LIMIT LEAVES IT .* WOULD SERVE" duct28/console.txt ||
    fail "the 28^3 duct's stop does not name the limit that would serve"
  limited_run duct20 1000000 1
  expect_status 0 "the 20^3 duct under 1000000 KB"
  [ -s duct20/ZIRF0001.vtk ] || fail "the 20^3 duct wrote no step file"
  end_scenario
fi

# A file-size limit fails the run with the file's name, not a silent signal.
scenario file-size-limit
cp "$deck" zirf.dat
run '\n\n\n' sh -c "ulimit -f 16 && exec '$zirf'"; expect_status 1 "under ulimit -f 16"
expect_console 'WRITE ERROR ON FILE "zirf.lst"'
end_scenario

# An output in the folder of a running run is refused and asked again.
scenario other-folder
mkdir a b
echo "the other run's listing" > a/zirf.lst
cp "$deck" b/zirf.dat
# This shell holds the lock of folder a as the other run would.
exec 9> a/zirf.lock
flock -n 9 || fail "cannot take the lock of folder a"
cd b
run '\n../a/zirf.lst\n\n\n' "$zirf"; expect_status 0 "listing asked again after the refusal"
expect_console 'IS IN A FOLDER WHERE ANOTHER RUN IS WORKING'
cd ..
exec 9>&-
[ "$(cat a/zirf.lst)" = "the other run's listing" ] || fail "the other run's listing changed"
end_scenario

# A name longer than 20 characters is refused with the limit, not cut.
scenario long-name
cp "$deck" zirf.dat
run '\nlisting-of-the-channel-run.lst\n\n\n' "$zirf"; expect_status 0 "long listing name"
expect_console "IS LONGER THAN 20 CHARACTERS"
ls listing-of* > /dev/null 2>&1 && fail "a file was written under a cut name"
end_scenario

# The tools: an output that is the input or a folder is a wrong call; without
# an answer an existing file is kept; help of one command.
scenario tools
cp "$deck" MERGE.DAT
cp "$deck" D
mkdir out
echo mine > GENCHAN2D.DAT
run '\n' "$tools" nodmerge MERGE.DAT; expect_status 2 "nodmerge MERGE.DAT"
cmp -s "$deck" MERGE.DAT || fail "the deck MERGE.DAT was changed"
run '\n' "$tools" cvorlist D D; expect_status 2 "cvorlist D D"
cmp -s "$deck" D || fail "the deck D was changed"
run '\n' "$tools" genchan2d out; expect_status 2 "a folder as the output"
[ -d out ] || fail "the folder out is gone"
run '' "$tools" genchan2d; expect_status 2 "genchan2d at the end of standard input"
[ "$(cat GENCHAN2D.DAT)" = mine ] || fail "GENCHAN2D.DAT was replaced without an answer"
[ "$("$tools" help genchan2d | grep -c '^  [a-z]')" -eq 1 ] || fail "help genchan2d tells of other commands"
run '' "$tools" help genchan3d; expect_status 2 "help of an unknown command"
end_scenario

# A tools command under a memory limit reads the mesh into what the limit
# leaves and gives back what the mesh does not need: it used to ask for 1440
# MB before it read the mesh and was refused under any limit up to 1 GB.
scenario tools-memory-limit
cp "$repo/examples/fsi_tube/zirf.dat" tube.dat
if grep -qs 'ZIRF_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "skip   tools-memory-limit (a sanitizer tree)"
else
  run '' "$tools" nodmerge tube.dat; expect_status 0 "nodmerge without a limit"
  mv MERGE.DAT unlimited.dat
  run '' sh -c "ulimit -v 500000 && exec '$tools' nodmerge tube.dat"; expect_status 0 "nodmerge under ulimit -v 500000"
  cmp -s MERGE.DAT unlimited.dat || fail "nodmerge wrote another MERGE.DAT under the limit"
  end_scenario
fi

cd /
if [ "$failed" -eq 0 ]; then
  rm -rf "$scratch"
  echo "fault scenarios: all passed"
else
  echo "fault scenarios: failed; their folders are kept in $scratch"
fi
exit "$failed"
