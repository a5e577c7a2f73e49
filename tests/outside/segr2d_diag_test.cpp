#include "outside/fluid_planar/segr2d_diag.h"

#include <gtest/gtest.h>

#include <vector>

#include "fluid_planar/planar_model.h"
#include "support/captured_output.h"
#include "support/expect_stop.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

class Segr2dDiagTest : public testsupport::CapturedOutput {};

// The single-precision rule constants leave about 1e-7 relative.
constexpr double kTol = 1.0E-6;

// A 2 x 2 mesh of squares of side 0.5 in a uniform stream u = v = 1, plain
// weighting: every element has S(i,i) = rho A / (9 DT) + 2 mu / 3 + C(i,i),
// and the C(i,i) = +-rho h / 6 (u + v) of its corners cancel, so each
// element's residual is r = -4 (rho A / (9 DT) + 2 mu / 3).
struct DiagCase {
  PlanarModel m = make_grid(4, 2, 2, 1.0, 1.0);
  std::vector<double> X = std::vector<double>(4, 9.0), Q = {10.0, 20.0, 30.0, 40.0};
  std::vector<int32_t> IELEQ = {2, 1, 0, 1};
  std::vector<double> DIV = {2.0, 0.0, 4.0, 0.0}, COEF = std::vector<double>(32, 0.0);
  DiagCase() {
    m.GUSM = 1.0;
    m.AMI = 0.3;
    m.DT = 0.5;
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = 1.0;
      m.cur(2, n) = 1.0;
      m.code(1, n) = 0;
    }
    // Component 1 has equations at the centre node 5 (1) and node 2 (2).
    m.code(1, 5) = 1;
    m.code(1, 2) = 2;
    for (int e = 1; e <= 4; ++e)
      for (int j = 0; j < 4; ++j) COEF[8 * (e - 1) + j] = 0.1 * (j + 1) + e;
  }
  void run(int ISW) {
    LOOPARGS2D L = make_args(m);
    SEGR2DDIAG(L, m.VMESH.data(), 0,
               {X.data(), 4, Q.data(), IELEQ.data(), ISW, DIV.data(), COEF.data(), 1});
    EXPECT_EQ(L.NBREL, 5);
  }
};

TEST_F(Segr2dDiagTest, ResidualsAndCorrectionsByHand) {
  DiagCase c;
  c.run(0);
  const double r = -4.0 * (0.25 / (9.0 * 0.5) + 0.2);
  // Element 2 adds at 1 after element 1 added at 2: nothing is wiped.
  EXPECT_NEAR(c.X[0], 2.0 * r, kTol);
  EXPECT_NEAR(c.X[1], r, kTol);
  EXPECT_EQ(c.X[2], 0.0);
  EXPECT_EQ(c.X[3], 0.0);
  // Node 5 is corner 1, 2, 4, 3 of elements 1..4; node 2 corner 4 and 3 of
  // elements 1 and 2.
  auto B = [](int e, int corner) { return 0.1 * corner + e; };
  const double x1 = 2.0 * r, x2 = r;
  const double expected[4] = {10.0 - B(1, 1) / 2.0 * x1 - B(1, 4) / 4.0 * x2,
                              20.0 - B(2, 2) / 2.0 * x1 - B(2, 3) / 4.0 * x2,
                              30.0 - B(3, 4) / 2.0 * x1, 40.0 - B(4, 3) / 2.0 * x1};
  for (int e = 0; e < 4; ++e) EXPECT_NEAR(c.Q[e], expected[e], kTol) << "element " << e + 1;
}

TEST_F(Segr2dDiagTest, NonZeroSwitchFormsNoResiduals) {
  DiagCase c;
  c.run(1);
  for (double x : c.X) EXPECT_EQ(x, 0.0);
  EXPECT_EQ(c.Q, (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
}

TEST_F(Segr2dDiagTest, RefusesNineNodesAndShortVectors) {
  {
    DiagCase c;
    c.m.code(1, 9) = 7;  // more equations than the vector holds
    zirf::testing::expect_stop([&] { c.run(0); });
  }
  PlanarModel m = make_grid(9, 1, 1, 1.0, 1.0);
  LOOPARGS2D L = make_args(m);
  std::vector<double> X(25), Q(1), D(50), B(8);
  std::vector<int32_t> I(1, 1);
  zirf::testing::expect_stop([&] {
    SEGR2DDIAG(L, nullptr, 0, {X.data(), 25, Q.data(), I.data(), 0, D.data(), B.data(), 1});
  });
  EXPECT_NE(screen.str().find("4 NODES ONLY"), std::string::npos);
}

}  // namespace
