/*
 * Checks factorials, binomials and Bernstein weights against small exact values and against the
 * property that the weights of one degree sum to 1 at any point of [0, 1].
 */
#include "outside/tools/bernstein.h"

#include <gtest/gtest.h>

#include <random>

using namespace zirf;

TEST(Bernstein, FactorialsAndBinomials) {
  struct Case {
    int n, k;
    double factorial_n, binomial;
  };
  const Case cases[] = {
      {0, 0, 1.0, 1.0},
      {-3, 0, 1.0, 1.0},  // no loop below 1
      {5, 2, 120.0, 10.0},
      {4, 2, 24.0, 6.0},
      {2, 3, 2.0, 2.0 / 6.0},  // K > N: N!/K!, not 0
      {12, 5, 479001600.0, 792.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n " << c.n << " k " << c.k);
    // Factorials up to 12! are whole numbers that a double holds exactly, so they are compared for
    // equality; the binomial is allowed a few units of rounding.
    EXPECT_EQ(FACTRL(c.n), c.factorial_n);
    EXPECT_DOUBLE_EQ(BINOMC(c.n, c.k), c.binomial);
  }
}

TEST(Bernstein, WeightsSumToOneAndHitTheEnds) {
  // The fixed seed gives the same points on every run.
  std::mt19937 gen(26);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int n = 1; n <= 12; ++n)
    for (int trial = 0; trial < 20; ++trial) {
      const double t = u(gen);
      double sum = 0.0;
      for (int k = 0; k <= n; ++k) sum += BERNPOLY(k, n, t);
      EXPECT_NEAR(sum, 1.0, 1e-13) << "n " << n << " t " << t;
    }
  // A zero exponent gives 1 even for a zero base.
  EXPECT_EQ(BERNPOLY(0, 3, 0.0), 1.0);
  EXPECT_EQ(BERNPOLY(1, 3, 0.0), 0.0);
  EXPECT_EQ(BERNPOLY(3, 3, 1.0), 1.0);
  // At t = 0.5 the cubic weights are 1, 3, 3, 1 over 8, all exact in binary.
  const double quarter[] = {0.125, 0.375, 0.375, 0.125};
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(BERNPOLY(k, 3, 0.5), quarter[k]);
}
