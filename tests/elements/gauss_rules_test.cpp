/*
 * Holds the Gauss tables to closed-form Gauss-Legendre rules and to the integrals they must
 * reproduce. The exact rules are computed in long double, rounded to float and widened, and the
 * packed table must equal the result bit for bit. The packed rules, once pinned this way, serve as
 * the reference for the planar table. The last test covers the choice of the order from the
 * element kind.
 */
#include "elements/gauss_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zirf;

namespace {

// Exact Gauss-Legendre points (non-negative half) and weights of orders 1-5.
struct ExactRule {
  int n;
  // Orders below 5 leave the tail zero, so loops must stop at n.
  long double x[5], w[5];  // k = 1..n, negative to positive
};

std::vector<ExactRule> exact_rules() {
  const long double s3 = std::sqrt(3.0L), s35 = std::sqrt(0.6L);
  const long double a4 = std::sqrt(3.0L / 7 - 2.0L / 7 * std::sqrt(1.2L));
  const long double b4 = std::sqrt(3.0L / 7 + 2.0L / 7 * std::sqrt(1.2L));
  const long double wa4 = (18 + std::sqrt(30.0L)) / 36, wb4 = (18 - std::sqrt(30.0L)) / 36;
  const long double a5 = std::sqrt(5 - 2 * std::sqrt(10.0L / 7)) / 3;
  const long double b5 = std::sqrt(5 + 2 * std::sqrt(10.0L / 7)) / 3;
  const long double wa5 = (322 + 13 * std::sqrt(70.0L)) / 900;
  const long double wb5 = (322 - 13 * std::sqrt(70.0L)) / 900;
  return {{1, {0}, {2}},
          {2, {-1 / s3, 1 / s3}, {1, 1}},
          {3, {-s35, 0, s35}, {5.0L / 9, 8.0L / 9, 5.0L / 9}},
          {4, {-b4, -a4, a4, b4}, {wb4, wa4, wa4, wb4}},
          {5, {-b5, -a5, 0, a5, b5}, {wb5, wa5, 128.0L / 225, wa5, wb5}}};
}

// The detour through float is what the tables carry: 1/sqrt(3) becomes 0.5773502588272095, which
// differs from the double value from the eighth decimal on.
double widened(long double exact) { return static_cast<double>(static_cast<float>(exact)); }

}  // namespace

TEST(Gauspack, EveryPointAndWeightIsTheWidenedSinglePrecisionValue) {
  for (const ExactRule& rule : exact_rules())
    for (int k = 1; k <= rule.n; ++k) {
      SCOPED_TRACE(testing::Message() << "order " << rule.n << " point " << k);
      EXPECT_EQ(gauss_point(rule.n, k), widened(rule.x[k - 1]));
      EXPECT_EQ(gauss_weight(rule.n, k), widened(rule.w[k - 1]));
    }
  EXPECT_EQ(gauss_point(2, 2), 0.5773502588272095);
  EXPECT_EQ(gauss_weight(3, 2), 0.8888888955116272);
  // Orders 1 to 5 fill 1 + 2 + 3 + 4 + 5 = 15 entries, so index 15 is the first one past them and
  // must stay zero.
  EXPECT_EQ(GAUSPACK.XG[15], 0.0);
  EXPECT_EQ(GAUSPACK.WG[15], 0.0);
  // Entry n counts the points of the orders 1 to n, n(n + 1)/2, for example 3 for n = 2.
  const int offsets[6] = {0, 1, 3, 6, 10, 15};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(GAUSPACK.NOFF[n], offsets[n]);
}

TEST(Gauspack, WeightSumsShowTheWidenedConstants) {
  auto weight_sum = [](int n) {
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) sum += gauss_weight(n, k);
    return sum;
  };
  EXPECT_EQ(weight_sum(1), 2.0);
  EXPECT_EQ(weight_sum(2), 2.0);
  // Twice the widened 5/9 plus the widened 8/9 exceeds 2 by about 6e-8; weights held in full
  // double precision would fail here.
  EXPECT_EQ(weight_sum(3), 2.0000000596046448);
  EXPECT_EQ(weight_sum(4), 2.0);
  EXPECT_EQ(weight_sum(5), 2.0);
}

