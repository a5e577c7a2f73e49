#include "elements/tet_shape_linear.h"

#include <algorithm>

#include "common/channels.h"
#include "elements/matrix_products.h"
#include "elements/tet_kinematics.h"

namespace zirf {

using tet_family::DetRule;
using tet_family::finish_point;
using tet_family::tet_p;

namespace tet_family {

void linear_a_functions(double R, double S, double T, int N, int NP, double* H, double* P,
                        double* HP) {
  std::fill_n(H, N + 1, 0.0);
  std::fill_n(P, 3 * (N + 1), 0.0);
  H[0] = 1.0 - R - S - T;
  H[1] = R;
  H[2] = S;
  H[3] = T;
  for (int k = 1; k <= 3; ++k) {
    tet_p(P, k, 1) = -1.0;
    tet_p(P, k, k + 1) = 1.0;
  }
  // HP(1) is 1 for a constant pressure (NP = 1), else the first linear function.
  HP[0] = NP == 1 ? 1.0 : H[0];
  HP[1] = R;
  HP[2] = S;
  HP[3] = T;
}

}  // namespace tet_family

namespace {

// The nine non-zero entries of the 6 x 3 strain-displacement block of one node
// with derivatives d = (dx, dy, dz); rows xx, yy, zz, xy, yz, zx.
void strain_block(const double* d, double* block) {
  auto b = [block](int row, int col) -> double& { return block[(row - 1) + 6 * (col - 1)]; };
  b(1, 1) = d[0];
  b(4, 1) = d[1];
  b(6, 1) = d[2];
  b(2, 2) = d[1];
  b(4, 2) = d[0];
  b(5, 2) = d[2];
  b(3, 3) = d[2];
  b(5, 3) = d[1];
  b(6, 3) = d[0];
}

}  // namespace

bool SHPTET4(double R, double S, double T, const double* X, const double* V, int IEL, int N, int NP,
             TetPoint& PT, TetDetReport& REP) {
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::linear_a_functions(R, S, T, N, NP, PT.H, P, PT.HP);
  std::copy_n(PT.H, 4, PT.HL);
  constexpr DetRule rule{0.0, true, false, kSixthSingle};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

bool SHPTET4S(double R, double S, double T, const double* X, const double* X0, int IEL, int N,
              int NP, TetPoint& PT, double* BC, TetDetReport& REP) {
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::linear_a_functions(R, S, T, N, NP, PT.H, P, PT.HP);

  // The reference coordinates come with leading dimension 8.
  double X0R[21 * 3] = {};
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= 3; ++j) tet_x(X0R, i, j) = X0[(i - 1) + 8 * (j - 1)];
  double J[9], JINV[9], J0[9], J0INV[9], det = 0.0, det0 = 0.0;
  tet_family::tet_jacobian(P, X, N, J, JINV, det);
  tet_family::tet_jacobian(P, X0R, N, J0, J0INV, det0);
  if (det == 0.0 || det0 == 0.0) {
    tet_family::report_determinant(IEL, REP);
    PT.DET = 0.0;
    std::fill_n(PT.PJ, 3 * N, 0.0);
    std::fill_n(ELKIN.FF, 9, 0.0);
    ELKIN.FF[0] = ELKIN.FF[4] = ELKIN.FF[8] = 1.0;
    std::fill_n(SOLKIN.DHDX0, 3 * N, 0.0);
    return false;
  }

  // FF(a, i) = dx_i/dX_a; the dimensions are fixed, so the product cannot
  // fail and its message channel (the listing) is never written.
  MULTIPABC(J0INV, J, ELKIN.FF, 3, 3, 3, 3, kListingChannel);

  tet_family::tet_derivatives(J0INV, P, N, SOLKIN.DHDX0);
  tet_family::tet_derivatives(JINV, P, N, PT.PJ);
  for (int i = 1; i <= N; ++i) {
    strain_block(SOLKIN.DHDX0 + 3 * (i - 1), SOLKIN.B0 + 18 * (i - 1));
    strain_block(PT.PJ + 3 * (i - 1), BC + 18 * (i - 1));
  }
  PT.DET = det * kSixthSingle;
  return true;
}

}  // namespace zirf
