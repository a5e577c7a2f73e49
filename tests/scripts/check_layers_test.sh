#!/usr/bin/env bash
# Runs scripts/check_layers.sh on small trees built here: a tree that keeps the
# order passes; an upward or sideways include, a missing or extra link and a
# folder outside the order are refused with a line naming the fault.
set -uo pipefail
source "$(dirname "$0")/case_table.sh"
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A tree of three libraries, common < elements < fluid_hex, kept in order.
base_tree() {
  local t="$1"
  mkdir -p "$t/src/common" "$t/src/elements" "$t/src/fluid_hex"
  printf '#pragma once\n' >"$t/src/common/rows.h"
  printf '#include "common/rows.h"\n' >"$t/src/common/rows.cpp"
  printf 'zirf_library(zirf_common)\n' >"$t/src/common/CMakeLists.txt"
  printf '#include "elements/shape.h"\n#include "common/rows.h"\n#include <vector>\n' \
    >"$t/src/elements/shape.cpp"
  printf '#pragma once\n' >"$t/src/elements/shape.h"
  printf 'zirf_library(zirf_elements zirf_common)\n' >"$t/src/elements/CMakeLists.txt"
  printf '#include "elements/shape.h"\n#include "common/rows.h"\n' >"$t/src/fluid_hex/loop.cpp"
  printf 'zirf_library(zirf_fluid_hex zirf_common\n  zirf_elements)\n' >"$t/src/fluid_hex/CMakeLists.txt"
}

kept()          { :; }
upward()        { printf '#include "fluid_hex/loop.h"\n' >>"$1/src/elements/shape.h"
                  printf 'zirf_library(zirf_elements zirf_common zirf_fluid_hex)\n' >"$1/src/elements/CMakeLists.txt"; }
sideways()      { mkdir -p "$1/src/solvers"
                  printf '#include "common/rows.h"\n' >"$1/src/solvers/sky.cpp"
                  printf 'zirf_library(zirf_solvers zirf_common zirf_elements)\n' >"$1/src/solvers/CMakeLists.txt"
                  printf '#include "elements/shape.h"\n' >>"$1/src/solvers/sky.cpp"; }
unlinked()      { printf 'zirf_library(zirf_fluid_hex zirf_elements)\n' >"$1/src/fluid_hex/CMakeLists.txt"; }
extra_link()    { printf 'zirf_library(zirf_elements zirf_common zirf_mumps zirf_heart)\n' >"$1/src/elements/CMakeLists.txt"
                  mkdir -p "$1/src/heart"; printf 'zirf_library(zirf_heart zirf_common)\n' >"$1/src/heart/CMakeLists.txt"; }
stranger()      { mkdir -p "$1/src/misc"; printf 'zirf_library(zirf_misc)\n' >"$1/src/misc/CMakeLists.txt"; }
catalogue_between() { mkdir -p "$1/src/output" "$1/src/catalogue" "$1/src/input"
                  printf '#pragma once\n' >"$1/src/output/unv.h"
                  printf 'zirf_library(zirf_output)\n' >"$1/src/output/CMakeLists.txt"
                  printf '#include "output/unv.h"\n' >"$1/src/catalogue/rows.h"
                  printf 'zirf_library(zirf_catalogue zirf_output)\n' >"$1/src/catalogue/CMakeLists.txt"
                  printf '#include "catalogue/rows.h"\n' >"$1/src/input/cards.cpp"
                  printf 'zirf_library(zirf_input zirf_catalogue)\n' >"$1/src/input/CMakeLists.txt"; }
# The code no run reaches sits above control and tools: it may use both, and neither uses it.
outside_tree()  { mkdir -p "$1/src/control" "$1/src/outside" "$1/src/tools"
                  printf '#pragma once\n' >"$1/src/control/step.h"
                  printf '#include "control/step.h"\n' >"$1/src/control/step.cpp"
                  printf 'zirf_library(zirf_control)\n' >"$1/src/control/CMakeLists.txt"
                  printf '#pragma once\n' >"$1/src/outside/older.h"
                  printf '#include "outside/older.h"\n#include "control/step.h"\n' >"$1/src/outside/older.cpp"
                  printf 'zirf_library(zirf_outside zirf_control)\n' >"$1/src/outside/CMakeLists.txt"
                  printf '#include "control/step.h"\n' >"$1/src/tools/tool.cpp"
                  printf 'zirf_library(zirf_tools zirf_control)\n' >"$1/src/tools/CMakeLists.txt"; }
from_outside()  { outside_tree "$1"; }
into_outside()  { outside_tree "$1"
                  printf '#include "outside/older.h"\n' >>"$1/src/control/step.cpp"
                  printf 'zirf_library(zirf_control zirf_outside)\n' >"$1/src/control/CMakeLists.txt"; }
tools_outside() { outside_tree "$1"
                  printf '#include "outside/older.h"\n' >>"$1/src/tools/tool.cpp"
                  printf 'zirf_library(zirf_tools zirf_control zirf_outside)\n' >"$1/src/tools/CMakeLists.txt"; }
outside_tools() { outside_tree "$1"
                  printf '#pragma once\n' >"$1/src/tools/checks.h"
                  printf '#include "tools/checks.h"\n' >>"$1/src/outside/older.cpp"
                  printf 'zirf_library(zirf_outside zirf_control zirf_tools)\n' >"$1/src/outside/CMakeLists.txt"; }
empty_folder()  { mkdir -p "$1/src/solid"; printf 'zirf_library(zirf_solid zirf_common zirf_elements)\n' >"$1/src/solid/CMakeLists.txt"; }

# case | expected exit | text the output must hold
cases=(
  "kept|0|library order kept"
  "upward|1|src/elements/shape.h:2: elements includes fluid_hex/loop.h, but fluid_hex is not below elements"
  "sideways|1|src/solvers/sky.cpp:2: solvers includes elements/shape.h, but elements is not below solvers"
  "unlinked|1|src/fluid_hex/CMakeLists.txt: fluid_hex includes common/ but does not link zirf_common"
  "extra_link|1|src/elements/CMakeLists.txt: elements links zirf_heart but includes nothing of heart/"
  "stranger|1|src/misc/: folder not in the library order"
  "catalogue_between|0|library order kept"
  "empty_folder|0|library order kept"
  "from_outside|0|library order kept"
  "into_outside|1|src/control/step.cpp:2: control includes outside/older.h, but outside is not below control"
  "outside_tools|0|library order kept"
  "tools_outside|1|src/tools/tool.cpp:2: tools includes outside/older.h, but outside is not below tools"
)

check_tree() { bash "$script" "$1"; }
run_cases
