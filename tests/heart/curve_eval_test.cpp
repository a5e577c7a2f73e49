// Piecewise-linear curves: values and slopes at table points, between them
// and beyond both ends; the direct and inverse forms of CURVEVAL.
#include "heart/curve_eval.h"

#include <gtest/gtest.h>

#include <vector>

#include "heart_fixture.h"

namespace zirf::testing {
namespace {

const std::vector<double> kCurve = {0.0, 0.0, 1.0, 2.0, 2.0, 3.0};  // (0,0) (1,2) (2,3)

TEST(CurveRule, ValueAndSlopeOfTheSegmentUsed) {
  const struct {
    std::vector<double> xy;
    double a, v, s;
  } cases[] = {
      // At every table point y_k, with the slope of the segment ending there
      // (the first segment's at the first point).
      {kCurve, 0.0, 0.0, 2.0},
      {kCurve, 1.0, 2.0, 2.0},
      {kCurve, 2.0, 3.0, 1.0},
      // Within the tolerance of a point it is that point.
      {kCurve, 1.0 + 5e-9, 2.0, 2.0},
      {kCurve, 0.5, 1.0, 2.0},
      {kCurve, 1.5, 2.5, 1.0},
      // Beyond the last point the last segment goes on.
      {kCurve, 3.0, 4.0, 1.0},
      // Before a first point at 0.2 the first segment goes back.
      {{0.2, 1.0, 0.6, 3.0}, 0.1, 0.5, 5.0},
      // One point: its value, slope y1/x1.
      {{0.5, 4.0}, 7.0, 4.0, 8.0},
  };
  for (const auto& c : cases) {
    double v = -1, s = -1;
    ASSERT_TRUE(curve_value(c.xy.data(), static_cast<int>(c.xy.size() / 2), c.a, v, s)) << c.a;
    EXPECT_DOUBLE_EQ(v, c.v) << c.a;
    EXPECT_DOUBLE_EQ(s, c.s) << c.a;
  }
}

TEST(CurveEval, DirectModeIsOddAndASinglePointIsAModulus) {
  double Y = 0, X = -0.5, S = 0;
  CURVEVAL(kCurve.data(), Y, 3, X, S, 2);
  EXPECT_DOUBLE_EQ(Y, -1.0);
  EXPECT_DOUBLE_EQ(S, 2.0);
  const double one[] = {3.0, 5.0};
  X = 0.01;
  CURVEVAL(one, Y, 1, X, S, 2);
  EXPECT_DOUBLE_EQ(Y, 0.05);
  EXPECT_DOUBLE_EQ(S, 5.0);
  // No points: the slope is 0 and the value stays.
  Y = 9.0;
  CURVEVAL(one, Y, 0, X, S, 2);
  EXPECT_EQ(Y, 9.0);
  EXPECT_EQ(S, 0.0);
}

TEST(CurveEval, InverseModeReadsTheCurveTheOtherWay) {
  double Y = -2.0, X = 0, S = 0;
  CURVEVAL(kCurve.data(), Y, 3, X, S, 1);
  EXPECT_DOUBLE_EQ(X, 1.0);
  EXPECT_DOUBLE_EQ(Y, 2.0);
  EXPECT_DOUBLE_EQ(S, 0.5);  // dx/dy of the segment ending at (1, 2)
  Y = 2.5;
  CURVEVAL(kCurve.data(), Y, 3, X, S, 0);
  EXPECT_DOUBLE_EQ(X, 1.5);
  EXPECT_DOUBLE_EQ(S, 1.0);
  const double one[] = {3.0, 6.0};
  CURVEVAL(one, Y, 1, X, S, 1);
  EXPECT_DOUBLE_EQ(X, 3.0);
  EXPECT_DOUBLE_EQ(S, 0.5);
}

using CurveLimit = HeartCards;

TEST_F(CurveLimit, MoreThanFiftyPointsStopInsteadOfOverrunning) {
  std::vector<double> xy(2 * 51);
  for (int i = 0; i < 51; ++i) xy[2 * i] = xy[2 * i + 1] = i;
  double Y = 0, X = 1.5, S = 0;
  EXPECT_EQ(stop_status([&] { CURVEVAL(xy.data(), Y, 51, X, S, 2); }), kStopFailure);
  EXPECT_NE(console_text().find("a curve of 51 points, at most 50"), std::string::npos);
  xy.resize(2 * 50);
  EXPECT_EQ(stop_status([&] { CURVEVAL(xy.data(), Y, 50, X, S, 2); }), -1);
  EXPECT_DOUBLE_EQ(Y, 1.5);
}

}  // namespace
}  // namespace zirf::testing
