#include "fluid_planar/presgp2d.h"

#include <gtest/gtest.h>

#include "fluid_planar/planar_model.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

constexpr double kG = 0.5773502588272095;

class Presgp2dTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_records(); }
};

std::vector<double> pressures(PlanarModel& m, double PENALT, int IDPRIT) {
  std::vector<double> P(static_cast<size_t>(IDPRIT) * m.NET, -99.0);
  PRESGP2D(m.GNODE.data(), m.NEL.data(), m.CCORD.data(), P.data(), m.INDAX, m.N, IDPRIT, PENALT,
           m.NET, 0.1, 56, 1.0, 1.0);
  return P;
}

// -PENALT div v at the points of each element, in the order r outer, s inner:
// one centre value for 4 nodes, four values for 9 nodes. With u = x^2 / 2 the
// divergence is x, so each value tells where it was taken.
TEST_F(Presgp2dTest, PenaltyPressureAtTheReducedPoints) {
  const double lambda = 1.0E5;
  {
    SCOPED_TRACE("4 nodes");
    PlanarModel m = make_grid(4, 2, 1, 4.0, 2.0);
    for (int n = 1; n <= m.NP; ++n) m.cur(1, n) = 0.7 * m.x(n) + 3.0;  // div 0.7
    const std::vector<double> P = pressures(m, lambda, 1);
    ASSERT_EQ(P.size(), 2u);
    EXPECT_NEAR(P[0], -0.7 * lambda, 1.0E-9 * lambda);
    EXPECT_NEAR(P[1], -0.7 * lambda, 1.0E-9 * lambda);
  }
  {
    SCOPED_TRACE("9 nodes");
    PlanarModel m = make_grid(9, 1, 1, 2.0, 2.0);  // x = 1 + r, y = 1 + s
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = 0.5 * m.x(n) * m.x(n);
      m.cur(2, n) = 0.25 * m.y(n) * m.y(n);  // div x + y / 2
    }
    const std::vector<double> P = pressures(m, lambda, 4);
    const double r[4] = {kG, kG, -kG, -kG}, s[4] = {kG, -kG, kG, -kG};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(P[k], -lambda * ((1.0 + r[k]) + 0.5 * (1.0 + s[k])), 1.0E-6) << "point " << k;
  }
}

// A uniform field has no divergence; in an axisymmetric element a uniform
// radial velocity u leaves the hoop part -PENALT u / R', R' the radius from
// the four corners.
TEST_F(Presgp2dTest, UniformFlowAndTheHoopTerm) {
  const double lambda = 1.0E3, u = 0.2;
  PlanarModel m = make_grid(9, 1, 1, 2.0, 2.0);
  for (int n = 1; n <= m.NP; ++n) {
    m.CCORD[3 * (n - 1)] += 1.0;  // radius 1..3
    m.cur(1, n) = u;
    m.cur(2, n) = -0.4;
  }
  std::vector<double> P = pressures(m, lambda, 4);
  for (double p : P) EXPECT_NEAR(p, 0.0, 1.0E-9);
  m.INDAX = 1;
  P = pressures(m, lambda, 4);
  const double r[4] = {kG, kG, -kG, -kG};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(P[k], -lambda * u / (2.0 + r[k]), 1.0E-9) << k;
}

}  // namespace
