#pragma once
// Faces of the 8-node hexahedron and tangential projection of nodal
// velocities against a face normal.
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

}  // namespace zirf
