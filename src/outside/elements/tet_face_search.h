#pragma once
// The face of a tetrahedron that a boundary face names by its global nodes.
#include <cstdint>

namespace zirf {

// Point K of the triangle rule on the face of element IEL whose three global
// nodes are IFACE(1..3), in any order (rows of NEL have NDIM + 1 words). When
// the nodes form no face of the element R, S, T and W are left unchanged.
void TETFACE(const int32_t* IFACE, const int32_t* NEL, int IEL, double& R, double& S, double& T,
             double& W, int K, int NDIM);

}  // namespace zirf
