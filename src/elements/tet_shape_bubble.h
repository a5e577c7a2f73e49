#pragma once
// Bubble-enriched members of the tetrahedral shape-routine family
// (conventions and return value in tet_shape_family.h). The bubble functions
// have nodes of their own (rows of X and entries of V like any other node).
#include "elements/tet_shape_family.h"

namespace zirf {

// 5 functions, corner order A: the linear ones minus B/4 and the volume bubble
// B = 256 L1 r s t. HP = (L1, r, s, t); H(6) := 0. |det J| < 1.0E-15 is reported
// and the point used. DET := the signed corner volume (kSixthSingle), the same
// at every point.
bool SHPTET5(double R, double S, double T, const double* X, const double* V, int IEL, int N,
             TetPoint& P, TetDetReport& REP);

// 8 functions, corner order B: the linear ones minus a third of the face
// bubbles through the corner, and the face bubbles of faces (1,2,3), (1,2,4),
// (1,3,4), (2,3,4). HP(1) := 1 when NP = 1, else r; HP(2..4) := s, t, L4.
// |det J| < 1.0E-18 skips the point. DET := det J x kSixthDouble.
bool SHPTET8(double R, double S, double T, const double* X, const double* V, int IEL, int N, int NP,
             TetPoint& P, TetDetReport& REP);

// 11 functions, corner order B: the quadratic tetrahedron of SHPTET10 with the
// volume bubble B = 256 r s t L4 (corners + B/8, edges - B/4, H(11) = B).
// HP = (r, s, t, L4). |det J| < 1.0E-15 skips the point. DET := det J x kSixthDouble.
bool SHPTET11(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              TetPoint& P, TetDetReport& REP);

}  // namespace zirf
