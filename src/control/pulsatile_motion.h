#pragma once
// The prescribed pulsatile motion of 3D fluid domains and two node-array
// helpers of the moving mesh.
#include <cstdint>

namespace zirf {

// When MOTCODE of MOVBND is non-zero, scales the reference coordinates CORD
// about the origin by the periodic factor f(T) into CCORD, writes the mesh
// velocity f'(T) x CORD of every node into VMESH, and gives every velocity of
// a node whose three velocity words of ID hold no equation the wall velocity
// f'(T) x CORD in its current level, unless a prescribed entry of NZAD gives
// that velocity.
void PULSFLOW(double* GNODE, const double* CORD, double* CCORD, double* VMESH, const int32_t* ID,
              double T, int NP, const int32_t* NZAD, int NUMZAD);

// V(j, i) = (XNEW(j, i) - XOLD(j, i)) / DT for the first M of the 3 components
// of nodes 1..N.
void DTDERIV(double* V, const double* XNEW, const double* XOLD, int N, int M, double DT);

// XDST(j, i) = XSRC(j, i) for the first M of the 3 components of nodes 1..N.
void NODCOPY(const double* XSRC, double* XDST, int N, int M);

}  // namespace zirf
