#include "outside/elements/quad_area.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zirf;

TEST(QuadArea, FacesByTheirCornerOrder) {
  // Nodes 1-4 the unit square, 5-8 a kite (0,0) (1,0.2) (2,0) (1,-1), 9-11 on a line.
  const double cord[] = {0, 0, 0, 1, 0,   0, 0, 1, 0, 1, 1,  0,  //
                         0, 0, 5, 1, 0.2, 5, 2, 0, 5, 1, -1, 5,  //
                         0, 0, 0, 1, 1,   1, 2, 2, 2};
  // Square in tensor order and in cyclic order: a parallelogram either way.
  EXPECT_NEAR(QUADAREA(cord, 1, 2, 3, 4), 1.0, 1e-15);
  EXPECT_NEAR(QUADAREA(cord, 1, 2, 4, 3), 1.0, 1e-15);
  // The kite's area is 2 x 1.2 / 2 = 1.2; the triangles (5,6,7) and (6,7,8)
  // of its cyclic order are 0.2 and 0.6.
  EXPECT_NEAR(QUADAREA(cord, 5, 6, 7, 8), 0.8, 1e-14);
  // Collinear corners: zero triangles, no NaN.
  const double flat = QUADAREA(cord, 9, 10, 11, 9);
  EXPECT_FALSE(std::isnan(flat));
  EXPECT_NEAR(flat, 0.0, 1e-7);
}

TEST(QuadArea, TriangleNormalIsTwiceTheAreaByTheRightHand) {
  // A right triangle with legs 3 along y and 2 along z from (1, 1, 1): area 3.
  const double cord[] = {1, 1, 1, 1, 4, 1, 1, 1, 3};
  double x = 9, y = 9, z = 9;
  TRINORM(1, 2, 3, cord, x, y, z);
  EXPECT_EQ(x, 6.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  TRINORM(1, 3, 2, cord, x, y, z);
  EXPECT_EQ(x, -6.0);
  // Coincident corners: the zero vector.
  TRINORM(2, 2, 3, cord, x, y, z);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
}
