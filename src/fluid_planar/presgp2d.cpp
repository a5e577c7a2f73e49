#include "fluid_planar/presgp2d.h"

#include "fluid_planar/planar_element.h"

namespace zirf {

void PRESGP2D(const double* GNODE, const int32_t* NEL, const double* CCORD, double* P, int INDAX,
              int NDIM, int IDPRIT, double PENALT, int NET, double AMI, int IIZLAZ, double GUSM,
              double AKT) {
  PlanarElement E;
  Shp2dPoint PT;
  const int order = NDIM == 4 ? 1 : 2;
  for (int iel = 1; iel <= NET; ++iel) {
    // Equation numbers are not needed: an empty ID row set serves the gather.
    gather_planar(E, NEL, iel, NDIM, nullptr, CCORD, GNODE, nullptr, 0);
    double* column = P + static_cast<int64_t>(iel - 1) * IDPRIT;
    int k = 0;
    for_each_quad_point(order, [&](double r, double s, double) {
      // The edge request makes SHP2D return the point pressure.
      SHP2D(r, s, 1, E.V, PT, E.X, E.Y, NDIM, AMI, PENALT, INDAX, AKT, GUSM, kPlanarUpwind, iel,
            IIZLAZ);
      column[k++] = PT.P;
    });
  }
}

}  // namespace zirf
