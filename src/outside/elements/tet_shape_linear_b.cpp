/*
 * Sets up the shape functions and their local derivatives for the linear tetrahedron, then leaves
 * the Jacobian and global derivatives to finish_point.
 */
#include "outside/elements/tet_shape_linear_b.h"

#include <algorithm>

namespace zirf {

using tet_family::DetRule;
using tet_family::finish_point;
using tet_family::tet_p;

bool SHPTET4G(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              TetPoint& PT, TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  double* H = PT.H;
  // Functions beyond the fourth stay zero, so N = 10 works with corner terms alone.
  std::fill_n(H, N, 0.0);
  std::fill_n(P, 3 * N, 0.0);
  H[0] = R;
  H[1] = S;
  H[2] = T;
  H[3] = 1.0 - R - S - T;
  std::copy_n(H, 4, PT.HP);
  for (int k = 1; k <= 3; ++k) {
    tet_p(P, k, k) = 1.0;
    tet_p(P, k, 4) = -1.0;
  }
  constexpr DetRule rule{1.0e-15, true, false, kSixthDouble};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

}  // namespace zirf
