/*
 * Evaluates single points of a tetrahedral wall face: one routine yields the normal derivative of
 * the tangential velocity, the other the pressure load. Both write their results into the caller's
 * arrays.
 */
#include "outside/elements/wall_face_points.h"

#include <algorithm>

#include "elements/tet_face.h"
#include "elements/wall_face_shear.h"

namespace zirf {

bool WALLPTTET(double R, double S, double T, const double* X, double* H, const double* V, int N,
               double& DET, double* G, const int32_t* IFACE, double* PJ, double* HP, int NP,
               const double* CORD, int IEL, TetDetReport& REP) {
  const double det = wall_linear_point(R, S, T, X, N, NP, H, HP, PJ);
  // An exact zero is the signal for a singular Jacobian; the outputs are zeroed so that a caller
  // adding them regardless adds nothing.
  if (det == 0.0) {
    tet_family::report_determinant(IEL, REP);
    DET = 0.0;
    std::fill_n(PJ, 3 * N, 0.0);
    std::fill_n(G, 3, 0.0);
    return false;
  }
  DET = det * kSixthSingle;
  double n[3];
  tet_face_normal(IFACE[0], IFACE[1], IFACE[2], CORD, n);
  wall_normal_derivative(n, PJ, V, N, G);
  return true;
}

void FACEPRES(double R, double S, const int32_t* NODES, double* H, const double* GNODE, double& TX,
              double& TY, double& TZ) {
  H[0] = 1.0 - R - S;
  H[1] = R;
  H[2] = S;
  // For node 3 the pressure is read at 22 * 2 + 7 = 51.
  double p = 0.0;
  // Current level of DOF kind 4 (pressure) in the 22-real node record.
  for (int k = 0; k < 3; ++k) p += H[k] * GNODE[22 * static_cast<int64_t>(NODES[k] - 1) + 7];
  TX = 0.0;
  TY = 0.0;
  TZ = -p;
}

}  // namespace zirf
