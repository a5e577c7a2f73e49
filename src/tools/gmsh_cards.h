#pragma once
// A Gmsh mesh as the deck's cards: node cards with their codes, connectivity
// cards, the prescribed values of its inlets and the boundary-face (2D:
// boundary-side) cards of its loaded groups, by the names of its physical
// groups:
//   - the groups of the highest dimension hold the elements; one named
//     "solid" gives its elements domain word 2, every other 1;
//   - of the boundary groups (one dimension lower), "wall" holds every
//     velocity at 0, "inlet" every velocity at the unit velocity along the
//     inlet's inward normal times time function 1, "axis" the X (radial)
//     velocity, "outlet" nothing (an open outlet); any other group becomes
//     face cards (tetrahedra: its nodes' pressures held, as face cards need);
//   - groups of lower dimensions are not read.
// Nodes no element uses are dropped and the rest numbered 1.. in the order of
// Gmsh's tags; the bubble nodes of 5-function tetrahedra and the centre
// nodes of 9-node hexahedra follow, one per element in element order.
#include <string>

#include "tools/gmsh_reader.h"

namespace zirf {

// Writes the cards of MESH (read from the file SOURCE, named in the head) to
// unit U, opened by its first record. A mesh without a physical group of
// elements, of an element kind the program does not run, of two kinds, off
// the plane Z = 0 in 2D, or whose boundary group holds a face that is no face
// of its elements is refused (input status) before anything is written.
[[noreturn]] void GMSHCARDS(const GmshMesh& MESH, const std::string& SOURCE, int U);

}  // namespace zirf
