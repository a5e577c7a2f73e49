#pragma once
// Faces of the 8-node hexahedron, tangential projection of nodal velocities
// against a face normal, and small geometric helpers of the hexahedral family.
#include <cstdint>

namespace zirf {

// Element nodes of the six faces: 1 r = +1, 2 r = -1, 3 s = +1, 4 s = -1,
// 5 t = +1, 6 t = -1.
inline constexpr int HEX_FACE_NODES[6][4] = {{1, 4, 8, 5}, {2, 3, 6, 7}, {1, 2, 5, 6},
                                             {3, 4, 7, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}};

// Face of element IFACE(1) (rows of NEL have NDIM + 1 words) whose four corner
// nodes are IFACE(2..5) in any order; the last matching face wins. KFACE is
// left unchanged when no face matches.
void HEXFACE(const int32_t* NEL, int NDIM, const int32_t* IFACE, int& KFACE);

// VT(1..3, i) := tangential part of the velocity of node i against the unit
// normal NRM; V holds the x, y and z blocks of N values. N <= 0 does nothing.
void TANGPROJ(const double* NRM, const double* V, double* VT, int N);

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
