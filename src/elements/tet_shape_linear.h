#pragma once
// The members of the tetrahedral shape-routine family built on the linear
// tetrahedron (conventions and the meaning of the return value in
// tet_shape_family.h).
#include <cstdint>

#include "elements/tet_shape_family.h"

namespace zirf {

// Linear tetrahedron of the fluid, solid and mesh-motion elements, corner order
// A. H(N + 1) := 0; HL := the four linear functions; HP(1) := 1 when NP = 1
// (constant pressure), else 1 - r - s - t; HP(2..4) := r, s, t.
// DET := det J x kSixthSingle. No threshold: only a singular J skips the point.
bool SHPTET4(double R, double S, double T, const double* X, const double* V, int IEL, int N, int NP,
             TetPoint& P, TetDetReport& REP);

// Linear tetrahedron of the heart-wall solid in two configurations: X (21 x 3)
// current, X0 (8 x 3, leading dimension 8) reference coordinates. Writes into P
// only H (N + 1), HP as SHPTET4, DET (det J of the current configuration x
// kSixthSingle) and PJ (current); returns the current strain-displacement
// blocks BC (6 x 3 x N; only the nine non-zero entries of each block are
// written, the caller clears BC). Writes into ELKIN the deformation gradient
// FF = J0^-1 J (FF(a, i) = dx_i/dX_a) and into SOLKIN the reference derivatives
// and blocks. A singular current or reference Jacobian skips the point: DET and
// PJ are 0, FF the identity and the reference derivatives 0.
bool SHPTET4S(double R, double S, double T, const double* X, const double* X0, int IEL, int N,
              int NP, TetPoint& P, double* BC, TetDetReport& REP);

}  // namespace zirf
