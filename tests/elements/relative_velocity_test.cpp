/*
 * Checks that RELVEL3D and RELVEL2D set each output to the H-weighted sum of A minus B, with both
 * fields stored as a block of x values, then y, then z.
 */
#include "elements/relative_velocity.h"

#include <gtest/gtest.h>

using namespace zirf;

TEST(Relvel, InterpolatesTheDifferenceOfTwoFields) {
  const double H[3] = {0.5, 0.25, 0.25};
  // Node velocities minus mesh velocities: x (1, 2, 3), y (-1, 0, 1), z (4, 4, 8).
  const double A[9] = {2, 2, 3, -1, 1, 1, 4, 5, 9};
  const double B[9] = {1, 0, 0, 0, 1, 0, 0, 1, 1};
  // Nonzero starts reveal outputs that are added to, not set.
  double ox = 9, oy = 9, oz = 9;
  RELVEL3D(A, B, ox, oy, oz, 3, H);
  EXPECT_EQ(ox, 0.5 * 1 + 0.25 * 2 + 0.25 * 3);
  EXPECT_EQ(oy, -0.5 + 0.25);
  EXPECT_EQ(oz, 2.0 + 1.0 + 2.0);
  RELVEL2D(A, B, ox, oy, 3, H);
  EXPECT_EQ(ox, 1.75);
  EXPECT_EQ(oy, -0.25);
}

TEST(Relvel, EqualFieldsConstantDifferencesAndEmptyElements) {
  const double H[4] = {0.1, 0.2, 0.3, 0.4};
  const double A[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  double B[12];
  double ox, oy, oz;
  RELVEL3D(A, A, ox, oy, oz, 4, H);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 0.0);
  EXPECT_EQ(oz, 0.0);
  // The weights sum to 1, so each block's constant difference must come back, up to rounding.
  for (int i = 0; i < 12; ++i) B[i] = A[i] - (i < 4 ? 2.0 : i < 8 ? -1.0 : 0.5);
  RELVEL3D(A, B, ox, oy, oz, 4, H);
  EXPECT_NEAR(ox, 2.0, 1e-15);
  EXPECT_NEAR(oy, -1.0, 1e-15);
  EXPECT_NEAR(oz, 0.5, 1e-15);
  ox = oy = oz = 7;
  // With no nodes the sums are empty, so the 7s must be replaced by zeros.
  RELVEL3D(A, B, ox, oy, oz, 0, H);
  EXPECT_EQ(ox + oy + oz, 0.0);
  RELVEL2D(A, B, ox, oy, -1, H);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 0.0);
}
