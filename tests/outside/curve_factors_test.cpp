// Hysteresis factors of the stretch and shear curves.
#include "outside/heart/curve_factors.h"

#include <vector>

#include "heart/heart_fixture.h"
#include "heart/heart_input.h"

namespace zirf::testing {
namespace {

// Stretch curves through (1, 0) and shear curves, loading and reverse alike;
// the second fibre reverse curve and the third shear reverse curve differ.
const char* const kDeck =
    "    1    1    2    3    1    1    3    3    0    0    0    1    0\n"
    "       1.0\n"
    "    1    2       1.5\n"
    "    1    2       0.8\n       1.0       0.0\n       1.5      10.0\n"
    "    2    3       1.2\n       1.0       0.0\n       1.2       5.0\n       1.5      20.0\n"
    "    1    2       0.8\n       1.0       0.0\n       1.5      10.0\n"
    "    2    2       1.2\n       1.0       0.0\n       1.5      16.0\n"
    "    1    2       1.2\n       1.0       0.0\n       1.4       7.0\n"
    "    2    2       0.8\n       1.0       0.0\n       1.4      14.0\n"
    "    1    2       1.2\n       1.0       0.0\n       1.4       7.0\n"
    "    2    2       0.8\n       1.0       0.0\n       1.4      14.0\n"
    "    1       0.4\n"
    "    1    2\n       0.0       0.0\n       1.0       3.0\n"
    "    2    2\n       0.0       0.0\n       1.0       3.0\n"
    "    3    3\n       0.0       2.0\n       1.0       4.0\n       2.0       5.0\n"
    "    1\n"
    "    1    2\n       0.0       0.0\n       1.0       3.0\n"
    "    2    2\n       0.0       1.0\n       1.0       3.0\n"
    "    3    2\n       0.0       0.0\n       2.0       4.0\n";

class CurveFactors : public HeartCards {
 protected:
  void SetUp() override {
    HeartCards::SetUp();
    deck(kDeck);
    int LMAX = 1, LMATP = 0;
    ASSERT_EQ(stop_status([&] { HOLZINPUT(LMAX, LMATP, 57, 56, 200'000, 3); }), -1)
        << console_text();
    HEARTD.IPHASEH = 1;
    HEARTF.ILREGH = 1;
    T_ = heart_tables();
  }
  HeartTables T_{};
};

TEST_F(CurveFactors, IdenticalCurvesGiveOneInBothRegimes) {
  const int LEVELH[3] = {1, 1, 1};
  for (int phase : {1, 2}) {
    HEARTD.IPHASEH = phase;
    // Stretch 1 on curves through (1, 0) makes both divisors zero.
    for (double lambda : {1.0, 1.25, 1.6}) {
      SCOPED_TRACE(lambda);
      double f[3][6] = {};
      HOLZFACT(T_, LEVELH, lambda, lambda, lambda, f[0], f[1], f[2], 56, 1);
      EXPECT_EQ(f[0][0], 1.0);
      HOLZFACT(T_, LEVELH, lambda, lambda, lambda, f[0], f[1], f[2], 56, 2);
      EXPECT_DOUBLE_EQ(f[1][0], 1.0);
      EXPECT_DOUBLE_EQ(f[1][1], 1.0);
    }
    double g = 0.0;
    SHRFACT(T_, 0.5, g, 1, 1);
    EXPECT_DOUBLE_EQ(g, 1.0);
    SHRFACT(T_, 0.0, g, 1, 1);  // zero divisor while loading
    EXPECT_EQ(g, 1.0);
  }
}

TEST_F(CurveFactors, FactorsOfDifferingCurves) {
  const int LEVELH[3] = {1, 1, 1};
  double f[3][6] = {};
  // Fibre curve 2 at 1.5: loading 20, reverse 16, last loading stress 20.
  HOLZFACT(T_, LEVELH, 1.5, 1.0, 1.0, f[0], f[1], f[2], 56, 1);
  EXPECT_DOUBLE_EQ(f[0][1], 20.0 / 16.0);
  HEARTD.IPHASEH = 2;
  // At 1.25: loading 5 + 0.05/0.3 * 15 = 7.5, reverse 8; (20 - 8) / (20 - 7.5).
  HOLZFACT(T_, LEVELH, 1.25, 1.0, 1.0, f[0], f[1], f[2], 56, 1);
  EXPECT_DOUBLE_EQ(f[0][1], 12.0 / 12.5);
}

TEST_F(CurveFactors, ShearLoadingCurveIsRescaledThroughTheOrigin) {
  // Loading curve 3: (0, 2), (1, 4), (2, 5) becomes (0, 0), (1, 10/3), (2, 5);
  // reverse (0, 0), (2, 4). At 1: (10/3 - 0) / (2 - 0) while loading.
  double g = 0.0;
  SHRFACT(T_, 1.0, g, 1, 3);
  EXPECT_DOUBLE_EQ(g, (10.0 / 3.0) / 2.0);
  // Reversing: (y_n - v_R) / (y_n - v_L) = (4 - 2) / (4 - 10/3).
  HEARTD.IPHASEH = 2;
  SHRFACT(T_, -1.0, g, 1, 3);
  EXPECT_NEAR(g, 2.0 / (4.0 - 10.0 / 3.0), 1e-14);
  // Reverse curve 2 starts at stress 1: (v_L - 1) / (v_R - 1) at 0.5.
  HEARTD.IPHASEH = 1;
  SHRFACT(T_, 0.5, g, 1, 2);
  EXPECT_DOUBLE_EQ(g, (1.5 - 1.0) / (2.0 - 1.0));
}

TEST_F(CurveFactors, FiftyOnePointsStop) {
  HEARTC.NPTMAXSTR = 51;
  const int LEVELH[3] = {1, 1, 1};
  double f[3][6] = {};
  listing_.str("");
  EXPECT_EQ(stop_status([&] { HOLZFACT(T_, LEVELH, 1.2, 1.2, 1.2, f[0], f[1], f[2], 56, 3); }),
            kStopFailure);
  EXPECT_EQ(echo(), kStretchPointsStop);
}

}  // namespace
}  // namespace zirf::testing
