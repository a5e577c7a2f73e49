#include "outside/heart/plane_shear_stress.h"

#include <gtest/gtest.h>

#include "heart/heart_fixture.h"
#include "heart/shear_level.h"

namespace zirf::testing {
namespace {

using PlaneShearStress = HeartCards;

TEST_F(PlaneShearStress, TheRowAndTheStressOfEachPair) {
  const ShearLevel level({{0.0, 0.0, 1.0, 2.0}, {0.0, 1.0, 1.0, 3.0}});
  HEARTC.ISHRTYPE = 2;
  const double GX[4] = {0.25, -0.25, -0.25, 0.25}, GY[4] = {0.25, 0.25, -0.25, -0.25};
  const double M2[4] = {1, 0, 0, 1};
  // u_x = 0.2 y on the square of corners (+-1, +-1).
  const double U[8] = {0.2, 0, 0.2, 0, -0.2, 0, -0.2, 0};
  double B[8], S = 0, T = 0;
  HOLZSTRESS2DSHP(level.T, GX, GY, U, M2, B, S, T, 56, 1, 1, 1);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(B[2 * n], GY[n]);
    EXPECT_EQ(B[2 * n + 1], 0.0);
  }
  EXPECT_NEAR(S, 0.4, 1e-15);
  EXPECT_EQ(T, 2.0);
  HOLZSTRESS2DSHP(level.T, GX, GY, U, M2, B, S, T, 56, 1, 2, 2);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(B[2 * n + 1], GX[n]);
  EXPECT_EQ(S, 1.0);  // no shear of this pair: the curve's stress at zero
}

}  // namespace
}  // namespace zirf::testing
