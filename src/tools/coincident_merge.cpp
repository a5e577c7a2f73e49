/*
 * Numbers the distinct nodes of a point list in one forward pass and marks each duplicate with its
 * survivor's negative number.
 */
#include "tools/coincident_merge.h"

#include <cmath>

#include "common/near_points.h"

namespace zirf {

int merge_coincident_nodes(const double* XYZ, int N, double tolerance, int32_t* NEW) {
  const NearPoints near(XYZ, N, tolerance);
  auto within = [&](int a, int b) {
    const double *p = XYZ + 3 * size_t(a), *q = XYZ + 3 * size_t(b);
    return std::fabs(p[0] - q[0]) < tolerance && std::fabs(p[1] - q[1]) < tolerance &&
           std::fabs(p[2] - q[2]) < tolerance;
  };
  // Positive means unmarked: for points A, A, B the result is 1, -1, 2 and the count 2.
  for (int i = 0; i < N; ++i) NEW[i] = i + 1;
  int C = 0;
  for (int J = 0; J < N - 1; ++J) {
    if (NEW[J] <= 0) continue;  // a duplicate marks nothing
    NEW[J] = ++C;
    near.for_each_near(J, [&](int K) {
      if (K > J && within(J, K)) NEW[K] = -NEW[J];
    });
  }
  if (N >= 1 && NEW[N - 1] > 0) NEW[N - 1] = ++C;
  return C;
}

}  // namespace zirf
