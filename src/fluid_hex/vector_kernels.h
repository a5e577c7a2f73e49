#pragma once
// The inner loops of the eliminations and vector sets of the pressure modes,
// over pairs of values (every lane the arithmetic of single values).
#include <cstdint>

#include "common/double_pair.h"

namespace zirf {

// The sum of A[m] B[m] for m < N, taken by pairs.
inline double dot(const double* a, const double* b, int64_t n) {
  DoublePair s0{}, s1{};
  int64_t m = 0;
  for (; m + 3 < n; m += 4) {
    s0 += load_values<DoublePair>(a + m) * load_values<DoublePair>(b + m);
    s1 += load_values<DoublePair>(a + m + 2) * load_values<DoublePair>(b + m + 2);
  }
  s0 += s1;
  double r = s0[0] + s0[1];
  for (; m < n; ++m) r += a[m] * b[m];
  return r;
}

// Y[m] -= A X[m] for m < N, by pairs.
inline void subtract_multiple(double* y, double a, const double* x, int64_t n) {
  int64_t m = 0;
  for (; m + 1 < n; m += 2)
    store_values<DoublePair>(y + m,
                             load_values<DoublePair>(y + m) - a * load_values<DoublePair>(x + m));
  if (m < n) y[m] -= a * x[m];
}

}  // namespace zirf
