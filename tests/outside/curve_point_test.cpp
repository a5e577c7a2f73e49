/*
 * Compares CURVPT with hand-worked values on a three-point and a one-point curve.
 */
#include "outside/heart/curve_point.h"

#include <gtest/gtest.h>

using namespace zirf;

namespace {

const double kCurve[] = {0.0, 0.0, 1.0, 2.0, 2.0, 3.0};  // (0,0) (1,2) (2,3)

TEST(Curvpt, PlainRuleTakesTheMagnitude) {
  double Y = 0, S = 0;
  int flag = 5;
  // The magnitude 0.5 lies halfway from (0,0) to (1,2), hence Y = 1.
  CURVPT(kCurve, -0.5, Y, S, 3, flag);
  EXPECT_DOUBLE_EQ(Y, 1.0);
  EXPECT_DOUBLE_EQ(S, 2.0);
  EXPECT_EQ(flag, 0);
  const double one[] = {0.5, 4.0};
  // S is 4 / 0.5 = 8, whatever the abscissa.
  CURVPT(one, 3.0, Y, S, 1, flag);
  EXPECT_DOUBLE_EQ(Y, 4.0);
  EXPECT_DOUBLE_EQ(S, 8.0);
}

}  // namespace
