// A vertical slot open at both ends, its walls at different temperatures,
// run through the program on a fixed mesh and under both moving-mesh forms:
// every form takes the same body force, the fluid's weight with its
// buoyancy, so the flow is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::planar_test::PlanarRunTest;

namespace {

struct Case {
  const char* name;
  int IALE;
  double PENALT;  // 0 mixed, else the penalty form
  double BETA, TETA0;
};

class BuoyantSlot : public PlanarRunTest, public ::testing::WithParamInterface<Case> {};

// The slot 0 < x < W, 0 < y < H (4 x 6 nine-node elements), gravity g down
// y, rho 1, mu 1: the walls hold the fluid, T 0 at x = 0 and 1 at x = W, both
// ends open, at different heights, so that nothing holds a pressure: they
// carry zero traction. The body force along y is -rho g (1 + BETA TETA0 -
// BETA T), T = x / W, and p = 0 with the developed flow
// v = (rho g / mu) ((1 + BETA TETA0)(x^2 - W x) / 2 - BETA (x^3 - W^2 x) / (6 W)),
// whose nodal values quadratic elements hold. BETA 1 and TETA0 -1 make the
// weight's factor vanish, leaving the buoyancy alone (peak 0.032); BETA 0
// leaves the weight alone (peak 0.0625, downwards).
TEST_P(BuoyantSlot, IsTheDevelopedFlowOfItsBodyForceUnderEveryForm) {
  const Case& c = GetParam();
  const double W = 1.0, H = 3.0, g = 0.5, mu = 1.0;
  PlanarDeck d;
  d.heading = std::string("BUOYANT SLOT ") + c.name;
  d.N = 9, d.NX = 4, d.NY = 6, d.LX = W, d.LY = H;
  d.INDFL = 0, d.CONDUC = 1.0, d.SPECH = 1.0, d.AMI = mu;
  d.GY = -g, d.BETA = c.BETA, d.TETA0 = c.TETA0;
  d.IALE = c.IALE, d.MAXIT = 20, d.EPSTR = 1.0E-9;
  if (c.PENALT > 0.0) d.IPENAL = 1, d.PENALT = c.PENALT, d.MBAND = 0;
  d.build();
  auto wall = [&](double x, double) { return on_line(x, 0.0) || on_line(x, W); };
  d.fix(1, wall);
  d.fix(2, wall);
  d.fix(5, wall, [&](double x, double) { return x / W; });
  const ProgramRun r = run(d);
  const MeshioFile m = meshio_read(r.dir, "ZIRF0001.vtk");
  const size_t np = d.NP();
  const std::vector<double>&U = m["Velocities"], &p = m["Pressures"], &T = m["Temperatures"];
  ASSERT_TRUE(U.size() == 3 * np && p.size() == np && T.size() == np) << m.error;
  const double tol = 1.0E-6 * g * W * W / mu;
  auto v = [&](double x) {
    return g / mu *
           ((1.0 + c.BETA * c.TETA0) * (x * x - W * x) / 2.0 -
            c.BETA * (x * x * x - W * W * x) / (6.0 * W));
  };
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.x(n);
    EXPECT_NEAR(U[3 * (n - 1)], 0.0, tol) << "node " << n;
    EXPECT_NEAR(U[3 * (n - 1) + 1], v(x), tol) << "node " << n;
    EXPECT_NEAR(T[n - 1], x / W, 1.0E-8) << "node " << n;
    EXPECT_NEAR(p[n - 1], 0.0, 1.0E-6 * g * H) << "node " << n;
  }
}

const Case kCases[] = {
    {"BuoyancyOnAFixedMesh", 0, 0.0, 1.0, -1.0}, {"BuoyancyUnderIale1", 1, 0.0, 1.0, -1.0},
    {"BuoyancyUnderIale2", 2, 0.0, 1.0, -1.0},   {"BuoyancyUnderIale2Penalty", 2, 1.0E6, 1.0, -1.0},
    {"WeightOnAFixedMesh", 0, 0.0, 0.0, 0.0},    {"WeightUnderIale2", 2, 0.0, 0.0, 0.0},
};
auto case_name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Forms, BuoyantSlot, ::testing::ValuesIn(kCases), case_name);

}  // namespace
