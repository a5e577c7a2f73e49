#include "elements/tet_shape_family.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/minv.h"
#include "common/records.h"

namespace zirf::tet_family {

void tet_jacobian(const double* P, const double* X, int N, double* J, double* JINV,
                  double& det) {
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) {
      double sum = 0.0;
      for (int i = 1; i <= N; ++i) sum += P[(k - 1) + 3 * (i - 1)] * tet_x(X, i, j);
      J[(k - 1) + 3 * (j - 1)] = sum;
    }
  for (int m = 0; m < 9; ++m) JINV[m] = J[m];
  int32_t l[3], mm[3];
  MINV(JINV, 3, det, l, mm);
}

void tet_derivatives(const double* JINV, const double* P, int N, double* PJ) {
  for (int i = 1; i <= N; ++i)
    for (int a = 1; a <= 3; ++a) {
      double sum = 0.0;
      for (int k = 1; k <= 3; ++k) sum += JINV[(a - 1) + 3 * (k - 1)] * P[(k - 1) + 3 * (i - 1)];
      tet_pj(PJ, a, i) = sum;
    }
}

void report_determinant(int IEL, TetDetReport& REP) {
  if (REP.last_iel == IEL) return;
  REP.last_iel = IEL;
  fline(console(), {"determinante less then zero for element", IEL});
}

double corner_det(const double* X) {
  double m[16];
  for (int i = 1; i <= 4; ++i) {
    m[4 * (i - 1)] = 1.0;
    for (int j = 1; j <= 3; ++j) m[4 * (i - 1) + j] = tet_x(X, i, j);
  }
  double det = 0.0;
  int32_t l[4], mm[4];
  MINV(m, 4, det, l, mm);
  return det;
}

namespace {

// The corner volume depends on the element alone, but the members that use it
// ask for it at every point: the corners of the last element asked for and
// their determinant are kept, compared bit for bit. The debug trace names
// every inversion, so with it on every point inverts again.
double element_corner_det(const double* X) {
  if (IDEBUG > 0) return corner_det(X);
  struct Last {
    double corners[12];
    double det = 0.0;
    bool known = false;
  };
  thread_local Last last;
  double corners[12];
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j) corners[3 * (i - 1) + (j - 1)] = tet_x(X, i, j);
  if (last.known && std::memcmp(corners, last.corners, sizeof corners) == 0) return last.det;
  last.det = corner_det(X);
  std::memcpy(last.corners, corners, sizeof corners);
  last.known = true;
  return last.det;
}

}  // namespace

bool finish_point(const double* P, const double* X, const double* V, int N, int IEL,
                  const DetRule& rule, TetPoint& PT, TetDetReport& REP) {
  double J[9], JINV[9], det = 0.0;
  tet_jacobian(P, X, N, J, JINV, det);
  const bool singular = det == 0.0;
  if (singular || std::fabs(det) < rule.threshold) {
    report_determinant(IEL, REP);
    if (singular || rule.skip_small) {
      // No usable inverse: a point weighted by DET = 0 adds nothing.
      PT.DET = 0.0;
      std::fill_n(PT.PJ, 3 * N, 0.0);
      PT.VX = PT.VY = PT.VZ = 0.0;
      std::fill_n(PT.G, 9, 0.0);
      return false;
    }
  }
  PT.DET = (rule.corner_volume ? element_corner_det(X) : det) * rule.sixth;
  tet_derivatives(JINV, P, N, PT.PJ);
  PT.VX = DOTPR(PT.H, V, N);
  PT.VY = DOTPR(PT.H, V + N, N);
  PT.VZ = DOTPR(PT.H, V + 2 * N, N);
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      double sum = 0.0;
      for (int i = 1; i <= N; ++i) sum += tet_pj(PT.PJ, b, i) * V[(a - 1) * N + (i - 1)];
      PT.G[3 * (a - 1) + (b - 1)] = sum;
    }
  return true;
}

}  // namespace zirf::tet_family
