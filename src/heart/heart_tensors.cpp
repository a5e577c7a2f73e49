/*
 * Fills small matrices stored by columns, so entry (row, col) lies at row + 3 col or row + 6 col,
 * counted from 0.
 */
#include "heart/heart_tensors.h"

namespace zirf {

void PACK33(double* M, double a, double b, double c, double d, double e, double f, double g,
            double h, double k) {
  M[0] = a, M[3] = b, M[6] = c;
  M[1] = d, M[4] = e, M[7] = f;
  M[2] = g, M[5] = h, M[8] = k;
}

void STRUCTEN(double* TM, const double* F, const double* S, const double* N) {
  const double* p[6] = {F, S, N, F, S, F};
  const double* q[6] = {F, S, N, S, N, N};
  for (int r = 0; r < 6; ++r) {
    const double* u = p[r];
    const double* v = q[r];
    // Engineering shears are twice the tensor shears, hence the factor 2 in the last three rows.
    // In their shear columns it cancels against the halved input shears: with F along x and S
    // along y, the xy shear passes with coefficient 1.
    const double c = r < 3 ? 1.0 : 2.0;
    auto at = [&](int col) -> double& { return TM[r + 6 * col]; };
    at(0) = c * u[0] * v[0];
    at(1) = c * u[1] * v[1];
    at(2) = c * u[2] * v[2];
    if (r < 3) {
      at(3) = u[0] * u[1];
      at(4) = u[1] * u[2];
      at(5) = u[0] * u[2];
    } else {
      at(3) = u[1] * v[0] + u[0] * v[1];
      at(4) = u[2] * v[1] + u[1] * v[2];
      at(5) = u[2] * v[0] + u[0] * v[2];
    }
  }
}

}  // namespace zirf