TEST(Gauspack, EachOrderIntegratesMonomialsUpToItsDegree) {
  for (int n = 1; n <= 5; ++n)
    for (int p = 0; p <= 2 * n - 1; ++p) {
      double sum = 0.0;
      for (int k = 1; k <= n; ++k) sum += gauss_weight(n, k) * std::pow(gauss_point(n, k), p);
      // The integral of x^p over [-1, 1], zero for odd p by symmetry. The tolerance of 1e-7 leaves
      // room for the single precision constants.
      const double exact = p % 2 == 1 ? 0.0 : 2.0 / (p + 1);
      EXPECT_NEAR(sum, exact, 1e-7) << "order " << n << " x^" << p;
    }
  // One degree more is not integrated exactly (order 2: x^4 gives 2/9, not 2/5).
  double sum = 0.0;
  for (int k = 1; k <= 2; ++k) sum += gauss_weight(2, k) * std::pow(gauss_point(2, k), 4);
  EXPECT_GT(std::fabs(sum - 0.4), 0.1);
}

TEST(Gauspack, TensorRuleIntegratesHexahedralMonomials) {
  // x^a y^b z^c over the cube with the n^3 rule, a, b, c <= 2n - 1.
  for (int n = 1; n <= 3; ++n)
    for (int a = 0; a <= 2 * n - 1; ++a)
      for (int b = 0; b <= 2 * n - 1; b += 2)
        for (int c = 0; c <= 2 * n - 1; c += 3) {
          double sum = 0.0;
          for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
              for (int k = 1; k <= n; ++k)
                sum += gauss_weight(n, i) * gauss_weight(n, j) * gauss_weight(n, k) *
                       std::pow(gauss_point(n, i), a) * std::pow(gauss_point(n, j), b) *
                       std::pow(gauss_point(n, k), c);
          // The cube integral is the product of three line integrals: a = 2, b = 2, c = 0 gives
          // 2/3 * 2/3 * 2 = 8/9, and an odd exponent makes it zero.
          auto line = [](int p) { return p % 2 == 1 ? 0.0 : 2.0 / (p + 1); };
          EXPECT_NEAR(sum, line(a) * line(b) * line(c), 1e-6)
              << "order " << n << " x^" << a << " y^" << b << " z^" << c;
        }
}

TEST(Gaustab2d, HoldsThePlanarRulesWithOrderTwoReversed) {
  for (int order = 1; order <= 3; ++order)
    for (int point = 1; point <= 3; ++point) {
      SCOPED_TRACE(testing::Message() << "order " << order << " point " << point);
      const int at = gt2d(order, point);
      EXPECT_EQ(GAUSTAB2D.XR[at], GAUSTAB2D.XS[at]);
      // Unused slots of a lower order must be zero; skipping on from here also keeps k within 1 to
      // order in the lookups below.
      if (point > order) {
        EXPECT_EQ(GAUSTAB2D.XR[at], 0.0);
        EXPECT_EQ(GAUSTAB2D.WGT[at], 0.0);
        continue;
      }
      // Same values as the packed rule; order 2 from positive to negative.
      const int k = order == 2 ? 3 - point : point;
      // For order 2, point 1 maps to k = 2, the positive point, and point 2 to k = 1.
      EXPECT_EQ(GAUSTAB2D.XR[at], gauss_point(order, k));
      EXPECT_EQ(GAUSTAB2D.WGT[at], gauss_weight(order, k));
    }
  EXPECT_EQ(GAUSTAB2D.XR[gt2d(2, 1)], 0.5773502588272095);
}

TEST(SetNgauss, OrderByElementKindAndOthersLeftAlone) {
  struct Case {
    int netip, ndim, before, after;
  } cases[] = {{2, 4, 7, 2}, {2, 9, 7, 3}, {3, 8, 7, 2}, {3, 9, 7, 2},  {3, 21, 7, 3},
               {3, 6, 7, 2}, {2, 8, 7, 7}, {3, 4, 7, 7}, {3, 20, 7, 7}, {1, 8, 7, 7}};
  // The starting 7 is no order the function sets, so a 7 afterwards shows that the pair was left
  // alone, as for NETIP 3 with NDIM 20, while NDIM 21 gives 3.
  for (const Case& c : cases) {
    int ngauss = c.before;
    set_ngauss(c.netip, c.ndim, ngauss);
    EXPECT_EQ(ngauss, c.after) << "NETIP " << c.netip << " NDIM " << c.ndim;
  }
}
