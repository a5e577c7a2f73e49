// Cross-bridge model: the steady start against an independent null-space
// solve of the rate matrix, the 4 x 4 inverse, filament overlap, and the time
// integrator against the matrix exponential of constant rates.
#include "outside/heart/crossbridge_model.h"

#include <cmath>
#include <vector>

#include "heart/heart_fixture.h"
#include "outside/heart/crossbridge_integrator.h"

namespace zirf::testing {
namespace {

using Mat4 = std::vector<double>;  // 4 x 4 by rows

// The full rate matrix d/dt (N, U, R, Q) = K (N, U, R, Q) at calcium c.
Mat4 rate_matrix(const XbParam& p, double c) {
  // Calcium saturation between 0 and 1: at c = 0 the rates f and g are F0 and G0, at c = KC they
  // lie halfway, and for large c they approach F1 and G1.
  const double a = c / (c + p.KC);
  const double f = p.F0 + (p.F1 - p.F0) * a, g = p.G0 + (p.G1 - p.G0) * a;
  const double kon =
      p.K0 + (p.K1 - p.K0) * std::pow(c, p.NH) / (std::pow(p.CH, p.NH) + std::pow(c, p.NH));
  // Each column sums to zero, since what leaves one state enters another. The sum of the four
  // fractions is therefore constant in time and the matrix is singular, which steady_state relies
  // on.
  return {-f,
          g,
          0,
          0,  //
          f,
          -(g + kon),
          p.KR,
          p.KQ,  //
          0,
          kon,
          -(p.KR + p.KP),
          p.KB,  //
          0,
          0,
          p.KP,
          -(p.KB + p.KQ)};
}

// The null vector of K with sum 1, by Gaussian elimination with partial
// pivoting on K with its last row replaced by ones.
std::vector<double> steady_state(Mat4 K) {
  // The last row is minus the sum of the other three, so overwriting it loses no information, and
  // the row of ones with right side 1 picks the null vector whose fractions add up to 1.
  for (int j = 0; j < 4; ++j) K[12 + j] = 1.0;
  std::vector<double> b = {0, 0, 0, 1};
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(K[4 * r + c]) > std::fabs(K[4 * piv + c])) piv = r;
    for (int j = 0; j < 4; ++j) std::swap(K[4 * c + j], K[4 * piv + j]);
    std::swap(b[c], b[piv]);
    for (int r = c + 1; r < 4; ++r) {
      const double m = K[4 * r + c] / K[4 * c + c];
      for (int j = c; j < 4; ++j) K[4 * r + j] -= m * K[4 * c + j];
      b[r] -= m * b[c];
    }
  }
  std::vector<double> x(4);
  // Back substitution runs from the last row up, because row r needs the x[j] with j > r.
  for (int r = 3; r >= 0; --r) {
    double s = b[r];
    for (int j = r + 1; j < 4; ++j) s -= K[4 * r + j] * x[j];
    x[r] = s / K[4 * r + r];
  }
  return x;
}

// exp(K t) x by scaling and squaring of the Taylor series.
std::vector<double> expm_times(const Mat4& K, double t, const std::vector<double>& x) {
  int squarings = 0;
  double norm = 0.0;
  // The largest entry stands in for a matrix norm. Halving t until norm * h is at most 0.1 keeps
  // the series short: norm * t = 1 gives 4 squarings, as 1/8 is still too large and 1/16 is not.
  for (double k : K) norm = std::max(norm, std::fabs(k));
  while (norm * t / (1 << squarings) > 0.1) ++squarings;
  const double h = t / (1 << squarings);
  Mat4 E(16, 0.0), term(16, 0.0);
  for (int i = 0; i < 4; ++i) E[5 * i] = term[5 * i] = 1.0;
  for (int n = 1; n < 30; ++n) {
    Mat4 next(16, 0.0);
    // Builds (K h)^n / n! from the previous term, so no factorial or power is formed on its own.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) next[4 * i + j] += term[4 * i + k] * K[4 * k + j] * h / n;
    term = next;
    for (int i = 0; i < 16; ++i) E[i] += term[i];
  }
  // Each pass doubles the time covered, from exp(K h) to exp(2 K h), until E covers the whole of
  // t.
  for (int s = 0; s < squarings; ++s) {
    Mat4 sq(16, 0.0);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) sq[4 * i + j] += E[4 * i + k] * E[4 * k + j];
    E = sq;
  }
  std::vector<double> y(4, 0.0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) y[i] += E[4 * i + j] * x[j];
  return y;
}

// The parameters are shared globals that a test may change, so they are reset before and after
// each test.
class CrossBridge : public HeartCards {
 protected:
  void SetUp() override {
    HeartCards::SetUp();
    reset_crossbridge_parameters();
  }
  void TearDown() override {
    reset_crossbridge_parameters();
    HeartCards::TearDown();
  }
};

