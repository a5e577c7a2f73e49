#pragma once
// Small geometric helpers of the hexahedral family and the streamline-upwind
// weights of an 8-node hexahedron at its centre.
namespace zirf {

// U := (A - B) / |A - B|.
void UNITVEC3(const double* A, const double* B, double* U);
// |A - B|.
double DIST3(const double* A, const double* B);
// P(k) = sum H_i X(i, k) over the node count of VISC2D (X is 21 x 3).
void PNTXYZ(const double* X, const double* H, double* P);
// 1 - 1/x above 1, 0 on [-1, 1], -1 - 1/x below -1.
double UPWCRIT(double x);
// Streamline-upwind weights of an 8-node hexahedron evaluated at its centre:
// W_i += (v . grad H_i) tau with v the mean nodal velocity (VN holds the x, y,
// z blocks of 8) and tau from the optimal function coth(a) - 1/a of the cell
// number a of each direction. PJ (3 x 8) receives the centre derivatives.
void UPWOPT8(const double* X, const double* VN, double* W, double* PJ, int N, double AMI);

}  // namespace zirf
