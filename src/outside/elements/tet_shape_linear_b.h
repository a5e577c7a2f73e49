#pragma once
// The linear tetrahedron in corner order B, a member of the tetrahedral
// shape-routine family (elements/tet_shape_family.h) that no element routine
// calls.
#include "elements/tet_shape_family.h"

namespace zirf {

// The four linear functions in corner order B (H(4) = 1 - r - s - t), the
// straight-sided geometry of the 10-function tetrahedron; HP := H.
// |det J| < 1.0E-15 skips the point. DET := det J x kSixthDouble.
bool SHPTET4G(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              TetPoint& P, TetDetReport& REP);

}  // namespace zirf
