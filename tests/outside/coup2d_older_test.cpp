#include "outside/fluid_planar/coup2d_older.h"

#include <gtest/gtest.h>

#include <vector>

#include "fluid_planar/coup2d.h"
#include "fluid_planar/planar_model.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::planar_test;
using zirf::testsupport::set_fluid_material;

namespace {

class Coup2dOlderTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_records(); }
};

void assemble_older(PlanarModel& m, int IKEEPK = 0) {
  std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
  if (!(IKEEPK == 1 && m.ITER > 0)) {
    std::fill(m.SKYA.begin(), m.SKYA.end(), 0.0);
    std::fill(m.SKYL.begin(), m.SKYL.end(), 0.0);
  }
  LOOPARGS2D L = make_args(m);
  COUP2DO(L, m.VMESH.data(), 0, 1.0, IKEEPK, 0);
  EXPECT_EQ(L.NBREL, m.NET + 1);
}

// A channel (or, axisymmetric, a pipe with x the radius) with a parabolic
// inflow, heat carried in at the inlet, cooled walls and buoyancy: the list
// and the material table hold the same fluid.
PlanarModel heated_channel(int N, int INDAX, double PENALT) {
  const double mu = 0.1, rho = 1.0, k = 0.05, c = 2.0;
  set_fluid_material(1, rho, mu, k, c);
  const bool pipe = INDAX == 1;
  PlanarModel m = make_grid(N, pipe ? 2 : 4, pipe ? 4 : 2, pipe ? 1.0 : 2.0, pipe ? 2.0 : 1.0);
  m.GUSM = rho, m.AMI = mu, m.AKT = k, m.CC = c;
  m.INDAX = INDAX;
  m.PENALT = PENALT;
  m.BETA = 0.01, m.FB3 = pipe ? 0.0 : -1.0;
  // Along the flow: s the coordinate across, a the one along.
  auto across = [pipe](double x, double y) { return pipe ? x : y; };
  auto along = [pipe](double x, double y) { return pipe ? y : x; };
  auto profile = [&](double x, double y) {
    const double s = across(x, y);
    return pipe ? 0.05 * (1.0 - s * s) : 4.0 * s * (1.0 - s);
  };
  auto zero = [](double, double) { return 0.0; };
  auto wall = [&](double x, double y) {
    return pipe ? near(x, 1.0) : (near(y, 0.0) || near(y, 1.0));
  };
  auto inlet = [&](double x, double y) { return near(along(x, y), 0.0); };
  const int axial = pipe ? 2 : 1, radial = pipe ? 1 : 2;
  prescribe(
      m, axial, [&](double x, double y) { return wall(x, y) || inlet(x, y); }, profile);
  prescribe(
      m, radial,
      [&](double x, double y) { return wall(x, y) || inlet(x, y) || (pipe && near(x, 0.0)); },
      zero);
  prescribe(m, 5, inlet, [&](double x, double y) { return 1.0 + across(x, y); });
  prescribe(m, 5, wall, zero);
  if (PENALT >= 1.0)
    prescribe(
        m, 4, [](double, double) { return true; }, zero);
  number_equations(m);
  return m;
}

