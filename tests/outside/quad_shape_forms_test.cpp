#include "outside/elements/quad_shape_forms.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "support/captured_output.h"

using namespace zirf;

namespace {

using QuadShapeForms = testsupport::CapturedOutput;

// The unit square [0, 1]^2 as a 4-node element: node 1 at (1, 1), then
// counter-clockwise. Its value vector: vx = 3y, vy = 0, corner pressures 2,
// T = 4y and the further field 6x - y.
TEST_F(QuadShapeForms, Shp2d2AddsTheFourthFieldAndPressureInTheTraction) {
  const double X[4] = {1, 0, 0, 1}, Y[4] = {1, 1, 0, 0};
  double V[20] = {};
  for (int i = 0; i < 4; ++i) {
    V[i] = 3.0 * Y[i];
    V[8 + i] = 2.0;
    V[12 + i] = 4.0 * Y[i];
    V[16 + i] = 6 * X[i] - Y[i];
  }
  Shp2dPoint pt;
  SHP2D2(0.3, -1.0, 1, V, pt, X, Y, 4, 0.5, 0.0, 0, 0.25, 1.0, 0, 1, kUnit);
  EXPECT_EQ(pt.HP[0], 1.0);  // a constant first pressure function
  EXPECT_NEAR(pt.DPHIX, 6.0, 1e-13);
  EXPECT_NEAR(pt.DPHIY, -1.0, 1e-13);
  // p = HP . (2, 2, 2, 2) with HP(1) = 1 at (0.3, -1): 2 (1 + 0.35 + 0.65) = 4.
  EXPECT_NEAR(pt.P, 4.0, 1e-14);
  EXPECT_NEAR(pt.FX, -0.5 * 3.0, 1e-14);
  EXPECT_NEAR(pt.FY, 4.0, 1e-14);  // - P n_y with n = (0, -1)
  EXPECT_NEAR(ELCTL.WSH2D1, -3.0, 1e-14);
  SHP2D2(0.3, -1.0, 2, V, pt, X, Y, 4, 0.5, 0.0, 0, 0.25, 1.0, 0, 1, kUnit);
  EXPECT_EQ(pt.FX, 0.0);
  EXPECT_EQ(pt.FY, 0.0);
  EXPECT_NEAR(pt.FN, 0.25 * 4.0, 1e-14);  // -CONDUC dT/dn, dT/dn = -4

  // PNTXY2D: the point (0.65, 0) of the edge, and nothing without nodes.
  double x = 1, y = 1;
  PNTXY2D(pt.H, X, Y, 4, x, y);
  EXPECT_NEAR(x, 0.65, 1e-15);
  EXPECT_NEAR(y, 0.0, 1e-15);
  PNTXY2D(pt.H, X, Y, 0, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}

}  // namespace
