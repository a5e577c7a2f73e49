#pragma once
// Nodal operations of the split-step schemes: the explicit sub-steps scatter
// element vectors into a nodal vector (3 reals per node), and every velocity
// is then advanced by that vector divided by a lumped (diagonal) nodal mass.
#include <cstdint>

namespace zirf {

// FNOD(K, node) += FE((K-1) N + i) for node i = 1..N of element row E (rows of
// N + 1 words in NEL) and K = 1..3, only where IDSPL(K, node) is non-zero (a
// free velocity component). Only the first 3N entries of FE are read.
void ADDNODV(double* FNOD, const double* FE, const int32_t* NEL, int E, int N,
             const int32_t* IDSPL);

// Adds the element measure VOL to the lumped mass of the corners of row E:
// VOL / 8 to each of 8 corners for hexahedra (N 8, IDIM 3), VOL / 4 to each of
// 4 for quadrilaterals (N 4, IDIM 2). Other combinations add nothing.
void LUMPMASS(double* XMASS, double VOL, const int32_t* NEL, int N, int E, int IDIM);

// Current velocity K of every node I := its value at level LEVEL (1 previous
// step, 2 current) + FNOD(K, I) / XMASS(I). A node of zero mass belongs to no
// element that lumps its measure: nothing moves it, so it keeps its level
// LEVEL velocities instead of taking 0/0.
void EXPLUPD(double* GNODE, const double* FNOD, const double* XMASS, int NP, int LEVEL);

}  // namespace zirf
