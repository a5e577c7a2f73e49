/*
 * Checks MINV, which replaces a square matrix by its inverse and returns the determinant and the
 * pivot positions. Random matrices are tested through an independent determinant and the product
 * with the inverse, small ones against values worked by hand, and orders 2 to 5 bit for bit
 * against minv_any_order. Matrices are stored by columns, entry (i, j) at a[i + n * j] counted
 * from 0; as MINV overwrites its argument, the random tests keep a copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "common/minv.h"

using namespace zirf;

namespace {

// Takes the matrix by value, since elimination destroys it. Only rows are exchanged, each exchange
// flipping the sign, and the determinant is the signed product of the pivots. A column without a
// nonzero pivot would divide by zero, so the matrix must be nonsingular.
double det_by_elimination(std::vector<double> a, int n) {
  double d = 1;
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a[i + n * k]) > std::fabs(a[p + n * k])) p = i;
    if (p != k) {
      d = -d;
      for (int j = 0; j < n; ++j) std::swap(a[k + n * j], a[p + n * j]);
    }
    d *= a[k + n * k];
    for (int i = k + 1; i < n; ++i) {
      double f = a[i + n * k] / a[k + n * k];
      for (int j = k; j < n; ++j) a[i + n * j] -= f * a[k + n * j];
    }
  }
  return d;
}

TEST(Minv, InverseAndDeterminantOfRandomMatrices) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int n = 1; n <= 6; ++n) {
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<double> a(n * n), inv;
      for (double& v : a) v = u(rng);
      inv = a;
      std::vector<int32_t> l(n), m(n);
      double d = 0;
      MINV(inv.data(), n, d, l.data(), m.data());
      // The tolerance is absolute up to a determinant of size 1 and relative above it.
      EXPECT_NEAR(d, det_by_elimination(a, n), 1e-12 * std::max(1.0, std::fabs(d)));
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          double s = 0;
          for (int k = 0; k < n; ++k) s += a[i + n * k] * inv[k + n * j];
          EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-9) << n;
        }
    }
  }
}

TEST(Minv, SmallCases) {
  int32_t l[3], m[3];
  double d = 0;
  // Order 0 gives the empty product 1 and must leave the array alone; the 7 would reveal a write.
  double none[1] = {7};
  MINV(none, 0, d, l, m);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(none[0], 7.0);

  double one[1] = {4};
  MINV(one, 1, d, l, m);
  EXPECT_EQ(d, 4.0);
  EXPECT_EQ(one[0], 0.25);

  double zero[1] = {0};
  MINV(zero, 1, d, l, m);
  EXPECT_EQ(d, 0.0);

  // The largest entries are off the diagonal: a permutation.
  double perm[4] = {0, 1, 1, 0};
  MINV(perm, 2, d, l, m);
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(perm[0], 0.0);
  EXPECT_EQ(perm[1], 1.0);
  EXPECT_EQ(perm[2], 1.0);
  EXPECT_EQ(perm[3], 0.0);

  // By columns: (1,2,3), (2,4,6), (1,0,1). The second is twice the first, and the determinant must
  // be exactly 0.
  double singular[9] = {1, 2, 3, 2, 4, 6, 1, 0, 1};
  MINV(singular, 3, d, l, m);
  EXPECT_EQ(d, 0.0);
}

TEST(Minv, FirstLargestEntryInColumnOrderIsThePivot) {
  // Column by column: (1,1)=1 (2,1)=-3 (1,2)=3 (2,2)=1; -3 is met first.
  double a[4] = {1, -3, 3, 1};
  int32_t l[2], m[2];
  double d = 0;
  MINV(a, 2, d, l, m);
  // Pivot rows go to l and columns to m, counted from 1. The determinant is 1*1 - 3*(-3) = 10, so
  // entry (1,2) of the inverse is -3/10.
  EXPECT_EQ(l[0], 2);
  EXPECT_EQ(m[0], 1);
  EXPECT_DOUBLE_EQ(d, 10.0);
  EXPECT_DOUBLE_EQ(a[0], 0.1);
  EXPECT_DOUBLE_EQ(a[2], -0.3);
}

// The element routines' orders take a path with bounds fixed at compile time;
// it must give the same bits (inverse, determinant, pivots) as the general one,
// whatever the pivots: random entries, ties of small integers, singular
// matrices, signed zeros and NaN.
TEST(Minv, FixedOrdersGiveTheBitsOfTheGeneralElimination) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::uniform_int_distribution<int> small(-2, 2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int n = 2; n <= 5; ++n)
    for (int trial = 0; trial < 200; ++trial) {
      std::vector<double> a(n * n);
      for (double& v : a) v = trial % 2 == 0 ? u(rng) : small(rng);
      if (trial % 7 == 3) a[n] = -0.0;
      if (trial % 11 == 5)
        for (int i = 0; i < n; ++i) a[i + n] = 2 * a[i];  // column 2 = 2 x column 1
      if (trial == 13) a[n * n - 1] = nan;
      std::vector<double> fixed = a, general = a;
      std::vector<int32_t> l1(n), m1(n), l2(n), m2(n);
      double d1 = 0, d2 = 0;
      MINV(fixed.data(), n, d1, l1.data(), m1.data());
      minv_any_order(general.data(), n, d2, l2.data(), m2.data());
      // Bytes are compared because == would hold NaN unequal to itself and -0.0 equal to 0.0.
      EXPECT_EQ(0, std::memcmp(fixed.data(), general.data(), sizeof(double) * n * n))
          << n << " " << trial;
      EXPECT_EQ(0, std::memcmp(&d1, &d2, sizeof d1)) << n << " " << trial;
      EXPECT_EQ(l1, l2);
      EXPECT_EQ(m1, m2);
    }
}

}  // namespace
