#pragma once
// A 2D test case of a rigid body moving through the mesh: the nodes the body
// covers lose their velocity equations, the nodes it leaves get them back.
#include <cstdint>

namespace zirf {

// At time T the body is the circle of radius 10 about (T + 30, 15 sin(2 pi T / 100)).
// Nodes 102 to NP - 100 (when NP - 100 > 101) with X >= 1.0E-5 get free
// velocities X and Y, except those closer than 10 to the centre, which are
// fixed; each freed node that was fixed and each covered node is named on IUNIT.
// Then kinds 1 and 2 of every node are renumbered node by node (a fixed one
// gets zero values at both levels), NEQ receives the count and MAXATE rebuilds
// the skyline of the two kinds (rows of NEL: NDIM node words and the domain word).
void MOVBODY(double* GNODE, int32_t* ID, const int32_t* NEL, int NET, int NDIM, int NP, int& NEQ,
             int& NWK, int32_t* MHT, int32_t* MAXA, const double* CORD, double T, int IUNIT);

}  // namespace zirf
