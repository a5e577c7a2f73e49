#include "solvers/skyline_dots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zirf {
namespace {

// Segments of small integers, so that every sum is exact whatever its order,
// with NaN on both sides: an item outside a segment that reached a sum would
// make it NaN, and one counted twice would change it.
struct Segments {
  static constexpr int kPad = 8;
  std::vector<std::vector<double>> store;
  Segments(int count, int len) {
    for (int s = 0; s < count; ++s) {
      std::vector<double> v(len + 2 * kPad, std::numeric_limits<double>::quiet_NaN());
      for (int t = 0; t < len; ++t) v[kPad + t] = ((s + 1) * (t + 3)) % 7 - 3;
      store.push_back(v);
    }
  }
  const double* operator[](int s) const { return store[s].data() + kPad; }
};

double exact_dot(const double* x, const double* y, int len) {
  double s = 0.0;
  for (int t = 0; t < len; ++t) s += x[t] * y[t];
  return s;
}

TEST(SkylineDots, EveryLengthSumsEachItemOnce) {
  for (int len = 0; len <= 41; ++len) {
    const Segments x(kDotRows, len), y(kDotColumns, len);
    EXPECT_EQ(skyline_dot(x[0], y[1], len), exact_dot(x[0], y[1], len)) << "length " << len;
    for (int nx = 1; nx <= kDotRows; ++nx) {
      const double* xs[kDotRows];
      const double* ys[kDotColumns];
      for (int i = 0; i < kDotRows; ++i) xs[i] = x[i];
      for (int j = 0; j < kDotColumns; ++j) ys[j] = y[j];
      double out[kDotRows * kDotColumns];
      skyline_dot_block(xs, nx, ys, len, out);
      for (int i = 0; i < nx; ++i)
        for (int j = 0; j < kDotColumns; ++j)
          EXPECT_EQ(out[i * kDotColumns + j], exact_dot(x[i], y[j], len))
              << "length " << len << ", " << nx << " rows, product " << i << "," << j;
    }
  }
}

// Inexact sums: the block's products are those of skyline_dot bit for bit,
// and within rounding of the sum in order.
TEST(SkylineDots, BlockSumsAreTheSingleSums) {
  for (int len : {3, 4, 5, 17, 64, 333}) {
    std::vector<std::vector<double>> x(kDotRows), y(kDotColumns);
    for (int i = 0; i < kDotRows; ++i)
      for (int t = 0; t < len; ++t) x[i].push_back(std::sin(1.0 + i + 0.37 * t));
    for (int j = 0; j < kDotColumns; ++j)
      for (int t = 0; t < len; ++t) y[j].push_back(std::cos(2.0 + j * 0.11 * t) / (1 + t));
    const double* xs[kDotRows];
    const double* ys[kDotColumns];
    for (int i = 0; i < kDotRows; ++i) xs[i] = x[i].data();
    for (int j = 0; j < kDotColumns; ++j) ys[j] = y[j].data();
    double out[kDotRows * kDotColumns];
    skyline_dot_block(xs, kDotRows, ys, len, out);
    for (int i = 0; i < kDotRows; ++i)
      for (int j = 0; j < kDotColumns; ++j) {
        const double single = skyline_dot(xs[i], ys[j], len);
        EXPECT_EQ(out[i * kDotColumns + j], single) << "length " << len;
        EXPECT_NEAR(single, exact_dot(xs[i], ys[j], len), 1e-14 * len) << "length " << len;
      }
  }
}

}  // namespace
}  // namespace zirf
