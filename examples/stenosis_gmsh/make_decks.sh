#!/usr/bin/env bash
# Converts the committed meshes with zirf-tools gmsh and puts each mesh's cards
# into a deck of its own (the cards stay in CARDS.DAT beside it): pipe/zirf.dat (5-function tetrahedra, the sparse
# solver) and axisym/zirf.dat (axisymmetric 9-node quadrilaterals, the skyline
# solver with the pressures numbered last). Steady flow, rho = mu = 1, the
# inlet's unit plug velocity times time function 1, the walls held, the outlet
# open. Usage, in this folder or a copy of it:
#   bash make_decks.sh [ZIRF-TOOLS]      (default ../../build/zirf-tools)
set -euo pipefail
tools="$(realpath "${1:-../../build/zirf-tools}")"

# The cards after the comment card that starts with $2 in the file $1.
section() { awk -v head="$2" 'index($0, head) == 1 { s = 1; next } /^C  / { s = 0 } s' "$1"; }
# Item $2 of the counts line ("C  NP n  NET n  NUMZAD n  NUMST n") of $1.
count() { awk -v item="$2" '/^C  NP / { for (i = 2; i < NF; i += 2) if ($i == item) print $(i + 1) }' "$1"; }

# deck FOLDER MESH HEADING INDAX ISPARS MBAND
deck() {
  local dir=$1 mesh=$2 heading=$3 indax=$4 ispars=$5 mband=$6
  mkdir -p "$dir"
  (cd "$dir" && "$tools" gmsh "../$mesh" CARDS.DAT < /dev/null > gmsh.txt)
  local cards="$dir/CARDS.DAT"
  local netip ndim
  netip=$(sed -n '1s/.*NETIP \([0-9]*\),.*/\1/p' "$cards")
  ndim=$(sed -n '1s/.*NP2DMX \([0-9]*\).*/\1/p' "$cards")
  {
    echo "C  $heading: cards of zirf-tools gmsh \"$mesh\""
    echo "$heading"
    echo "    2"
    printf '%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n' "$(count "$cards" NP)" \
      1 1 1 1 1 1 0 0 0 0 0 0 0 0 1
    printf '%5d%5d%5d%5d        0. 1.000E-06%5d%5d%5d%5d%5d        0.\n' 1 0 0 10 1 "$mband" 0 0 "$ispars"
    echo "    1    0"
    echo "    1 1.000E+00"
    section "$cards" "C  NODE CARDS"
    printf '%5d%10d%5d    0    0\n' "$netip" "$(count "$cards" NET)" "$indax"
    printf '    1    0%5d 0.000E+00\n' "$ndim"
    section "$cards" "C  CONNECTIVITY CARDS"
    echo " 1.000E+00    0"
    echo " 0.000E+00 0.000E+00 0.000E+00 1.000E+00 0.000E+00 0.000E+00"
    printf '%5d%10d    0\n' "$(count "$cards" NUMZAD)" "$(count "$cards" NUMST)"
    section "$cards" "C  PRESCRIBED-VALUE CARDS"
    echo "        0.        0.        0.        0.        0."
    echo "    1    2"
    echo "    1    2"
    echo " 0.000E+00 1.000E+00"
    echo " 1.000E+03 1.000E+00"
    section "$cards" "C  BOUNDARY-"
    echo "STOP"
  } > "$dir/zirf.dat"

}

deck pipe pipe.msh "STENOSED PIPE IN 3D, BUBBLE TETRAHEDRA" 0 1 0
deck axisym axisym.msh "STENOSED PIPE, AXISYMMETRIC 9-NODE QUADRILATERALS" 1 0 1
echo "wrote pipe/zirf.dat and axisym/zirf.dat; run zirf in each folder"
