/*
 * Checks routines that edit point coordinates in place, stored as X, Y, Z per point with points
 * numbered from 1. Each test builds its own coordinates, calls a routine and compares the moved
 * values with worked numbers, together with neighbours that must stay put. Sizes that do not fit
 * are expected to stop the run.
 */
#include "outside/tools/point_set_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

// A point has 22 words in G, and its Z velocity levels are the fifth and sixth: point 2, level 1
// is g[27].
double zvel(const std::vector<double>& g, int n, int level) { return g[22 * (n - 1) + 4 + level]; }

}  // namespace

TEST(PointSetShapes, ShapeStepsShrinkAndLift) {
  // Point 1 above the plane, point 2 below it, point 3 on it.
  const std::vector<double> R = {1, 2, 6, 1, 4, -1, 0, 8, 0};
  struct Case {
    int kstep;
    double yfactor, v1, v3;  // Z velocity of points 1 and 3 (both levels)
  };
  // The Y factor falls by 0.06375 per step, 1.5 - 0.06375 x 10 = 0.8625, and holds its step 20
  // value afterwards. Point 1 at Z = 6 gets -3 per step, so -30 at step 10.
  const Case cases[] = {
      {10, 0.8625, -30.0, 7.0},
      {0, 1.5, -0.0, 7.0},
      {20, 0.2250000000000001, -60.0, 7.0},
      {25, 0.2250000000000001, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kstep);
    std::vector<double> S = {5, 2, 6, 5, 4, -1, 5, 8, 0};
    std::vector<double> g(66, 7.0);
    SHAPSTEP(R.data(), 3, S.data(), c.kstep, g.data());
    EXPECT_EQ(S[1], c.yfactor * 2);
    EXPECT_EQ(S[7], c.yfactor * 8);
    EXPECT_EQ(S[0], 5.0);   // X never changes
    EXPECT_EQ(S[5], -0.5);  // lifted to half its reference Z
    for (int level = 0; level < 2; ++level) {
      EXPECT_EQ(zvel(g, 1, level), c.v1);
      EXPECT_EQ(zvel(g, 2, level), c.kstep > 20 ? 0.0 : 7.0);  // below the plane
      EXPECT_EQ(zvel(g, 3, level), c.v3);
    }
  }
}

TEST(PointSetShapes, BranchBlocksMoveByGrowingSteps) {
  const int np = 15807;
  std::vector<double> c(3 * np, 0.0);
  BRANCHSTR(c.data(), np);
  struct Case {
    int node;
    double step;
    double dir[3];
  };
  // Node 13348 is the 26th from 13323 and takes 0.1 x 1.4; the 51st takes 0.1 x 1.4 x 1.4 = 0.196.
  const Case cases[] = {
      {13323, 0.1, {-0.1951095, 0.4794649, 0}},
      {13347, 0.1, {-0.1951095, 0.4794649, 0}},
      {13348, 0.14, {-0.1951095, 0.4794649, 0}},
      {13373, 0.196, {-0.1951095, 0.4794649, 0}},
      {13746, 0.1, {-0.03833802, 0.36989708, 0}},  // 49th of its block
      {13747, 0.14, {-0.03833802, 0.36989708, 0}},
      {14833, 0.125, {0.251829, -0.1194137, -0.435922}},
      {15807, 0.1 * std::pow(1.25, 19), {0.2510185, -0.1206178, 0.4364946}},  // 500th: 19 growths
  };
  for (const Case& k : cases)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(c[3 * (k.node - 1) + j], k.step * k.dir[j], 1e-12) << k.node;
  EXPECT_EQ(c[3 * 13321], 0.0);
  std::vector<double> small(3 * (np - 1), 0.0);
  expect_stop([&] { BRANCHSTR(small.data(), np - 1); });
}

TEST(PointSetShapes, RowEndsGradedInTheFirstSixRows) {
  // One layer of 10 x 10 points, spacing 1 in X, and 30 points of a second layer.
  const int A = 10, np = 130;
  std::vector<double> p(3 * np);
  for (int n = 1; n <= np; ++n) {
    p[3 * (n - 1)] = (n - 1) % A;
    p[3 * (n - 1) + 1] = 100 + (n - 1) / A;
    p[3 * (n - 1) + 2] = n;
  }
  const std::vector<double> before = p;
  GRADEROW(p.data(), np, A);
  // The first and last unit of a row are cut in thirds while columns 4 and 5 stay, so column 7
  // moves from 7 to 25/3.
  const double graded[] = {0, 1.0 / 3, 2.0 / 3, 1, 4, 5, 8, 25.0 / 3, 26.0 / 3, 9};
  for (int n = 1; n <= np; ++n) {
    // Rows count afresh in each layer: point 101 is row 0 again, so all three rows of the second
    // layer are graded.
    const int row = ((n - 1) % (A * A)) / A, col = (n - 1) % A;
    const double x = row <= 5 ? graded[col] : col;
    EXPECT_NEAR(p[3 * (n - 1)], x, 1e-14) << "point " << n;
    EXPECT_NEAR(p[3 * (n - 1) + 1], before[3 * (n - 1) + 1], 1e-13);  // Y of a row is constant
    EXPECT_EQ(p[3 * (n - 1) + 2], n);
  }
  expect_stop([&] { GRADEROW(p.data(), np, 7); });
}

TEST(PointSetShapes, FirstRowsOfEachLayerScaledInZ) {
  const int np = 250;
  std::vector<double> p(3 * np, 3.0);
  ZSCALE3(p.data(), np, 10);
  for (int n = 1; n <= np; ++n) {
    // The third layer has only 50 points, of which 201 to 240 are scaled.
    const bool scaled = (n - 1) % 100 < 40;
    EXPECT_EQ(p[3 * (n - 1) + 2], scaled ? 1.0 : 3.0) << "point " << n;
    EXPECT_EQ(p[3 * (n - 1)], 3.0);
  }
  // A last layer shorter than four rows stops at point NP.
  std::vector<double> q(3 * 105, 3.0);
  ZSCALE3(q.data(), 103, 10);
  EXPECT_EQ(q[3 * 102 + 2], 1.0);
  EXPECT_EQ(q[3 * 103 + 2], 3.0);
  CORDSCAL(q.data(), 2);
  EXPECT_EQ(q[0], 3.0 * 1.0E-4);
  EXPECT_EQ(q[5], 1.0E-4);
  EXPECT_EQ(q[6], 3.0);
}