TEST_F(CrossBridge, ZeroCalciumStartsWithEveryBridgeNonPermissive) {
  XbState st{};
  XBINIT(1.0, 0.0, st);
  EXPECT_EQ(std::vector<double>(st.XST, st.XST + 4), (std::vector<double>{1, 0, 0, 0}));
  // Compared exactly, so a change in the order of the start's arithmetic can fail here even when
  // the result is as accurate.
  EXPECT_EQ(st.S, -0.05750984326004982);
  EXPECT_EQ(st.X1PREV, kXbStart);
  EXPECT_EQ(st.X2, XBPARAMS.XS);
  EXPECT_EQ(st.C[9], 1.0);
  EXPECT_EQ(st.C[10], 1.0);
  EXPECT_EQ(st.LAMOLD, 1.0);
}

TEST_F(CrossBridge, StartFractionsSolveTheFullRateMatrix) {
  for (double c : {0.05, 0.3, 0.915, 2.0, 50.0}) {
    SCOPED_TRACE(c);
    XbState st{};
    XBINIT(1.0, c, st);
    const std::vector<double> x = steady_state(rate_matrix(XBPARAMS, c));
    // XST holds the fractions in the order N, U, R, Q of rate_matrix, so XST[3] below is Q.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(st.XST[i], x[i], 1e-6);
    // The start shortening carries the start force through the series element.
    const double F0 = XBPARAMS.KXB * st.XST[3] * XBPARAMS.XS * xb_bridges(XBPARAMS, XBPARAMS.SL0);
    EXPECT_GT(F0, 0.0);
    EXPECT_NEAR(xb_series_force(XBPARAMS, st.S), F0, 1e-5 * F0 + 1e-4);
    EXPECT_GT(st.S, 0.0);
  }
}

TEST_F(CrossBridge, InverseOfFourByFour) {
  const double I[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double inv[16];
  // Neither result code, so the checks show that INV4 sets the flag itself: -1 with an inverse, 0
  // without one.
  int flag = 5;
  INV4(I, inv, flag);
  EXPECT_EQ(flag, -1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(inv[i], I[i]);
  const double A[16] = {4, 1, 0, 2, 1, 3, 1, 0, 0, 1, 5, 1, 2, 0, 1, 6};
  INV4(A, inv, flag);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0.0;
      // Both matrices are indexed by columns here. A is symmetric, so its own layout makes no
      // difference.
      for (int k = 0; k < 4; ++k) s += A[r + 4 * k] * inv[k + 4 * c];
      EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-14);
    }
  // Two equal rows: no inverse.
  const double S[16] = {1, 1, 3, 4, 2, 2, 5, 6, 7, 7, 8, 9, 1, 1, 0, 2};
  // Read by columns, the first two rows of S are both 1, 2, 7, 1. The output must be cleared, not
  // left holding the inverse of A.
  INV4(S, inv, flag);
  EXPECT_EQ(flag, 0);
  for (double v : inv) EXPECT_EQ(v, 0.0);
}

TEST_F(CrossBridge, OverlapAndAvailableBridges) {
  const XbParam& p = XBPARAM;
  // The lengths 1.9 and 2.5 lie 0.3 either side of 2.2, the middle of the plateau tested below,
  // and both give 0.65: at 2.5, -0.45 + 1.1.
  EXPECT_NEAR(xb_overlap(p, 1.9), 0.65, 1e-15);
  EXPECT_NEAR(xb_bridges(p, 1.9), 0.65 * 2 * 162000 / 1.424, 1e-9);
  for (double SL : {2.024, 2.2, 2.376}) EXPECT_NEAR(xb_bridges(p, SL), 162000.0, 1e-9) << SL;
  EXPECT_NEAR(xb_overlap(p, 2.5), (1.6 - 2.5) / 2 + 1.1, 1e-15);
}

TEST_F(CrossBridge, OneSubStepWhenTheIntervalIsOne) {
  XbState st{};
  XBINIT(1.0, 0.5, st);
  const XbState start = st;
  // The interval is exactly DTAU. With more sub-steps the previous values would be those of a
  // later state, not of the start.
  ASSERT_TRUE(crossbridge_integrate(0.5, 1.0, XBPARAM.DTAU, st));
  // After one sub-step the previous values are those of the start.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(st.XPREV[i], start.XST[i]);
  EXPECT_EQ(st.SPREV, start.S);
  EXPECT_EQ(st.X1PREV, start.X1);
  EXPECT_EQ(st.X2PREV, start.X2);
  EXPECT_EQ(st.LAMOLD, 1.0);
  EXPECT_EQ(st.CAOLD, 0.5);
}

TEST_F(CrossBridge, ZeroCalciumKeepsTheForceFiniteAndNearZero) {
  XbState st{};
  XBINIT(1.0, 0.0, st);
  ASSERT_TRUE(crossbridge_integrate(0.0, 1.0, 100 * XBPARAM.DTAU, st));
  EXPECT_TRUE(std::isfinite(st.STRESS));
  EXPECT_LT(std::fabs(st.STRESS), 1e-3);
  EXPECT_NEAR(st.XST[0], 1.0, 1e-5);
  for (int i = 1; i < 4; ++i) EXPECT_LT(std::fabs(st.XST[i]), 1e-5);
}

