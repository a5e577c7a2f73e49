#include "elements/tet_shape_family.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/minv.h"
#include "common/records.h"
#include "elements/element_inversion.h"

namespace zirf::tet_family {

// The sums below run over the functions in order from 0.0, each as a loop
// over i of its own would; they are formed side by side, in named locals the
// compiler keeps in registers, so that every function's values are read once.
void tet_jacobian(const double* P, const double* X, int N, double* J, double* JINV, double& det) {
  // s<k><j> = sum_i P(k, i) X(i, j)
  double s11 = 0.0, s21 = 0.0, s31 = 0.0, s12 = 0.0, s22 = 0.0, s32 = 0.0, s13 = 0.0, s23 = 0.0,
         s33 = 0.0;
  for (int i = 1; i <= N; ++i) {
    const double* p = P + 3 * (i - 1);
    const double x = tet_x(X, i, 1), y = tet_x(X, i, 2), z = tet_x(X, i, 3);
    s11 += p[0] * x;
    s21 += p[1] * x;
    s31 += p[2] * x;
    s12 += p[0] * y;
    s22 += p[1] * y;
    s32 += p[2] * y;
    s13 += p[0] * z;
    s23 += p[1] * z;
    s33 += p[2] * z;
  }
  const double s[9] = {s11, s21, s31, s12, s22, s32, s13, s23, s33};
  for (int m = 0; m < 9; ++m) J[m] = JINV[m] = s[m];
  int32_t l[3], mm[3];
  MINV(JINV, 3, det, l, mm);
}

void tet_derivatives(const double* JINV, const double* P, int N, double* PJ) {
  // inv<a><k> = JINV(a, k)
  const double inv11 = JINV[0], inv21 = JINV[1], inv31 = JINV[2], inv12 = JINV[3], inv22 = JINV[4],
               inv32 = JINV[5], inv13 = JINV[6], inv23 = JINV[7], inv33 = JINV[8];
  for (int i = 0; i < N; ++i) {
    const double p1 = P[3 * i], p2 = P[3 * i + 1], p3 = P[3 * i + 2];
    // Each sum from 0.0, as a loop over k would form it.
    PJ[3 * i] = 0.0 + inv11 * p1 + inv12 * p2 + inv13 * p3;
    PJ[3 * i + 1] = 0.0 + inv21 * p1 + inv22 * p2 + inv23 * p3;
    PJ[3 * i + 2] = 0.0 + inv31 * p1 + inv32 * p2 + inv33 * p3;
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
  // A moving mesh that turns the corners over: the step driver stops the run.
  if (const int sign = watched_tetrahedron_orientation(); sign != 0)
    if (!(element_corner_det(X) * sign > 0.0)) note_inverted_element(IEL, det);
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
  // G(a, b) = sum_i PJ(b, i) V((a - 1) N + i), side by side as the Jacobian.
  double g11 = 0.0, g12 = 0.0, g13 = 0.0, g21 = 0.0, g22 = 0.0, g23 = 0.0, g31 = 0.0, g32 = 0.0,
         g33 = 0.0;
  for (int i = 0; i < N; ++i) {
    const double dx = PT.PJ[3 * i], dy = PT.PJ[3 * i + 1], dz = PT.PJ[3 * i + 2];
    const double u = V[i], v = V[N + i], w = V[2 * N + i];
    g11 += dx * u;
    g12 += dy * u;
    g13 += dz * u;
    g21 += dx * v;
    g22 += dy * v;
    g23 += dz * v;
    g31 += dx * w;
    g32 += dy * w;
    g33 += dz * w;
  }
  const double g[9] = {g11, g12, g13, g21, g22, g23, g31, g32, g33};
  std::copy(g, g + 9, PT.G);
  return true;
}

}  // namespace zirf::tet_family
