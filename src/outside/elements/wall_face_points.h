#pragma once
// One point of a tetrahedral wall face: the wall-shear terms of
// elements/wall_face_shear.h at a given point and face, and the pressure load
// of a triangle-rule point.
#include <cstdint>

#include "elements/tet_shape_family.h"

namespace zirf {

// The linear tetrahedron of WALLSHRTET at a given point (N functions, only the
// four corners carry derivatives), DET := det J x kSixthSingle, HP(1) := 1 when
// NP = 1, and G(1..3) := the derivatives of the tangential velocity along the
// normal of the global face nodes IFACE(1..3), taken in the order given.
// Returns false (DET, PJ, G zero) for a singular Jacobian.
bool WALLPTTET(double R, double S, double T, const double* X, double* H, const double* V, int N,
               double& DET, double* G, const int32_t* IFACE, double* PJ, double* HP, int NP,
               const double* CORD, int IEL, TetDetReport& REP);

// Pressure load of a triangle-rule point (R, S) of the face nodes NODES(1..3):
// H := (1 - R - S, R, S), p := sum H(k) x current pressure of node NODES(k)
// in GNODE; TX := 0, TY := 0, TZ := -p.
void FACEPRES(double R, double S, const int32_t* NODES, double* H, const double* GNODE, double& TX,
              double& TY, double& TZ);

}  // namespace zirf