TEST_F(CrossBridge, IntervalOffTheSubStepGridEndsAsItsHalves) {
  XbState a{}, b{};
  XBINIT(1.0, 0.8, a);
  // Copied before either run, so the two differ only in how the 2.4 sub-steps are divided; the
  // second call for b continues from the state the first one left.
  b = a;
  ASSERT_TRUE(crossbridge_integrate(0.8, 1.0, 2.4 * XBPARAM.DTAU, a));
  ASSERT_TRUE(crossbridge_integrate(0.8, 1.0, 1.2 * XBPARAM.DTAU, b));
  ASSERT_TRUE(crossbridge_integrate(0.8, 1.0, 1.2 * XBPARAM.DTAU, b));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.XST[i], b.XST[i], 1e-15);
  EXPECT_NEAR(a.S, b.S, 1e-15);
  EXPECT_NEAR(a.STRESS, b.STRESS, 1e-12 * std::fabs(b.STRESS));
}

TEST_F(CrossBridge, ConstantRatesFollowTheMatrixExponential) {
  XBPARAM.ALPHAN = XBPARAM.ALPHAP = 0.0;
  XbState st{};
  XBINIT(1.0, 0.0, st);
  const std::vector<double> x0(st.XST, st.XST + 4);
  const double c = 0.1, t = 4.0e-3;
  // Makes the calcium equal at both ends of the interval, so the rates stay constant as the matrix
  // exponential requires. The fractions still start from zero calcium and have to move.
  st.CAOLD = c;
  ASSERT_TRUE(crossbridge_integrate(c, 1.0, t, st));
  const std::vector<double> x = expm_times(rate_matrix(XBPARAM, c), t, x0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(st.XST[i], x[i], 1e-5) << i;
}

TEST_F(CrossBridge, ActivatedFibreHoldsItsForceBalanceThroughAStretch) {
  // Thousands of sub-steps under calcium with the stretch rising: every
  // sub-step's shortening balances the bridge force against the series
  // element.
  for (double c : {0.5, 1.0, 3.0}) {
    SCOPED_TRACE(c);
    XbState st{};
    XBINIT(1.0, c, st);
    ASSERT_TRUE(crossbridge_integrate(c, 1.02, 5.0e-3, st)) << console_text();
    const XbParam& p = XBPARAM;
    // Extension of half a sarcomere: a stretch of 1.02 gives 0.01 SL0. The shortening S adds to it
    // to load the series element.
    const double h = (1.02 * p.SL0 - p.SL0) / 2;
    // STRESS is in kPa, a thousandth of the unit of the series force.
    EXPECT_NEAR(1000.0 * st.STRESS, xb_series_force(p, h + st.S), 1e-6);
    EXPECT_GT(st.STRESS, 0.0);
    EXPECT_GT(st.STIFF, 0.0);
    double sum = 0.0;
    for (double x : st.XST) sum += x;
    // The rates only move bridges between states, so a drift of this sum would come from the
    // integration.
    EXPECT_NEAR(sum, 1.0, 1e-6);
  }
}

TEST_F(CrossBridge, StiffnessScalesWithTheEndStretch) {
  // The single-precision integrator returns the bridge stiffness itself; the
  // time integrator multiplies it by the end stretch (and takes kPa).
  for (double lambda : {1.0, 1.04}) {
    SCOPED_TRACE(lambda);
    XbState a{};
    XBINIT(1.0, 1.0, a);
    XbState b = a;
    ASSERT_TRUE(crossbridge_integrate(1.0, lambda, 20 * XBPARAM.DTAU, a));
    // Each integrator has its own parameter set, so the interval is 20 sub-steps of the DTAU that
    // it uses itself.
    ASSERT_TRUE(XBINTEGF(1.0, lambda, 20 * XBPARAMS.DTAU, b));
    EXPECT_GT(b.STIFF, 0.0);
    // At stretch 1 this checks only the unit factor. At 1.04 a missing stretch factor would be an
    // error of about 4 percent, far above the 1e-4 tolerance.
    EXPECT_NEAR(a.STIFF, b.STIFF * lambda / 1000.0, 1e-4 * a.STIFF);
  }
}

TEST_F(CrossBridge, SinglePrecisionIntegratorGivesTheForceInItsOwnUnits) {
  XbState a{}, b{};
  XBINIT(1.0, 1.0, a);
  b = a;
  ASSERT_TRUE(crossbridge_integrate(1.0, 1.02, 20 * XBPARAM.DTAU, a));
  ASSERT_TRUE(XBINTEGF(1.0, 1.02, 20 * XBPARAMS.DTAU, b));
  // The relative tolerance leaves room for single-precision rounding over the 20 sub-steps.
  EXPECT_NEAR(b.STRESS, 1000.0 * a.STRESS, 1e-4 * std::fabs(b.STRESS));
}

}  // namespace
}  // namespace zirf::testing
