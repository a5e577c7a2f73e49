/*
 * Checks that WALLEDGE2D subtracts half the coefficient times WSH2D1 and WSH2D2, divided by the
 * node's count, from the shear of the two nodes named.
 */
#include "outside/elements/wall_edge.h"

#include <gtest/gtest.h>

#include "common/records.h"

using namespace zirf;

TEST(Walledge2d, HalfTheCoefficientTimesTheWallWordsPerCount) {
  reset_records();
  ELCTL.WSH2D1 = 2.0;
  ELCTL.WSH2D2 = -4.0;
  double SHEAR[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  const int32_t NCOUNT[3] = {1, 2, 4};
  WALLEDGE2D(SHEAR, 3.0, 3, 1, NCOUNT);
  EXPECT_EQ(SHEAR[0], 1 - 3.0);
  EXPECT_EQ(SHEAR[1], 1 + 6.0);
  EXPECT_EQ(SHEAR[3], 1.0);
  // Node 3 has count 4: 0.5 * 3 * 2 / 4 = 0.75.
  EXPECT_EQ(SHEAR[6], 1 - 0.75);
  EXPECT_EQ(SHEAR[7], 1 + 1.5);
  EXPECT_EQ(SHEAR[8], 1.0);
}
