#include "solid/heart_kernels.h"

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {
namespace {

// K(k, l) += WT B(:, k) . W(:, l) over the free upper triangle, mirrored;
// rows of FIXED_M (the element kernels' 9 and 10) let the compiler unroll
// the dot products of every pair, 0 takes M as given.
template <int FIXED_M>
void products(double* K, const double* B, const double* W, const int32_t* LM, double WT, int M,
              int N) {
  if constexpr (FIXED_M > 0) M = FIXED_M;
  for (int k = 0; k < N; ++k) {
    if (LM[k] <= 0) continue;
    const double* bk = B + int64_t{M} * k;
    for (int l = k; l < N; ++l) {
      if (LM[l] <= 0) continue;
      const double* wl = W + int64_t{M} * l;
      double s = 0.0;
      for (int m = 0; m < M; ++m) s += bk[m] * wl[m];
      double& kl = K[k + int64_t{N} * l];
      kl += WT * s;
      K[l + int64_t{N} * k] = kl;
    }
  }
}

void add_products(double* K, const double* B, const double* W, const int32_t* LM, double WT, int M,
                  int N) {
  if (IDEBUG > 0) fline(console(), {" INTEGK"});
  if (M == 9) return products<9>(K, B, W, LM, WT, M, N);
  if (M == 10) return products<10>(K, B, W, LM, WT, M, N);
  products<0>(K, B, W, LM, WT, M, N);
}

}  // namespace

void INTEGKD(double* K, const double* B, const double* D, double* W, const int32_t* LM, double WT,
             int M, int N) {
  for (int i = 0; i < N; ++i)
    for (int m = 0; m < M; ++m) W[m + int64_t{M} * i] = D[m] * B[m + int64_t{M} * i];
  add_products(K, B, W, LM, WT, M, N);
}

void INTEGKV(double* K, const double* B, const double* BL, const double* D, const double* DDEV,
             double* W, const int32_t* LM, double WT, int M, int N) {
  for (int i = 0; i < N; ++i) {
    double* w = W + int64_t{M} * i;
    const double bl3 = BL[2 + 9 * int64_t{i}];
    for (int m = 0; m < 3; ++m) w[m] = DDEV[m + 6] * bl3;
    for (int m = 3; m < M; ++m) w[m] = D[m] * B[m + int64_t{M} * i];
  }
  add_products(K, B, W, LM, WT, M, N);
}

}  // namespace zirf
