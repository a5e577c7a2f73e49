#include "outside/elements/hex_helpers.h"

#include <cmath>
#include <cstdint>

#include "common/array_utils.h"
#include "common/minv.h"
#include "common/records.h"
#include "elements/hex_shape.h"

namespace zirf {

double DIST3(const double* A, const double* B) {
  const double d[3] = {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

void UNITVEC3(const double* A, const double* B, double* U) {
  const double length = DIST3(A, B);
  for (int k = 0; k < 3; ++k) U[k] = (A[k] - B[k]) / length;
}

void PNTXYZ(const double* X, const double* H, double* P) {
  for (int k = 0; k < 3; ++k) P[k] = DOTPR(H, X + k * 21, VISC2D.N);
}

double UPWCRIT(double x) {
  if (x > 1.0) return 1.0 - 1.0 / x;
  if (x < -1.0) return -1.0 - 1.0 / x;
  return 0.0;
}

void UPWOPT8(const double* X, const double* VN, double* W, double* PJ, int N, double AMI) {
  // Global derivatives at the centre, where dH_i/d(r,s,t)_k = corner sign / 8.
  double J[9];
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (int i = 0; i < 8; ++i) sum += HEX_CORNER[k][i] / 8.0 * X[j * 21 + i];
      J[j * 3 + k] = sum;
    }
  double det;
  int32_t L[3], M[3];
  MINV(J, 3, det, L, M);
  for (int i = 0; i < 8; ++i)
    for (int a = 0; a < 3; ++a) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += J[k * 3 + a] * HEX_CORNER[k][i] / 8.0;
      PJ[3 * i + a] = sum;
    }

  double v[3];
  for (int c = 0; c < 3; ++c) {
    double sum = 0.0;
    for (int i = 0; i < 8; ++i) sum += VN[c * N + i];
    v[c] = sum / 8.0;
  }
  const double speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (speed < 1.0E-8) return;

  // Per direction the cell number a = v h / (2 AMI) with h the coordinate
  // difference of nodes 1 and 8, and the optimal function coth(a) - 1/a
  // (a/3 near 0, where the closed form loses its digits).
  double sum = 0.0;
  for (int d = 0; d < 3; ++d) {
    const double h = X[d * 21] - X[d * 21 + 7];
    const double a = v[d] * h / (2.0 * AMI);
    const double optimal = std::fabs(a) < 1.0E-4 ? a / 3.0 : 1.0 / std::tanh(a) - 1.0 / a;
    sum += optimal * v[d] * h / speed;
  }
  for (int i = 0; i < 8; ++i) {
    const double along = v[0] * PJ[3 * i] + v[1] * PJ[3 * i + 1] + v[2] * PJ[3 * i + 2];
    W[i] += along * (0.5 * sum) / speed;
  }
}

}  // namespace zirf
