#pragma once
// The planar quadrilateral of elements/quad_shape.h on a value vector with a
// further nodal field, and a point's position from its shape functions.
#include "elements/quad_shape.h"

namespace zirf {

// SHP2D on a value vector with a further nodal field V(3N+5..4N+4)
// (derivatives in DPHIX, DPHIY); for N = 4 the first pressure function is 1;
// the edge traction includes the pressure; KFIX 2 puts -CONDUC dT/dn into FN.
void SHP2D2(double R, double S, int KFIX, const double* V, Shp2dPoint& PT, const double* X,
            const double* Y, int N, double AMI, double PENALT, int IAX, double CONDUC, double DENS,
            int IUPW, int IEL, int IUNIT);

// x and y at a point from the shape functions; both 0 when N <= 0.
void PNTXY2D(const double* H, const double* X, const double* Y, int N, double& XP, double& YP);

}  // namespace zirf
