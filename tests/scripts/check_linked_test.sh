#!/usr/bin/env bash
# Runs scripts/check_linked.sh on a small tree and link maps written here, in
# the form the linker writes them: a tree whose files are all taken in passes;
# a live file no map takes in, a tools file only zirf takes in, an mpi file that
# zirf-mpi does not take in and a file below tools that only zirf-tools takes
# in are named; src/outside is not looked at.
set -uo pipefail
source "$(dirname "$0")/case_table.sh"
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_linked.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A map line of a member taken in, as the GNU linker writes it.
member() { printf 'src/%s/libzirf_%s.a(%s.cpp.o)\n                              CMakeFiles/x.o (zirf::f())\n' "$1" "$1" "$2"; }

base_tree() {
  local t="$1"
  mkdir -p "$t/src/common" "$t/src/input" "$t/src/tools" "$t/src/mpi" "$t/src/outside/common" \
    "$t/build"
  touch "$t/src/common/rows.cpp" "$t/src/input/cards.cpp" "$t/src/tools/hex.cpp" \
    "$t/src/mpi/calls.cpp" "$t/src/outside/common/older.cpp"
  { printf 'Archive member included to satisfy reference by file (symbol)\n\n'
    member common rows; member input cards; } >"$t/build/zirf.map"
  { printf 'Archive member included to satisfy reference by file (symbol)\n\n'
    member tools hex; member common rows; } >"$t/build/zirf-tools.map"
  { printf 'Archive member included to satisfy reference by file (symbol)\n\n'
    member mpi calls; member common rows; member input cards; } >"$t/build/zirf-mpi.map"
}

kept()        { :; }
unlinked()    { touch "$1/src/common/spare.cpp"; }
tools_only()  { touch "$1/src/input/deck.cpp"; member input deck >>"$1/build/zirf-tools.map"; }
tool_unused() { touch "$1/src/tools/burgers.cpp"; member tools burgers >>"$1/build/zirf.map"; }
mpi_unused()  { touch "$1/src/mpi/twins.cpp"; member mpi twins >>"$1/build/zirf.map"; }
no_map()      { rm "$1/build/zirf-tools.map"; }
no_mpi_map()  { rm "$1/build/zirf-mpi.map"; }

# case | expected exit | text the output must hold
cases=(
  "kept|0|every file of the live folders is linked by the program it serves"
  "unlinked|1|src/common/spare.cpp: neither zirf nor zirf-tools links it; move it to src/outside/"
  "tools_only|1|src/input/deck.cpp: only zirf-tools links it; move it to src/tools/"
  "tool_unused|1|src/tools/burgers.cpp: zirf-tools does not link it; move it to src/outside/"
  "mpi_unused|1|src/mpi/twins.cpp: zirf-mpi does not link it; move it to src/outside/"
  "no_map|2|no link map"
  "no_mpi_map|2|no link map"
)

check_tree() { bash "$script" "$1/build" "$1"; }
run_cases
