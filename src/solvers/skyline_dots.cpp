#include "solvers/skyline_dots.h"

#include <cstdint>
#include <cstring>

namespace zirf {
namespace {

// Four doubles: one AVX register, or two SSE2 registers where the processor
// has no AVX. Either way each lane is the same IEEE operation, so the vector
// width changes the speed and never the result.
typedef double Vec4 __attribute__((vector_size(32)));
typedef int64_t Mask4 __attribute__((vector_size(32)));

// Processors with AVX2 run the clone built for it, the others the default
// one. Elsewhere, and under the address sanitizer (whose run-time starts
// after the clones are chosen), the one plain build.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIRF_NO_CLONES
#endif
#endif
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && !defined(ZIRF_NO_CLONES)
#define ZIRF_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZIRF_VECTOR_CLONES
#endif

// Inlined into each clone, so that the clone's instructions serve them too.
// Vectors go by reference: by value, a build without AVX would pass them in
// another way than one with it.
#define ZIRF_INLINE inline __attribute__((always_inline))

ZIRF_INLINE void load(Vec4& v, const double* p) { std::memcpy(&v, p, sizeof v); }

// Adds the last R lanes of P to ACC. The bits of the other lanes are
// cleared, so a lane holding an infinity or a NaN adds 0.0 as well.
ZIRF_INLINE void add_last_lanes(Vec4& acc, const Vec4& p, int r) {
  static const Mask4 kKeep[4] = {{0, 0, 0, 0}, {0, 0, 0, -1}, {0, 0, -1, -1}, {0, -1, -1, -1}};
  acc += reinterpret_cast<Vec4>(reinterpret_cast<Mask4>(p) & kKeep[r]);
}

ZIRF_INLINE double lane_sum(const Vec4& v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// OUT[i * C + j] = X[i] . Y[j] over LEN items. One accumulator per product;
// every item of Y loaded serves R products and every item of X serves C.
// The items past the last whole four are taken as the last lanes of the four
// that end at LEN (the lanes before them, already summed, are masked off).
template <int R, int C>
ZIRF_INLINE void dot_block(const double* const* X, const double* const* Y, int LEN, double* OUT) {
  Vec4 acc[R][C];
#pragma GCC unroll 8
  for (int i = 0; i < R; ++i)
#pragma GCC unroll 8
    for (int j = 0; j < C; ++j) acc[i][j] = Vec4{0.0, 0.0, 0.0, 0.0};
  int t = 0;
  Vec4 x[R], y;
  for (; t + 4 <= LEN; t += 4) {
#pragma GCC unroll 8
    for (int i = 0; i < R; ++i) load(x[i], X[i] + t);
#pragma GCC unroll 8
    for (int j = 0; j < C; ++j) {
      load(y, Y[j] + t);
#pragma GCC unroll 8
      for (int i = 0; i < R; ++i) acc[i][j] += x[i] * y;
    }
  }
  const int rest = LEN - t;
  if (rest > 0 && LEN >= 4) {
    const int s = LEN - 4;
#pragma GCC unroll 8
    for (int i = 0; i < R; ++i) load(x[i], X[i] + s);
#pragma GCC unroll 8
    for (int j = 0; j < C; ++j) {
      load(y, Y[j] + s);
#pragma GCC unroll 8
      for (int i = 0; i < R; ++i) add_last_lanes(acc[i][j], x[i] * y, rest);
    }
  }
#pragma GCC unroll 8
  for (int i = 0; i < R; ++i)
#pragma GCC unroll 8
    for (int j = 0; j < C; ++j) {
      double sum = lane_sum(acc[i][j]);
      // Fewer than four items in all: added one by one.
      if (LEN < 4)
        for (int u = 0; u < LEN; ++u) sum += X[i][u] * Y[j][u];
      OUT[i * C + j] = sum;
    }
}

}  // namespace

ZIRF_VECTOR_CLONES double skyline_dot(const double* X, const double* Y, int LEN) {
  double out = 0.0;
  dot_block<1, 1>(&X, &Y, LEN, &out);
  return out;
}

ZIRF_VECTOR_CLONES void skyline_dot_block(const double* const* X, int NX, const double* const* Y,
                                          int LEN, double* OUT) {
  if (NX >= 3) dot_block<3, kDotColumns>(X, Y, LEN, OUT);
  else if (NX == 2) dot_block<2, kDotColumns>(X, Y, LEN, OUT);
  else dot_block<1, kDotColumns>(X, Y, LEN, OUT);
}

}  // namespace zirf
