#include "outside/solid/centre_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/node_rows.h"

using namespace zirf;

namespace {

// A 3 x 4 grid of nodes at x = 1, 2, 3 and y = 0..3; the first row names
// nodes 2 and 6, so the centre node is NP - 3 = 9. Node 1 alone has both
// velocities prescribed.
TEST(CentreScaling, FollowsItsFormulas) {
  constexpr double kPi = std::numbers::pi;
  const int NP = 12;
  std::vector<double> CORD(3 * NP, 7.0), GNODE(22 * NP, -5.0);
  for (int n = 1; n <= NP; ++n) {
    XYZ(CORD.data(), 1, n) = 1 + (n - 1) % 3;
    XYZ(CORD.data(), 2, n) = (n - 1) / 3;
  }
  std::vector<double> CCORD = CORD;
  std::vector<int32_t> ID(11 * NP, 1);
  IDROW(ID.data(), 1, 1) = IDROW(ID.data(), 2, 1) = 0;
  const int32_t NEL[] = {2, 3, 4, 6, 1};
  const double t = 0.1;
  CENSCALE2D(CCORD.data(), NEL, NP, t, VelocityCodes{ID.data(), kIdWords}, GNODE.data(),
             CORD.data());

  const double xc = XYZ(CORD.data(), 1, 9), yc = XYZ(CORD.data(), 2, 9);
  const double phi = 2 * kPi * (t + 0.25);
  const double c = std::cbrt(1.25), a = (c - 1) / (c + 1);  // the amplitude of V = 0.25
  for (int n = 1; n <= NP; ++n) {
    const double x0 = XYZ(CORD.data(), 1, n), y0 = XYZ(CORD.data(), 2, n);
    EXPECT_NEAR(XYZ(CCORD.data(), 1, n), (1 + 5 * a * std::sin(phi)) * (x0 - xc) + xc, 1e-15);
    EXPECT_NEAR(XYZ(CCORD.data(), 2, n), (1 + a * std::sin(phi)) * (y0 - yc) + yc, 1e-15);
    EXPECT_EQ(XYZ(CCORD.data(), 3, n), 7.0);
  }
  const double x1 = XYZ(CORD.data(), 1, 1), y1 = XYZ(CORD.data(), 2, 1);
  EXPECT_NEAR(CURVAL(GNODE.data(), 1, 1), (x1 - xc) * 2 * kPi * 5 * a * std::cos(phi), 1e-13);
  EXPECT_NEAR(CURVAL(GNODE.data(), 2, 1), (y1 - yc) * 2 * kPi * a * std::cos(phi), 1e-13);
  EXPECT_EQ(CURVAL(GNODE.data(), 1, 2), -5.0);  // velocities free: not written
}

}  // namespace
