#pragma once
// Quadratic members of the tetrahedral shape-routine family (conventions and
// return value in tet_shape_family.h).
#include "elements/tet_shape_family.h"

namespace zirf {

// The 10-node tetrahedron, corner order B, edge nodes 5..10 on the edges 1-2,
// 2-3, 1-3, 1-4, 2-4, 3-4 (the node order of every 10-node element row).
// HP = (r, s, t, L4). |det J| < 1.0E-15 skips the point. DET := det J x kSixthDouble.
bool SHPTET10(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              TetPoint& P, TetDetReport& REP);

// A 10-function tetrahedron, corner order A, whose edge nodes 5..10 lie on the
// edges 1-2, 2-3, 1-3, 2-4, 3-4, 1-4 (note: not the element-row order) and
// whose functions on the edges away from corner 1 are cubic. HP = (L1, r, s, t).
// |det J| < 1.0E-15 skips the point. DET := the signed corner volume
// (kSixthDouble).
bool SHPTET10P(double R, double S, double T, const double* X, const double* V, int IEL, int N,
               TetPoint& P, TetDetReport& REP);

}  // namespace zirf
