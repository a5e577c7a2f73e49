/*
 * Sums the volume and the pressure integral over the rows whose last word is 1. The node count
 * picks one of two element helpers, and each returns a volume made non-negative with the pressure
 * integral that belongs to it, so contributions can be added whatever the corner order.
 */
#include "elements/fluid_volume.h"

#include <cmath>

#include "common/node_rows.h"
#include "elements/hex_shape.h"

namespace zirf {

namespace {

double pressure(const double* GNODE, int node) { return CURVAL(GNODE, 4, node); }

// The two-point rule in each direction integrates the trilinear Jacobian
// times a trilinear pressure exactly; its points are taken exact here, as a
// post-processor would, not as the element loops' single-precision table.
FluidVolume hexahedron(const int32_t* row, bool centre_pressure, const double* CCORD,
                       const double* GNODE) {
  const double g = 1.0 / std::sqrt(3.0);
  FluidVolume v;
  for (int a = -1; a <= 1; a += 2)
    for (int b = -1; b <= 1; b += 2)
      for (int c = -1; c <= 1; c += 2) {
        const double x[3] = {a * g, b * g, c * g};
        double H[21];
        HexLocalDerivatives D;
        hex_corner_functions(x, H, D);
        double J[3][3] = {};
        double p = 0.0;
        for (int k = 0; k < 8; ++k) {
          for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) J[i][j] += D[i][k] * XYZ(CCORD, j + 1, row[k]);
          p += H[k] * pressure(GNODE, row[k]);
        }
        // The ninth node's pressure replaces the interpolated one at every point, so PVOL becomes
        // that pressure times the volume.
        if (centre_pressure) p = pressure(GNODE, row[8]);
        const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                           J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
        // Both weights of the two-point rule are 1, so det is added as it stands: a cube of edge 2
        // has det 1 in size at each of 8 points, volume 8.
        v.VOL += det;
        v.PVOL += det * p;
      }
  // An element numbered the other way round has the opposite sign throughout.
  if (v.VOL < 0.0) v = {-v.VOL, -v.PVOL};
  return v;
}

FluidVolume tetrahedron(const int32_t* row, const double* CCORD, const double* GNODE) {
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) e[k][c] = XYZ(CCORD, c + 1, row[k + 1]) - XYZ(CCORD, c + 1, row[0]);
  // The triple product of the edges from the first node is six times the signed volume; unit edges
  // along the axes give 1/6.
  const double vol = std::fabs(e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                               e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                               e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0])) /
                     6.0;
  double p = 0.0;
  // The mean of the corner values times the volume integrates a linear pressure exactly.
  for (int k = 0; k < 4; ++k) p += 0.25 * pressure(GNODE, row[k]);
  return {vol, vol * p};
}

}  // namespace

FluidVolume fluid_volume(const int32_t* NEL, int NDIM, int NET, const double* CCORD,
                         const double* GNODE) {
  FluidVolume total;
  for (int e = 1; e <= NET; ++e) {
    // Elements count from 1; the offset is widened to 64 bits before the multiplication so that
    // large meshes do not overflow.
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    if (row[NDIM] != 1) continue;
    FluidVolume v;
    if (NDIM == 4 || NDIM == 5) v = tetrahedron(row, CCORD, GNODE);
    else if (NDIM == 8 || NDIM == 9) v = hexahedron(row, NDIM == 9, CCORD, GNODE);
    total.VOL += v.VOL;
    total.PVOL += v.PVOL;
  }
  return total;
}

}  // namespace zirf
