// The older step driver in place of STEPDRV, on decks read inside the test
// process: converged steady flows equal STEPDRV's and the analytical ones;
// models that need a loop or service that is not available stop at entry.
#include "outside/control/step_driver_older.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/in_process_run.h"

using namespace zirf;
using zirf::testsupport::InProcessOptions;
using zirf::testsupport::InProcessRun;
using zirf::testsupport::run_in_process;

namespace {

double cur(const InProcessRun& r, int n, int kind) {
  return r.gnode[22 * (n - 1) + 2 * (kind - 1) + 1];
}

planar_test::PlanarDeck planar_poiseuille(int N) {
  using namespace planar_test;
  PlanarDeck d;
  d.heading = "POISEUILLE FLOW";
  d.N = N, d.NX = 6, d.NY = 2, d.LX = 3.0, d.LY = 1.0, d.AMI = 0.1;
  if (N == 4) d.IPENAL = 1, d.PENALT = 1.0E6, d.MBAND = 0;
  d.build();
  auto fixed = [](double x, double y) { return on_line(y, 0) || on_line(y, 1.0) || on_line(x, 0); };
  d.fix(1, fixed, [](double, double y) { return 4.0 * y * (1.0 - y); });
  d.fix(2, fixed);
  return d;
}

}  // namespace

TEST(OlderStepDriver, PlanarPoiseuilleOnNineNodesAsTheLiveDriver) {
  const planar_test::PlanarDeck d = planar_poiseuille(9);
  const InProcessRun live = run_in_process("older_planar_live", d.text());
  const InProcessRun older = run_in_process("older_planar", d.text(), {.driver = STEPDRVO});
  ASSERT_EQ(live.status, 0) << live.console;
  ASSERT_EQ(older.status, 0) << older.console;
  ASSERT_EQ(older.gnode.size(), 22u * d.NP());
  EXPECT_EQ(older.gnode, live.gnode);
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.y(n);
    EXPECT_NEAR(cur(older, n, 1), 4.0 * y * (1.0 - y), 1e-6) << "node " << n;
    EXPECT_NEAR(cur(older, n, 2), 0.0, 1e-6) << "node " << n;
  }
}

TEST(OlderStepDriver, PenaltyPressuresAreClearedAfterTheOutput) {
  const planar_test::PlanarDeck d = planar_poiseuille(4);
  const InProcessRun live = run_in_process("older_penalty_live", d.text());
  const InProcessRun older = run_in_process("older_penalty", d.text(), {.driver = STEPDRVO});
  ASSERT_EQ(live.status, 0) << live.console;
  ASSERT_EQ(older.status, 0) << older.console;
  bool live_pressure = false;
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_EQ(cur(older, n, 1), cur(live, n, 1)) << n;
    EXPECT_EQ(cur(older, n, 2), cur(live, n, 2)) << n;
    EXPECT_EQ(cur(older, n, 4), 0.0) << n;
    live_pressure = live_pressure || cur(live, n, 4) != 0.0;
  }
  EXPECT_TRUE(live_pressure);
}

