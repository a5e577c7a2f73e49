#pragma once
// The section of a 3D mesh in the plane z = 0 as a card file for a planar
// run: nodes, four-node elements and the prescribed in-plane velocities.
#include <cstdint>

namespace zirf {

// Writes "STRE" + NUMTXT4(KKORAK) + ".DAT": the nodes whose Z is exactly 0.0,
// renumbered 1, 2, ... in node order (NEWNUM receives the new numbers, 0 off
// the plane); each element with exactly four of its NDIMROW node words on the
// plane, those nodes in row order a, b, c, d written a, b, d, c; then the
// current X and Y velocities of every new node and their count. GNODE has 22
// reals per node, NEL NDIMROW + 1 words per element, CORD 3 reals per node.
void STREDAT(int NP, int NET, const double* GNODE, const int32_t* NEL, int NDIMROW,
             const double* CORD, int32_t* NEWNUM, int KKORAK);

}  // namespace zirf
