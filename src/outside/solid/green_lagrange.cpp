/*
 * Computes the strain of a solid element at one point, either as a plain product with the linear
 * matrix or in the nonlinear form. The nonlinear path first sums the displacement gradient over
 * the nodes, then uses it both to rewrite B and to form the strain. B must hold the linear matrix
 * on entry, so it has to be rebuilt before another nonlinear call.
 */
#include "outside/solid/green_lagrange.h"

#include <algorithm>

#include "common/records.h"

namespace zirf {

DispGrad DISPGRAD;

namespace {
[[maybe_unused]] const bool kReset = register_reset([] { DISPGRAD = {}; });
}  // namespace

void NLSTRAIN(double* B, const int32_t* NELT, const int32_t* FLAGS, const double* U, double* E,
              int /*UNUSED*/, int LROW, int N, int IEL, int ISW) {
  std::fill(E, E + 6, 0.0);
  auto b = [B](int row, int col) -> double& { return B[(row - 1) + 6 * int64_t{col - 1}]; };
  if (ISW == kLinearStrain) {
    // This mode looks at neither NELT nor FLAGS and leaves DISPGRAD as it was.
    for (int k = 1; k <= 6; ++k)
      for (int i = 1; i <= 3 * N; ++i) E[k - 1] += b(k, i) * U[i - 1];
    return;
  }
  double* g = DISPGRAD.G;
  std::fill(g, g + 9, 0.0);
  if (N <= 0) return;
  const int32_t* row = NELT + int64_t{LROW} * (IEL - 1);
  auto takes_part = [row](int j) { return row[j - 1] != 0; };

  for (int j = 1; j <= N; ++j) {
    if (!takes_part(j)) continue;
    // The first column of a node holds its shape function derivatives by x, y and z in rows 1, 4
    // and 6.
    const double d[3] = {b(1, 3 * j - 2), b(4, 3 * j - 2), b(6, 3 * j - 2)};
    for (int k = 1; k <= 3; ++k) {
      if (FLAGS[3 * (j - 1) + (k - 1)] == 0) continue;
      for (int c = 0; c < 3; ++c) g[3 * (k - 1) + c] += U[3 * (j - 1) + (k - 1)] * d[c];
    }
  }
  const double uxx = g[0], uxy = g[1], uxz = g[2];
  const double uyx = g[3], uyy = g[4], uyz = g[5];
  const double uzx = g[6], uzy = g[7], uzz = g[8];

  for (int j = 1; j <= N; ++j) {
    if (!takes_part(j)) continue;
    // Read before the columns of this node are overwritten below.
    const double gx = b(1, 3 * j - 2), gy = b(4, 3 * j - 2), gz = b(6, 3 * j - 2);
    // With a zero gradient these columns reduce to the linear ones.
    const double col[3][6] = {{(1 + uxx) * gx, uxy * gy, uxz * gz, uxy * gx + (1 + uxx) * gy,
                               uxz * gy + uxy * gz, uxz * gx + (1 + uxx) * gz},
                              {uyx * gx, (1 + uyy) * gy, uyz * gz, (1 + uyy) * gx + uyx * gy,
                               uyz * gy + (1 + uyy) * gz, uyz * gx + uyx * gz},
                              {uzx * gx, uzy * gy, (1 + uzz) * gz, uzy * gx + uzx * gy,
                               (1 + uzz) * gy + uzy * gz, (1 + uzz) * gx + uzx * gz}};
    for (int c = 0; c < 3; ++c)
      for (int r = 1; r <= 6; ++r) b(r, 3 * j - 2 + c) = col[c][r - 1];
  }
  // A pure stretch uxx = 0.1 gives 0.1 + 0.01 / 2 = 0.105.
  E[0] = uxx + (uxx * uxx + uyx * uyx + uzx * uzx) / 2;
  E[1] = uyy + (uxy * uxy + uyy * uyy + uzy * uzy) / 2;
  E[2] = uzz + (uxz * uxz + uyz * uyz + uzz * uzz) / 2;
  E[3] = uxy + uyx + uxx * uxy + uyx * uyy + uzx * uzy;
  E[4] = uyz + uzy + uxy * uxz + uyy * uyz + uzy * uzz;
  E[5] = uxz + uzx + uxx * uxz + uyx * uyz + uzx * uzz;
}

}  // namespace zirf
