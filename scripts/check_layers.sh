#!/usr/bin/env bash
# Checks the library graph of src/: every folder is one library, and a library
# may include only its own headers and those of libraries below it in the one
# allowed order; its CMakeLists.txt links exactly the libraries its files include
# (a folder without sources yet may name the ones its routines will need).
#
# The allowed order, lowest first. Folders on one line share a level and do not
# include each other; what two of them share goes down to a lower level.
#
#   common
#   solvers elements
#   heart
#   fluid_hex fluid_tet fluid_planar solid
#   output
#   catalogue mesh_checks
#   input
#   control
#   tools mpi            (beside main, which is src/main.cpp; mpi serves zirf-mpi)
#   outside              (what neither program reaches; it may use what zirf-tools runs)
#
# Usage: scripts/check_layers.sh [ROOT]   (ROOT holds src/; default: the repository)
# Prints one line per fault and exits 1 when there is any.
set -euo pipefail

LEVELS=(
  "common"
  "solvers elements"
  "heart"
  "fluid_hex fluid_tet fluid_planar solid"
  "output"
  "catalogue mesh_checks"
  "input"
  "control"
  "tools mpi"
  "outside"
)

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
src="$root/src"
[ -d "$src" ] || { echo "check_layers: no folder $src" >&2; exit 2; }

declare -A level=()
for i in "${!LEVELS[@]}"; do
  for f in ${LEVELS[$i]}; do level[$f]=$i; done
done

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

for dir in "$src"/*/; do
  a="$(basename "$dir")"
  if [ -z "${level[$a]+x}" ]; then
    fault "src/$a/: folder not in the library order of scripts/check_layers.sh"
    continue
  fi

  # Folders this library includes, from lines such as #include "solvers/skyline_sym.h".
  declare -A included=()
  while IFS= read -r line; do
    file="${line%%:*}"
    rest="${line#*:}"
    lineno="${rest%%:*}"
    [[ "${rest#*:}" =~ \"([^\"]+)\" ]] || continue
    target="${BASH_REMATCH[1]}"
    b="${target%%/*}"
    [ "$b" = "$target" ] && continue               # a header beside the file
    [ -d "$src/$b" ] || continue                   # not one of ours (a system library's folder)
    [ "$b" = "$a" ] && continue
    if [ -z "${level[$b]+x}" ] || [ "${level[$b]}" -ge "${level[$a]}" ]; then
      fault "${file#"$root"/}:$lineno: $a includes $target, but $b is not below $a"
    fi
    included[$b]=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$dir" \
             --include='*.h' --include='*.hpp' --include='*.cpp' || true)

  # Libraries named in the folder's zirf_library(...) call, ours only.
  declare -A linked=()
  cml="$dir/CMakeLists.txt"
  if [ -f "$cml" ]; then
    for lib in $(tr '\n' ' ' <"$cml" | sed -nE 's/.*zirf_library\(([^)]*)\).*/\1/p'); do
      b="${lib#zirf_}"
      [ "$lib" = "zirf_$a" ] && continue
      [ -d "$src/$b" ] && linked[$b]=1
    done
  else
    fault "src/$a/CMakeLists.txt: missing"
  fi
  for b in "${!included[@]}"; do
    [ -n "${linked[$b]+x}" ] || fault "src/$a/CMakeLists.txt: $a includes $b/ but does not link zirf_$b"
  done
  # A folder whose routines have not landed yet still names its dependencies.
  has_sources=$(find "$dir" -name '*.cpp' -print -quit)
  for b in "${!linked[@]}"; do
    [ -z "$has_sources" ] || [ -n "${included[$b]+x}" ] || fault "src/$a/CMakeLists.txt: $a links zirf_$b but includes nothing of $b/"
  done
  unset included linked
done

if [ "$faults" -gt 0 ]; then
  echo "check_layers: $faults fault(s); the order is at the top of scripts/check_layers.sh"
  exit 1
fi
echo "check_layers: library order kept"
