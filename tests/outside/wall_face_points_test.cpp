/*
 * Checks two wall-face helpers at the point (0.2, 0.3) of a triangular face. WALLPTTET must give a
 * velocity derivative along the face normal whose sign follows the node order, and FACEPRES a
 * pressure load interpolated from nodal values.
 */
#include "outside/elements/wall_face_points.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zirf;

namespace {

// The unit tetrahedron (nodes 1-4).
const double kCord[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// 21 x 3 coordinates of the element row's nodes.
std::array<double, 63> element_x(const int32_t* row, const double* cord) {
  std::array<double, 63> X{};
  // Stored column by column with stride 21; rows past the four nodes stay zero.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) X[i + 21 * j] = cord[3 * (row[i] - 1) + j];
  return X;
}

TEST(WallFacePoints, PointHelperGivesTheNormalDerivativeOfTheGivenFaceOrder) {
  const int32_t NEL[] = {1, 2, 3, 4, 1};
  const auto X = element_x(NEL, kCord);
  double V[16] = {};
  // Only node 4, at z = 1, moves, so du/dz is 1 throughout the element.
  V[3] = 1.0;  // u = (z, 0, 0)
  double H[5], HP[4], PJ[12], G[3], DET = 0;
  TetDetReport rep;
  const int32_t up[3] = {1, 2, 3}, down[3] = {1, 3, 2};
  ASSERT_TRUE(WALLPTTET(0.2, 0.3, 0.0, X.data(), H, V, 4, DET, G, up, PJ, HP, 1, kCord, 1, rep));
  EXPECT_EQ(DET, 0.1666666716337204);
  EXPECT_EQ(HP[0], 1.0);
  EXPECT_NEAR(G[0], 1.0, 1e-15);
  EXPECT_NEAR(G[1], 0.0, 1e-15);
  EXPECT_NEAR(G[2], 0.0, 1e-15);
  // Swapping two face nodes turns the normal over and with it the sign of G; HP[0] is now 1 - 0.2
  // - 0.3 = 0.5.
  WALLPTTET(0.2, 0.3, 0.0, X.data(), H, V, 4, DET, G, down, PJ, HP, 4, kCord, 1, rep);
  EXPECT_NEAR(G[0], -1.0, 1e-15);
  EXPECT_NEAR(HP[0], 0.5, 1e-15);
}

TEST(WallFacePoints, FacePressureInterpolatesTheCurrentNodalPressures) {
  std::vector<double> GNODE(22 * 3, 0.0);
  const double p[3] = {10.0, 20.0, 40.0};
  for (int n = 0; n < 3; ++n) {
    GNODE[22 * n + 6] = -99.0;  // previous level, not read
    GNODE[22 * n + 7] = p[n];
  }
  // The weights 0.5, 0.2, 0.3 fall on nodes 3, 1, 2, so TZ = -(20 + 2 + 6) = -28.
  const int32_t NODES[3] = {3, 1, 2};
  double H[3], TX = 5, TY = 5, TZ = 5;
  FACEPRES(0.2, 0.3, NODES, H, GNODE.data(), TX, TY, TZ);
  EXPECT_NEAR(H[0], 0.5, 1e-15);
  EXPECT_EQ(TX, 0.0);
  EXPECT_EQ(TY, 0.0);
  EXPECT_NEAR(TZ, -(0.5 * 40.0 + 0.2 * 10.0 + 0.3 * 20.0), 1e-13);
}

}  // namespace
