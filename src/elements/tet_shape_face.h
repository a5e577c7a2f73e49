#pragma once
// Face-point members of the tetrahedral shape-routine family: the element at a
// point of a boundary face, and the surface traction (P.TX, P.TY, P.TZ) there,
//   T = VISC (grad v) n - p n,
// with n the unit normal (B - A) x (C - A) of the face nodes IFACE(1..3) taken
// from CORD, p the pressure interpolated by HP from V(3N+1..). SHPTET4F and
// SHPTET5F return T, SHPTET8F and SHPTET10F return -T (they are the members of
// corner order B, whose DET has the opposite sign). Functions, derivatives,
// thresholds and DET as their interior twins, except that SHPTET4F reports
// |det J| < 1.0E-15 and returns the corner volume (kSixthSingle) as DET.
// The velocity and its gradient at the point are left in P as well, and the
// normal the returned traction is taken on, P.TN (n, or -n for the members of
// order B): the traction is VISC (grad v) TN - p TN, whose derivatives the
// callers need. A skipped point (see tet_shape_family.h) also returns zero
// traction and normal; a face of collinear nodes has no normal and gives zero
// traction.
#include <cstdint>

#include "elements/tet_shape_family.h"

namespace zirf {

// The traction on the face IFACE at a point whose functions HP and velocity
// gradient G the family steps have left in PT, times SIGN (-1 for the members
// of corner order B): PT.TX, PT.TY, PT.TZ and the normal PT.TN, the pressure
// taken by K functions from V(3N+1..).
void tet_face_traction(const int32_t* IFACE, const double* CORD, const double* V, int N, int K,
                       double VISC, double sign, TetPoint& PT);

// The zero traction and normal of a skipped point.
void clear_tet_face_traction(TetPoint& PT);

bool SHPTET4F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              int NP, const int32_t* IFACE, const double* CORD, double VISC, TetPoint& P,
              TetDetReport& REP);
bool SHPTET5F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              const int32_t* IFACE, const double* CORD, double VISC, TetPoint& P,
              TetDetReport& REP);
bool SHPTET8F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              int NP, const int32_t* IFACE, const double* CORD, double VISC, TetPoint& P,
              TetDetReport& REP);
bool SHPTET10F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
               const int32_t* IFACE, const double* CORD, double VISC, TetPoint& P,
               TetDetReport& REP);

}  // namespace zirf
