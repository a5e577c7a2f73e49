/*
 * Interpolates the difference of two nodal fields with the weights H, one component block after
 * another. The blocks lie N values apart in both fields, and the outputs are overwritten, not
 * added to.
 */
#include "elements/relative_velocity.h"

namespace zirf {

namespace {
// sum H_i (A_i - B_i), i = 1..N
double interpolated_difference(const double* A, const double* B, int N, const double* H) {
  double sum = 0.0;
  for (int i = 0; i < N; ++i) sum += H[i] * (A[i] - B[i]);
  return sum;
}
}  // namespace

void RELVEL2D(const double* A, const double* B, double& OX, double& OY, int N, const double* H) {
  // A negative N would move the block pointers before the arrays; clamped to 0 they stay put, and
  // the empty sum gives 0.
  const int n = N > 0 ? N : 0;
  OX = interpolated_difference(A, B, N, H);
  OY = interpolated_difference(A + n, B + n, N, H);
}

void RELVEL3D(const double* A, const double* B, double& OX, double& OY, double& OZ, int N,
              const double* H) {
  const int n = N > 0 ? N : 0;
  OX = interpolated_difference(A, B, N, H);
  OY = interpolated_difference(A + n, B + n, N, H);
  OZ = interpolated_difference(A + 2 * n, B + 2 * n, N, H);
}

}  // namespace zirf
