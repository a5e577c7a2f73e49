#include "fluid_planar/split2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "fluid_planar/planar_model.h"
#include "fluid_planar/split_model.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

class Split2D : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    attach_output(56, listing);
    set_console(&con);
  }
  void TearDown() override {
    close_chan(56);
    set_console(nullptr);
  }
  std::ostringstream listing, con;
};

// A closed tank under gravity whose top y = 1 is held at pressure 0: the
// fluid stays at rest and the pressure is hydrostatic, with the buoyancy
// reference (1 + BETA TETAO) in both body forces.
TEST_F(Split2D, TankAtRestStaysHydrostatic) {
  for (const double betateta : {0.0, 0.25}) {
    SplitModel s(make_grid(4, 4, 5, 1.0, 1.0));
    PlanarModel& m = s.m;
    m.GUSM = 1.3, m.AMI = 1.0E-3, m.FB3 = -9.81, m.BETA = betateta / 2.0, m.TETAO = 2.0;
    m.NSTAC = 0, m.DT = 0.05;
    for (int n = 1; n <= m.NP; ++n) m.code(5, n) = 1;
    prescribe(
        m, 1, [](double x, double y) { return near(x, 0) || near(x, 1) || near(y, 0); },
        [](double, double) { return 0.0; });
    prescribe(
        m, 2, [](double x, double y) { return near(x, 0) || near(x, 1) || near(y, 0); },
        [](double, double) { return 0.0; });
    prescribe(
        m, 4, [](double, double y) { return near(y, 1); }, [](double, double) { return 0.0; });
    s.number();
    const double g = 1.3 * 9.81 * (1.0 + betateta);
    for (int k = 0; k < 10; ++k) {
      s.step();
      for (int n = 1; n <= m.NP; ++n) {
        EXPECT_NEAR(m.cur(1, n), 0.0, 1e-14) << n;
        EXPECT_NEAR(m.cur(2, n), 0.0, 1e-14) << n;
        EXPECT_NEAR(m.cur(4, n), g * (1.0 - m.y(n)), 1e-12) << n;
      }
    }
    // The mass of a node is its share of the area: a quarter of each element.
    EXPECT_NEAR(s.XMASS[m.node(2, 2) - 1], 1.0 / 20.0, 1e-15);
    EXPECT_NEAR(s.XMASS[m.node(0, 0) - 1], 1.0 / 80.0, 1e-15);
  }
}

// The surface records add nothing, but each point of a side is traced in each
// of the four sub-steps; every sub-step is reported on the console.
TEST_F(Split2D, SidesAreTracedAndSubStepsReported) {
  SplitModel s(make_grid(4, 1, 1, 1.0, 1.0));
  PlanarModel& m = s.m;
  m.GUSM = 1.0, m.AMI = 1.0, m.NSTAC = 0, m.DT = 0.1;
  m.NGPSIL = {1, m.NEL[1], m.NEL[2], 1, 1, 0, 0, 0};
  for (int n = 1; n <= m.NP; ++n) m.code(5, n) = 1;
  m.code(4, 1) = 1;
  s.number();
  s.step();
  size_t lines = 0;
  const std::string t = listing.str();
  for (size_t p = t.find("NBREL="); p != std::string::npos; p = t.find("NBREL=", p + 1)) ++lines;
  EXPECT_EQ(lines, 8u);
  for (int k = 2; k <= 5; ++k)
    EXPECT_NE(con.str().find(fline_text({"ISTEP= ", k})), std::string::npos) << con.str();
}

}  // namespace

namespace {

// A channel 0 < x < 2, 0 < y < 1 of 4-node elements driven by a body force
// along x, walls held, both ends open with v = 0 (and p = 0 in the split-step
// scheme): the steps reach the steady penalty solution of the coupled loop on
// the same mesh, the plane Poiseuille flow u = g y (1 - y) / (2 nu).
void channel_codes(PlanarModel& m) {
  m.GUSM = 1.0, m.AMI = 1.0E-3, m.FB2 = 8.0E-5;
  for (int n = 1; n <= m.NP; ++n) m.code(5, n) = 1;
  prescribe(
      m, 1, [](double, double y) { return near(y, 0) || near(y, 1); },
      [](double, double) { return 0.0; });
  prescribe(
      m, 2, [](double x, double y) { return near(x, 0) || near(x, 2) || near(y, 0) || near(y, 1); },
      [](double, double) { return 0.0; });
}

// Centreline velocity at x = 1 and the flow rate through x = 1 (trapezoids).
std::pair<double, double> profile(PlanarModel& m) {
  double uc = 0.0, q = 0.0;
  for (int j = 0; j + 1 < m.PY; ++j) {
    const int a = m.node(m.PX / 2, j), b = m.node(m.PX / 2, j + 1);
    q += 0.5 * (m.cur(1, a) + m.cur(1, b)) * (m.y(b) - m.y(a));
    if (near(m.y(a), 0.5)) uc = m.cur(1, a);
  }
  return {uc, q};
}

TEST_F(Split2D, ChannelReachesTheSteadyCoupledResult) {
  testsupport::set_fluid_material(1, 1.0, 1.0E-3, 0.0, 0.0);
  PlanarModel c = make_grid(4, 4, 8, 2.0, 1.0);
  channel_codes(c);
  c.PENALT = 1.0E4;
  for (int n = 1; n <= c.NP; ++n) c.code(4, n) = 1;
  number_equations(c);
  solve(c, false, 20, 1e-12);
  const auto [uc_ref, q_ref] = profile(c);
  EXPECT_NEAR(uc_ref, 0.01, 2e-4);

  SplitModel s(make_grid(4, 4, 8, 2.0, 1.0));
  PlanarModel& m = s.m;
  channel_codes(m);
  prescribe(
      m, 4, [](double x, double) { return near(x, 0) || near(x, 2); },
      [](double, double) { return 0.0; });
  m.NSTAC = 0, m.DT = 2.0;
  s.number();
  for (int k = 0; k < 400; ++k) s.step();
  const auto [uc, q] = profile(m);
  EXPECT_NEAR(uc, uc_ref, 0.01 * uc_ref);
  EXPECT_NEAR(q, q_ref, 0.01 * q_ref);
}

}  // namespace
