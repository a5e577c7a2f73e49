/*
 * Gives two planar helpers built on shared routines: one forwards its arguments to shp2d_point
 * with the leading flag set to true, the other interpolates a position as two dot products.
 */
#include "outside/elements/quad_shape_forms.h"

#include "common/array_utils.h"

namespace zirf {

void SHP2D2(double R, double S, int KFIX, const double* V, Shp2dPoint& PT, const double* X,
            const double* Y, int N, double AMI, double PENALT, int IAX, double CONDUC, double DENS,
            int IUPW, int IEL, int IUNIT) {
  shp2d_point(true, R, S, KFIX, V, PT, X, Y, N, AMI, PENALT, IAX, CONDUC, DENS, IUPW, IEL, IUNIT);
}

void PNTXY2D(const double* H, const double* X, const double* Y, int N, double& XP, double& YP) {
  XP = DOTPR(H, X, N);
  YP = DOTPR(H, Y, N);
}

}  // namespace zirf