TEST(OlderStepDriver, BubbleTetrahedraRunWithoutTheWallForcePass) {
  // Plane Couette flow, u = 2 y, on 5-function tetrahedra (mixed form).
  tettest::TetDeck d = tettest::box_deck(5, 3, 2, 2, 3.0, 1.0, 1.0);
  d.AMI = 0.5;
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (d.node(n).vertex && (y < 1e-12 || y > 1.0 - 1e-12)) {
      d.prescribe(n, 1, y > 0.5 ? 2.0 : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  const InProcessRun live = run_in_process("older_tet_live", d.text());
  const InProcessRun older = run_in_process("older_tet", d.text(), {.driver = STEPDRVO});
  ASSERT_EQ(live.status, 0) << live.console;
  ASSERT_EQ(older.status, 0) << older.console;
  EXPECT_EQ(older.gnode, live.gnode);
  for (int n = 1; n <= d.NP(); ++n) EXPECT_NEAR(cur(older, n, 1), 2.0 * d.node(n).x[1], 2e-8) << n;
}

// On 4-node rows the output steps leave the Gmsh views before the step file.
TEST(OlderStepDriver, LinearTetrahedraLeaveTheGmshViews) {
  tettest::TetDeck d = tettest::box_deck(4, 2, 2, 2, 2.0, 1.0, 1.0);
  d.IPENAL = 1, d.PENALT = 1.0E6, d.AMI = 0.5;
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (y < 1e-12 || y > 1.0 - 1e-12) {
      d.prescribe(n, 1, y > 0.5 ? 2.0 : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  const InProcessRun older = run_in_process("older_tet4", d.text(), {.driver = STEPDRVO});
  ASSERT_EQ(older.status, 0) << older.console;
  for (const char* view : {"VectorVelocity 0001.pos", "Pressure 0001.pos", "Temperature 0001.pos",
                           "ShearStress 0001.pos", "ZIRF0001.vtk"})
    EXPECT_NE(std::find(older.files.begin(), older.files.end(), view), older.files.end())
        << view << " among " << ::testing::PrintToString(older.files);
  for (int n = 1; n <= d.NP(); ++n) EXPECT_NEAR(cur(older, n, 1), 2.0 * d.node(n).x[1], 2e-7) << n;
}

TEST(OlderStepDriver, HexahedralChannelWithTheWallForcePass) {
  hextest::HexDeck d;
  d.NX = 4, d.NY = 2, d.NZ = 1, d.LX = 2.0, d.LY = 1.0, d.LZ = 0.25;
  d.codes = [&](int, int j, int) {
    const int plate = (j == 0 || j == d.NY) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 0};
  };
  d.pressure_on_x_face(false, 8.0);
  const InProcessRun older = run_in_process("older_hex", d.text(), {.driver = STEPDRVO});
  const InProcessRun live = run_in_process("older_hex_live", d.text());
  ASSERT_EQ(older.status, 0) << older.console;
  // The penalty form's nodal pressures are cleared after the output.
  for (int n = 1; n <= d.NP(); ++n)
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(cur(older, n, k), cur(live, n, k)) << n;
}

TEST(OlderStepDriver, ModelsItCannotRunStopAtEntry) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* named;
  };
  const Case cases[] = {
      {"pressure correction on 9-node rows", [] { CTLGEN.METOD = 4; }, "PCORR2D"},
      {"flow with heat transfer", [] { ELCTL.INDFL = 0; }, "INDFL 0"},
  };
  const planar_test::PlanarDeck d = planar_poiseuille(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InProcessRun r =
        run_in_process("older_refused", d.text(), {.driver = STEPDRVO, .after_input = c.change});
    EXPECT_EQ(r.status, kStopInput);
    EXPECT_NE(r.console.find(c.named), std::string::npos) << r.console;
    EXPECT_NE(r.listing.find("THE ANALYSIS CANNOT RUN THIS MODEL"), std::string::npos);
    EXPECT_EQ(r.console.find("ITER="), std::string::npos);
  }
}

namespace {

// A stand-in for the pressure-correction loop: sub-step 0 sets up the system
// of velocity X, sub-step 2 that of velocity Y, sub-step 3 ends the step.
// Each system is diagonal (2 x = 2 (10 k + i)) over the component's
// equations, numbered 1, 2, ... by the loop.
void fake_pressure_correction(LOOPARGS2D& l, const double*, int, const PCORRTABLES&, int& ISTEP) {
  const int kind = ISTEP == 0 ? 1 : 2;
  if (ISTEP == 3) {
    ISTEP = 5;
    return;
  }
  int neq = 0;
  for (int n = 1; n <= l.NP; ++n) {
    int32_t& e = l.ID[11 * (n - 1) + kind - 1];
    if (e != 0) e = ++neq;
  }
  for (int i = 1; i <= neq; ++i) {
    l.MAXA[i - 1] = i;
    l.SKYA[i - 1] = 2.0;
    l.RHSX[i - 1] = 2.0 * (10 * kind + i);
  }
  ISTEP = kind;
}

}  // namespace

TEST(OlderStepDriver, PressureCorrectionSolvesEachVelocityComponent) {
  const planar_test::PlanarDeck d = planar_poiseuille(4);
  const InProcessRun r = run_in_process("older_pcorr", d.text(),
                                        {.driver = STEPDRVO, .after_input = [] {
                                           CTLGEN.METOD = 4;
                                           plugged_pressure_correction() = fake_pressure_correction;
                                         }});
  plugged_pressure_correction() = nullptr;
  ASSERT_EQ(r.status, 0) << r.console;
  // Free components take 10 k + their rank among the component's equations;
  // the listing shows every node's value of each component.
  int rank[3] = {0, 0, 0};
  for (int n = 1; n <= d.NP(); ++n)
    for (int k = 1; k <= 2; ++k)
      if (d.nodes[n - 1].codes[k - 1] == 0) {
        EXPECT_EQ(cur(r, n, k), 10 * k + ++rank[k]) << "node " << n << " kind " << k;
      }
  size_t lines = 0;
  for (size_t at = r.listing.find("GNODE = "); at != std::string::npos;
       at = r.listing.find("GNODE = ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u * d.NP());
}

// The pressure-correction scheme settles on the channel flow that the live
// driver's coupled penalty loop finds in one step (its one-point penalty
// pressure is the scheme's element pressure).
TEST(OlderStepDriver, PressureCorrectionSettlesOnTheCoupledChannelFlow) {
  planar_test::PlanarDeck d = planar_poiseuille(4);
  d.periods = {{120, 0.5}};
  d.NPRINT = 120;
  const InProcessRun older = run_in_process(
      "older_pcorr_real", d.text(), {.driver = STEPDRVO, .after_input = [] { CTLGEN.METOD = 4; }});
  d.periods = {{1, 0.5}};
  d.NPRINT = 1;
  const InProcessRun live = run_in_process("older_pcorr_live", d.text());
  ASSERT_EQ(older.status, 0) << older.console;
  ASSERT_EQ(live.status, 0) << live.console;
  for (int n = 1; n <= d.NP(); ++n)
    for (int k = 1; k <= 2; ++k)
      EXPECT_NEAR(cur(older, n, k), cur(live, n, k), 1.0E-4) << n << " " << k;
  EXPECT_NE(older.listing.find("PRITIS 1,2= "), std::string::npos);
}

TEST(OlderStepDriver, RepeatedStepsSwitchTheirConstraintsFirst) {
  // The planar decks' element rows do not run along columns of nodes (their
  // node word 4 lies below word 1), so the switch of the first run refuses them.
  const planar_test::PlanarDeck d = planar_poiseuille(4);
  const InProcessRun r = run_in_process(
      "older_ibound", d.text(), {.driver = STEPDRVO, .after_input = [] { CTLBND.IBOUND = 1; }});
  EXPECT_EQ(r.status, kStopInput);
  EXPECT_NE(r.console.find("BCSWITCH"), std::string::npos) << r.console;
  EXPECT_NE(r.console.find("ITER="), std::string::npos);
}
