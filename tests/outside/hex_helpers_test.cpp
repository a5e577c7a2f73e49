/*
 * Tests the small geometry helpers for hexahedra and the upwind weights at the element centre.
 * Expected values are worked by hand, except the centre derivatives, which are compared with those
 * of HEXSHPUP. The node count of PNTXYZ comes from the shared record VISC2D, so that test resets
 * the records first.
 */
#include "outside/elements/hex_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/records.h"
#include "elements/hex_shape.h"

using namespace zirf;

namespace {

TEST(HexHelpers, DistancesPointsAndUpwindCriterion) {
  const double A[3] = {4, 6, 3}, B[3] = {1, 2, 3};
  EXPECT_EQ(DIST3(A, B), 5.0);
  double U[3];
  UNITVEC3(A, B, U);
  EXPECT_DOUBLE_EQ(U[0], 0.6);
  EXPECT_DOUBLE_EQ(U[1], 0.8);
  EXPECT_EQ(U[2], 0.0);

  reset_records();
  double X[63] = {};
  // Coordinates lie in blocks of 21 per direction. With weights 0.25 and 0.75, x is 0.25 * 1 +
  // 0.75 * 3 = 2.5.
  X[0] = 1, X[1] = 3, X[21] = 2, X[22] = 4, X[42 + 1] = 8;
  const double H[2] = {0.25, 0.75};
  double P[3] = {9, 9, 9};
  PNTXYZ(X, H, P);  // no node count: the point is the origin
  EXPECT_EQ(P[0] + P[1] + P[2], 0.0);
  VISC2D.N = 2;
  PNTXYZ(X, H, P);
  EXPECT_EQ(P[0], 2.5);
  EXPECT_EQ(P[1], 3.5);
  EXPECT_EQ(P[2], 6.0);

  const struct {
    double x, y;
  } cases[] = {{2.0, 0.5}, {1.0, 0.0}, {0.3, 0.0}, {-1.0, 0.0}, {-4.0, -0.75}};
  // Between -1 and 1 the result is 0. Beyond that it is the sign minus 1/x: 2 gives 1 - 0.5 = 0.5.
  for (const auto& c : cases) EXPECT_EQ(UPWCRIT(c.x), c.y) << c.x;
}

TEST(Upwopt8, CentreDerivativesAndOptimalWeights) {
  // A box 2 x 1 x 0.5: nodes 1 and 8 differ by 1 in y and 0.5 in z.
  double X[63] = {};
  for (int i = 0; i < 8; ++i) {
    X[i] = 1.0 * HEX_CORNER[0][i];
    X[21 + i] = 0.5 * HEX_CORNER[1][i];
    X[42 + i] = 0.25 * HEX_CORNER[2][i];
  }
  double VN[24] = {};
  double W[8], PJ[24];
  for (int i = 0; i < 8; ++i) W[i] = 0.125;
  UPWOPT8(X, VN, W, PJ, 8, 1.0);
  HexPoint centre;
  const std::vector<double> rest(40, 0.0);
  const int32_t nel[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  ILANG = 1;
  HEXSHPUP(0, 0, 0, X, 0, rest.data(), 1, 1.0, 8, 6, 0, nel, centre);
  for (int k = 0; k < 24; ++k) EXPECT_NEAR(PJ[k], centre.PJ[k], 1e-15);
  for (double w : W) EXPECT_EQ(w, 0.125);  // at rest nothing changes

  // v = (0, 2, 1) everywhere. Diffusion-dominated: almost no change.
  // Convection-dominated: tau -> 0.5 (|v_y h_y| + |v_z h_z|) / |v|^2.
  for (int i = 0; i < 8; ++i) VN[8 + i] = 2, VN[16 + i] = 1;
  for (double ami : {1.0E6, 1.0E-9}) {
    for (int i = 0; i < 8; ++i) W[i] = 0.125;
    UPWOPT8(X, VN, W, PJ, 8, ami);
    // The convective limit is 0.5 * 2.5 / 5 = 0.25.
    const double tau = ami > 1 ? 0.0 : 0.5 * (2 * 1.0 + 1 * 0.5) / 5.0;
    double sum = 0.0;
    for (int i = 0; i < 8; ++i) {
      // This is the velocity times the gradient of the node's shape function. These gradients sum
      // to zero over the nodes, which is why the weights still sum to 1.
      const double along = 2 * PJ[3 * i + 1] + PJ[3 * i + 2];
      EXPECT_NEAR(W[i] - 0.125, along * tau, 1e-6) << "AMI " << ami << " node " << i + 1;
      sum += W[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-14);
  }
}
}  // namespace
