/*
 * Recovers one pressure per fluid element from the nodal velocities. Each row's coordinates and
 * velocities are gathered into local arrays, which the shape routine for that node count turns
 * into velocity gradients at the centre. Their trace, scaled by -PENALT, becomes the element's
 * first table value.
 */
#include "fluid_hex/penalty_pressure.h"

#include "common/array_utils.h"
#include "common/node_rows.h"
#include "elements/fluid_material.h"
#include "elements/hex_shape.h"
#include "elements/tet_shape_linear.h"
#include "elements/tet_shape_quadratic.h"

namespace zirf {

namespace {

constexpr int kMaxRowNodes = 21;

// Velocity divergence at the centre of element J; false for a degenerate one.
bool centre_divergence(int NDIM, int J, const double* X, const double* V, const int32_t* NEL,
                       double AMI, int IIZLAZ, double& div) {
  if (NDIM == 8) {
    HexPoint PT;
    HEXSHPUP(0.0, 0.0, 0.0, X, 0, V, J, AMI, NDIM, IIZLAZ, 0, NEL, PT);
    // Written as a negated >= so that a NaN determinant is rejected too.
    if (!(PT.DET >= 1.0e-15)) return false;
    div = PT.DV[0] + PT.DV[4] + PT.DV[8];
    return true;
  }
  TetPoint P;
  TetDetReport REP;
  // The centroid: the fourth volume coordinate is 1 - 3 * 0.25 = 0.25 as well.
  const double c = 0.25;
  const bool ok = (NDIM == 4) ? SHPTET4(c, c, c, X, V, J, NDIM, 4, P, REP)
                              : SHPTET10(c, c, c, X, V, J, NDIM, P, REP);
  if (!ok) return false;
  div = P.G[0] + P.G[4] + P.G[8];
  return true;
}

}  // namespace

void PENPRESEL(const double* GNODE, const int32_t* NEL, const double* CCORD, const int32_t*,
               double* PRESEL, int NET, int NDIM, int IDPRIT, double PENALT, int IIZLAZ,
               double AMI) {
  if (NDIM != 8 && NDIM != 4 && NDIM != 10) return;
  // The table is kept from step to step; each step's pass starts it afresh.
  CLEAR(PRESEL, NET * IDPRIT);
  double X[21 * 3];
  double V[4 * kMaxRowNodes + 8];
  for (int J = 1; J <= NET; ++J) {
    const int32_t* row = NEL + static_cast<int64_t>(J - 1) * (NDIM + 1);
    if (solid_row(row[NDIM])) continue;
    CLEAR(X, 21 * 3);
    CLEAR(V, 4 * kMaxRowNodes + 8);
    for (int i = 1; i <= NDIM; ++i) {
      const int n = row[i - 1];
      for (int c = 1; c <= 3; ++c) {
        X[(c - 1) * 21 + (i - 1)] = XYZ(CCORD, c, n);
        // Components lie NDIM apart here but 21 apart in X: with 8 nodes, node 1's second
        // component is V[8] and X[21].
        V[(c - 1) * NDIM + (i - 1)] = CURVAL(GNODE, c, n);
      }
    }
    double div = 0.0;
    if (!centre_divergence(NDIM, J, X, V, NEL, AMI, IIZLAZ, div)) continue;
    // The cleared entry makes this an assignment; converging flow (div below 0) gives positive
    // pressure.
    PRESEL[static_cast<int64_t>(J - 1) * IDPRIT] -= PENALT * div;
  }
}

}  // namespace zirf
