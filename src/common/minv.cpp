#include "common/minv.h"

#include <cmath>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

namespace {

// The elimination, with the order fixed at compile time when ORDER > 0 (the
// element routines invert 3 x 3 Jacobians and 4 x 4 corner matrices at every
// integration point, and fixed bounds let the compiler unroll the loops) or
// taken from N otherwise. Both perform the same operations in the same order,
// so they give the same bits. Every loop is unrolled up to four times, which
// unrolls the fixed orders completely.
#define ZIRF_UNROLL _Pragma("GCC unroll 4")
template <int ORDER>
void eliminate(double* A, int order, double& D, int32_t* L, int32_t* M) {
  const int N = ORDER > 0 ? ORDER : order;
  auto a = [&](int i, int j) -> double& { return A[(i - 1) + N * (j - 1)]; };
  D = 1.0;
  if (N < 1) return;
  ZIRF_UNROLL
  for (int k = 1; k <= N; ++k) {
    L[k - 1] = k;
    M[k - 1] = k;
    double biga = a(k, k);
    // Column-major search: the first entry of the largest magnitude wins.
    ZIRF_UNROLL
    for (int j = k; j <= N; ++j) ZIRF_UNROLL
    for (int i = k; i <= N; ++i)
      if (std::fabs(biga) < std::fabs(a(i, j))) {
        biga = a(i, j);
        L[k - 1] = i;
        M[k - 1] = j;
      }
    const int r = L[k - 1];
    if (r > k) ZIRF_UNROLL
    for (int c = 1; c <= N; ++c) {
      const double hold = -a(k, c);
      a(k, c) = a(r, c);
      a(r, c) = hold;
    }
    const int s = M[k - 1];
    if (s > k) ZIRF_UNROLL
    for (int c = 1; c <= N; ++c) {
      const double hold = -a(c, k);
      a(c, k) = a(c, s);
      a(c, s) = hold;
    }
    if (biga == 0.0) {
      D = 0.0;
      return;
    }
    ZIRF_UNROLL
    for (int i = 1; i <= N; ++i)
      if (i != k) a(i, k) = a(i, k) / (-biga);
    ZIRF_UNROLL
    for (int i = 1; i <= N; ++i) {
      if (i == k) continue;
      const double hold = a(i, k);
      ZIRF_UNROLL
      for (int j = 1; j <= N; ++j)
        if (j != k) a(i, j) = hold * a(k, j) + a(i, j);
    }
    ZIRF_UNROLL
    for (int j = 1; j <= N; ++j)
      if (j != k) a(k, j) = a(k, j) / biga;
    D = D * biga;
    a(k, k) = 1.0 / biga;
  }
  ZIRF_UNROLL
  for (int k = N - 1; k >= 1; --k) {
    const int r = L[k - 1];
    if (r > k) ZIRF_UNROLL
    for (int c = 1; c <= N; ++c) {
      const double hold = a(c, k);
      a(c, k) = -a(c, r);
      a(c, r) = hold;
    }
    const int s = M[k - 1];
    if (s > k) ZIRF_UNROLL
    for (int c = 1; c <= N; ++c) {
      const double hold = a(k, c);
      a(k, c) = -a(s, c);
      a(s, c) = hold;
    }
  }
}

#undef ZIRF_UNROLL

}  // namespace

void MINV(double* A, int N, double& D, int32_t* L, int32_t* M) {
  if (IDEBUG > 0) fline(console(), {" MINV"});
  switch (N) {
    case 3:
      eliminate<3>(A, N, D, L, M);
      break;
    case 4:
      eliminate<4>(A, N, D, L, M);
      break;
    default:
      eliminate<0>(A, N, D, L, M);
      break;
  }
}

void minv_any_order(double* A, int N, double& D, int32_t* L, int32_t* M) {
  eliminate<0>(A, N, D, L, M);
}

}  // namespace zirf
