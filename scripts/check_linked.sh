#!/usr/bin/env bash
# Checks that every source file of a live folder of src/ is taken in by the
# program it serves: a static library member is linked only when a program
# needs something it defines, so a file that no link map names holds nothing a
# run or a tool reaches, and belongs in src/outside/ with its tests. The files
# of src/tools/ serve zirf-tools, those of src/mpi/ zirf-mpi; those of every
# other live folder serve zirf, and one that only zirf-tools takes in belongs
# in src/tools/.
#
# Usage: scripts/check_linked.sh [BUILD_DIR [ROOT]]   (BUILD_DIR: default build,
# where zirf, zirf-tools and zirf-mpi were built with the link maps CMakeLists.txt asks
# for; ROOT holds src/, default the repository)
# Prints one line per such file and exits 1 when there is any.
set -euo pipefail
root="${2:-$(cd "$(dirname "$0")/.." && pwd)}"
build="${1:-$root/build}"
maps=("$build/zirf.map" "$build/zirf-tools.map" "$build/zirf-mpi.map")
for m in "${maps[@]}"; do
  [ -f "$m" ] || { echo "check_linked: no link map $m (build zirf, zirf-tools and zirf-mpi first)" >&2; exit 2; }
done

# The library members a map takes in, as "folder/file.cpp.o".
members() {
  grep -o 'src/[a-z_]*/libzirf_[a-z_]*\.a([^)]*)' "$1" |
    sed -E 's|src/([a-z_]+)/libzirf_[a-z_]+\.a\((.*)\)|\1/\2|' | sort -u
}
by_zirf="$(members "${maps[0]}")"
by_tools="$(members "${maps[1]}")"
by_mpi="$(members "${maps[2]}")"

faults=0
cd "$root/src"
for folder in */; do
  folder="${folder%/}"
  [ "$folder" = outside ] && continue
  while IFS= read -r file; do
    member="$folder/$(basename "$file").o"
    if [ "$folder" = mpi ]; then
      grep -qxF "$member" <<<"$by_mpi" && continue
      echo "src/$file: zirf-mpi does not link it; move it to src/outside/"
    elif [ "$folder" = tools ]; then
      grep -qxF "$member" <<<"$by_tools" && continue
      echo "src/$file: zirf-tools does not link it; move it to src/outside/"
    else
      grep -qxF "$member" <<<"$by_zirf" && continue
      if grep -qxF "$member" <<<"$by_tools"; then
        echo "src/$file: only zirf-tools links it; move it to src/tools/"
      else
        echo "src/$file: neither zirf nor zirf-tools links it; move it to src/outside/"
      fi
    fi
    faults=$((faults + 1))
  done < <(find "$folder" -name '*.cpp' | sort)
done
[ "$faults" -eq 0 ] && echo "every file of the live folders is linked by the program it serves"
[ "$faults" -eq 0 ]