// Where both loops form the same element (no side records, the pressure
// coupling exact under either rule on rectangles, material words equal)
// they find the same flow and temperatures; on 4-node penalty elements, where
// the pressure functions differ, the same velocities. The rules' constants
// are single-precision values, so the full and the reduced rule agree on the
// coupling to about 5e-8 relative, not to round-off.
TEST_F(Coup2dOlderTest, AgreesWithTheCoupledLoop) {
  struct Case {
    const char* what;
    int N, INDAX;
    double PENALT;
    std::vector<int> kinds;
  };
  const Case cases[] = {{"9-node channel", 9, 0, 0.0, {1, 2, 4, 5}},
                        {"9-node pipe", 9, 1, 0.0, {1, 2, 4, 5}},
                        {"4-node penalty channel", 4, 0, 1.0e6, {1, 2, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanarModel live = heated_channel(c.N, c.INDAX, c.PENALT);
    PlanarModel older = heated_channel(c.N, c.INDAX, c.PENALT);
    EXPECT_LT(solve(live, false, 30, 1.0E-12), 30);
    EXPECT_LT(solve(older, false, 30, 1.0E-12, [](PlanarModel& m) { assemble_older(m); }), 30);
    double scale = 0.0, diff = 0.0;
    for (int n = 1; n <= live.NP; ++n)
      for (int k : c.kinds) {
        scale = std::max(scale, std::abs(live.cur(k, n)));
        diff = std::max(diff, std::abs(live.cur(k, n) - older.cur(k, n)));
      }
    EXPECT_GT(scale, 0.05);
    EXPECT_LT(diff, 2.0E-7 * scale);
  }
}

// Kind 6 obeys a Laplace equation of its own: a field linear in the
// coordinates (along the axis when axisymmetric) held on the boundary is
// reproduced inside.
TEST_F(Coup2dOlderTest, KindSixIsALaplaceField) {
  for (const int INDAX : {0, 1}) {
    SCOPED_TRACE(INDAX);
    PlanarModel m = make_grid(9, 2, 2, 1.0, 1.0);
    for (int n = 1; n <= m.NP; ++n) m.CCORD[3 * (n - 1)] += 0.5;  // off the axis
    m.AMI = 1.0;
    m.INDAX = INDAX;
    auto phi = [INDAX](double x, double y) { return 1.0 + 3.0 * y + (INDAX == 1 ? 0.0 : 2.0 * x); };
    auto all = [](double, double) { return true; };
    auto zero = [](double, double) { return 0.0; };
    prescribe(m, 1, all, zero);
    prescribe(m, 2, all, zero);
    prescribe(m, 4, all, zero);
    prescribe(m, 5, all, zero);
    for (int n = 1; n <= m.NP; ++n) {
      m.code(6, n) = 0;
      if (near(m.x(n), 0.5) || near(m.x(n), 1.5) || near(m.y(n), 0.0) || near(m.y(n), 1.0)) {
        m.code(6, n) = 1;
        m.cur(6, n) = phi(m.x(n), m.y(n));
      }
    }
    number_equations(m, false, true);
    solve(m, false, 3, 1.0E-12, [](PlanarModel& p) { assemble_older(p); });
    for (int n = 1; n <= m.NP; ++n) EXPECT_NEAR(m.cur(6, n), phi(m.x(n), m.y(n)), 1.0E-6) << n;
  }
}

// A side record adds its switch times the traction of the current solution;
// a heat side (x switch 3) and a record whose nodes are no side of the
// element add nothing.
TEST_F(Coup2dOlderTest, SideRecordsAddTheirTraction) {
  auto residual = [](std::vector<int32_t> record) {
    PlanarModel m = make_grid(9, 1, 1, 1.0, 1.0);
    m.GUSM = 1.0, m.AMI = 0.3;
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = m.y(n) * m.y(n);
      m.cur(2, n) = 0.2 * m.x(n);
      m.cur(4, n) = 1.0 + m.x(n);
    }
    m.NGPSIL = record;
    number_equations(m);
    m.ITER = 1;
    assemble_older(m, 1);
    return m.RHS;
  };
  PlanarModel g = make_grid(9, 1, 1, 1.0, 1.0);
  const int right_top = g.node(2, 2), right_bottom = g.node(2, 0), left_top = g.node(0, 2);
  const std::vector<double> none = residual({});
  const std::vector<double> once = residual({1, right_top, right_bottom, 1, 1, 0, 0, 0});
  const std::vector<double> twice = residual({1, right_bottom, right_top, 2, 2, 0, 0, 0});
  const std::vector<double> heat = residual({1, right_top, right_bottom, 3, 1, 0, 0, 0});
  const std::vector<double> diagonal = residual({1, left_top, right_bottom, 1, 1, 0, 0, 0});
  double added = 0.0;
  for (size_t i = 0; i < none.size(); ++i) {
    added = std::max(added, std::abs(once[i] - none[i]));
    EXPECT_NEAR(twice[i] - none[i], 2.0 * (once[i] - none[i]), 1e-14) << i;
    EXPECT_EQ(heat[i], none[i]) << i;
    EXPECT_EQ(diagonal[i], none[i]) << i;
  }
  EXPECT_GT(added, 0.1);
}

}  // namespace
