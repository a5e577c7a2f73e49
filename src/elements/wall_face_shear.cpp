#include "elements/wall_face_shear.h"

#include <algorithm>

#include "elements/hex_face.h"
#include "elements/tet_face.h"
#include "elements/wall_face_counts.h"

namespace zirf {

double wall_linear_point(double R, double S, double T, const double* X, int N, int NP, double* H,
                         double* HP, double* PJ) {
  double P[3 * (kTetMaxFunctions + 1)], J[9], JINV[9], det = 0.0;
  tet_family::linear_a_functions(R, S, T, N, NP, H, P, HP);
  tet_family::tet_jacobian(P, X, N, J, JINV, det);
  if (det != 0.0) tet_family::tet_derivatives(JINV, P, N, PJ);
  return det;
}

void wall_normal_derivative(const double* n, const double* PJ, const double* V, int N, double* g) {
  double VT[3 * kTetMaxFunctions];
  TANGPROJ(n, V, VT, N);
  for (int c = 0; c < 3; ++c) {
    g[c] = 0.0;
    for (int d = 1; d <= 3; ++d) {
      double sum = 0.0;
      for (int j = 1; j <= N; ++j) sum += tet_pj(PJ, d, j) * VT[3 * (j - 1) + c];
      g[c] += n[d - 1] * sum;
    }
  }
}

void WALLSHRTET(const int32_t* NEL, int N, const int32_t* CODES, const double* X, double* PJ,
                double* H, double* HP, const double* V, double AMI, double* VNOD3,
                const int32_t* WCOUNT, int IEL, const double* CORD, TetDetReport& REP) {
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  bool wall[4];
  for (int k = 0; k < 4; ++k) wall[k] = row[k] > 0 && tet_wall_node(CODES, row[k]);
  auto is_wall_face = [&](int f) {
    return wall[FN[f][0] - 1] && wall[FN[f][1] - 1] && wall[FN[f][2] - 1];
  };
  bool any = false;
  for (int f = 0; f < 4; ++f) any = any || is_wall_face(f);
  if (!any) return;

  for (int f = 0; f < 4; ++f) {
    if (!is_wall_face(f)) continue;
    const int a = row[FN[f][0] - 1], b = row[FN[f][1] - 1], c = row[FN[f][2] - 1];
    double n[3];
    tet_face_normal(a, b, c, CORD, n);
    // FN order gives inward normals on faces 1 and 3 and outward ones on 2 and
    // 4; turn every normal away from the opposite corner so that all faces
    // add their shear with the same sign.
    const int opposite = row[FN_OPPOSITE[f] - 1];
    double side = 0.0;
    for (int d = 0; d < 3; ++d)
      side += n[d] * (CORD[3 * (opposite - 1) + d] - CORD[3 * (a - 1) + d]);
    if (side > 0.0)
      for (double& nd : n) nd = -nd;
    for (int K = 1; K <= 3; ++K) {
      double R = 0.0, S = 0.0, T = 0.0, W = 0.0;
      TETFPT(R, S, T, W, K, f + 1);
      // det J of the linear element is the same at every point, so a singular
      // one is met at the first point, before anything was added.
      if (wall_linear_point(R, S, T, X, N, 4, H, HP, PJ) == 0.0) {
        tet_family::report_determinant(IEL, REP);
        std::fill_n(PJ, 3 * N, 0.0);
        return;
      }
      double g[3];
      wall_normal_derivative(n, PJ, V, N, g);
      const int node = row[FN[f][K - 1] - 1];
      for (int d = 0; d < 3; ++d) VNOD3[3 * (node - 1) + d] -= AMI * g[d] / WCOUNT[node - 1];
    }
  }
}

}  // namespace zirf
