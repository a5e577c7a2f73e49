#pragma once
// Universal files of the wall of a hexahedral mesh: its wall faces as shell
// elements, and the unrolled wall of a layered tube with its shear stresses.
#include <cstdint>

namespace zirf {

// Two datasets 71 on IUNIT: every wall face of the 8-corner rows (all four
// nodes without velocity equations, IDROW words 1-3 zero), then those wall
// faces whose four nodes lie on the cylinder of radius 2.5E-4 about the Z
// axis. Faces of a row by row word: (1,2,3,4), (5,6,7,8), (1,5,6,2),
// (4,3,7,8), (1,4,8,5), (3,2,6,7); each record carries the element number.
// A face with a node word of 0 or less names no face and is skipped.
void UNVWALLFACE(const int32_t* NEL, int NET, int IUNIT, int NDIMROW, const int32_t* ID,
                 const double* CORD);

// "newcoord.unv": the wall nodes of a tube of L layers of c nodes, as the
// first row's words 1, 5 and 8 give them (c = K1 - K5, d = K8 - K5, L = NP / c),
// unrolled into (arc length, height); the shell elements between layers; and
// the three SHEAR components (3 reals per node) of those nodes. A mesh that
// does not have that structure (c or d below 1, L below 2, NP not a multiple
// of c, a node outside 1..NP) gets a console message and no file.
void NEWCOORDUNV(const int32_t* NEL, const double* CORD, int NP, const double* SHEAR);

}  // namespace zirf
