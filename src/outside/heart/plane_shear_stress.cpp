/*
 * Forms the strain row of one shear component on four plane nodes, sums its product with the nodal
 * unknowns and passes that shear to the loading law for stress and slope.
 */
#include "outside/heart/plane_shear_stress.h"

#include "heart/shear_stress.h"

namespace zirf {

void HOLZSTRESS2DSHP(const HeartTables& T, const double* GX, const double* GY, const double* U,
                     const double* M2, double* B, double& STRESS, double& SLOPE, int ILST,
                     int LEVEL, int IPAIR, int ISH) {
  check_shear_points(ILST);
  const int i = IPAIR == 1 ? 1 : 2, j = IPAIR == 1 ? 2 : 1;
  auto m = [M2](int r, int c) { return M2[(r - 1) + 2 * (c - 1)]; };
  double ESH = 0.0;
  for (int n = 0; n < 4; ++n) {
    // Derivative of shape function n along direction j; pair (1, 2) thus takes component 1
    // differentiated along direction 2.
    const double gj = GX[n] * m(j, 1) + GY[n] * m(j, 2);
    for (int a = 1; a <= 2; ++a) {
      B[2 * n + a - 1] = gj * m(i, a);
      ESH += B[2 * n + a - 1] * U[2 * n + a - 1];
    }
  }
  loading_shear_stress(T, LEVEL, ISH, ESH, STRESS, SLOPE);
}

}  // namespace zirf
