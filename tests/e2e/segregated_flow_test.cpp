// Steady flows run from rest by the segregated scheme (METOD 4) through the
// whole program: plane Couette and duct flow on rows cut into tetrahedra
// (TETSPLIT8, with prisms), a planar channel and an axisymmetric pipe on
// 9-node quadrilaterals (SEGR2D), all in the penalty form with IPENAL 1.
// Every step blends 0.1 % of each pass's solution into the node values, so
// the change of a step falls as 0.999^n and a run ends by the segregated stop
// (EPSTR 1e-8) after about ln(1e-5) / ln(0.999) = 11,500 steps. Its result is
// compared with the coupled scheme's on the same mesh (TETCOUP on the cut
// tetrahedra, COUP2D), and with the exact flow where the mesh holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

constexpr int kSteps = 15000;
constexpr int kPrint = 500;

struct Ending {
  int step = 0;  // the last output step
  VtkPointData values;
};

// The results of the last output step of a run.
Ending last_output(const ProgramRun& run) {
  Ending e;
  for (int k = kPrint; k <= kSteps; k += kPrint)
    if (std::filesystem::exists(run.dir / ("ZIRF" + std::to_string(k) + ".vtk"))) e.step = k;
  if (e.step > 0) e.values = read_vtk(run.read("ZIRF" + std::to_string(e.step) + ".vtk"));
  return e;
}

// Largest difference of the velocities, relative to the largest velocity of REFERENCE.
double velocity_gap(const VtkPointData& a, const VtkPointData& reference) {
  double gap = 0.0, size = 0.0;
  for (size_t i = 0; i < reference.velocity().size(); ++i) {
    gap = std::max(gap, std::abs(a.velocity()[i] - reference.velocity()[i]));
    size = std::max(size, std::abs(reference.velocity()[i]));
  }
  return gap / size;
}

// Runs the segregated deck to its stop and the coupled deck for one step; the
// segregated run must end normally near step 11,500 with the coupled flow.
void expect_segregated_reaches_coupled(const std::string& name, const std::string& segregated,
                                       const std::string& coupled, int np, Ending& seg) {
  const ProgramRun s = run_program(name + "_segregated", segregated);
  const ProgramRun c = run_program(name + "_coupled", coupled);
  ASSERT_EQ(s.status, 0) << s.dir;
  ASSERT_EQ(c.status, 0) << c.dir;
  seg = last_output(s);
  const VtkPointData ref = read_vtk(c.read("ZIRF0001.vtk"));
  ASSERT_EQ(seg.values.np, np);
  ASSERT_EQ(ref.np, np);
  EXPECT_GE(seg.step, 11000);
  EXPECT_LE(seg.step, 12500);
  EXPECT_FALSE(std::filesystem::exists(s.dir / ("ZIRF" + std::to_string(kSteps) + ".vtk")));
  // The run's last line names the step of its last output as the converged one.
  const std::string con = s.console();
  const std::string end = " THE RUN ENDED AT STEP " + std::to_string(seg.step) + " OF PERIOD 1 (";
  EXPECT_NE(con.rfind(end), std::string::npos) << s.dir;
  EXPECT_TRUE(con.ends_with("): THE SEGREGATED PASSES CONVERGED. EXIT STATUS 0\n")) << s.dir;
  EXPECT_LT(velocity_gap(seg.values, ref), 1e-4) << "stopped at step " << seg.step;
}

using zirf::tettest::TetDeck;

// The segregated and the coupled decks of one tetrahedral model.
// The passes of the velocity components see each other through the penalty
// blocks only at the current values, so the smaller PENALT against the
// viscosity AMI, the closer a step comes to the full 0.1 %.
void tet_decks(TetDeck d, int nx, int ny, int nz, int prism_layers, std::string& segregated,
               std::string& coupled, double AMI = 1.0) {
  d.IPENAL = 1;
  d.PENALT = 1.0;
  d.DENS = 1.0;
  d.AMI = AMI;
  d.MBAND = 0;
  coupled = d.text();
  TetDeck s = zirf::tettest::split_box_deck(d, nx, ny, nz, prism_layers);
  s.METOD = 4;
  s.periods = {{kSteps, 0.01}};
  s.NPRINT = kPrint;
  s.EPSTR = 1.0e-8;
  segregated = s.text();
}

// Plates y = 0 (at rest) and y = 1 (moving with U along x); the other faces
// open. u = U y is in the space of every tetrahedron and divergence-free.
TEST(SegregatedFlow, PlaneCouetteOnTetrahedraAndAPrismLayer) {
  const double U = 2.0;
  TetDeck d = zirf::tettest::box_deck(4, 2, 2, 2, 2.0, 1.0, 1.0);
  d.heading = "plane Couette flow, segregated";
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (y < 1e-12 || y > 1.0 - 1e-12) {
      d.prescribe(n, 1, y > 0.5 ? U : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  std::string segregated, coupled;
  tet_decks(d, 2, 2, 2, 1, segregated, coupled);
  Ending e;
  expect_segregated_reaches_coupled("couette_split8", segregated, coupled, d.NP(), e);
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(e.values.velocity()[3 * (n - 1)], U * d.node(n).x[1], 1e-4 * U) << n;
    EXPECT_NEAR(e.values.velocity()[3 * (n - 1) + 1], 0.0, 1e-4 * U) << n;
  }
}

// A square duct along z with the inflow profile w = 16 W x (1 - x) y (1 - y)
// prescribed at z = 0, no slip on its walls and an open outlet, every cell a
// prism and three tetrahedra.
TEST(SegregatedFlow, DuctWithThePrescribedInflowOnPrisms) {
  const double W = 1.0;
  TetDeck d = zirf::tettest::box_deck(4, 2, 2, 3, 1.0, 1.0, 2.0);
  d.heading = "duct flow, segregated";
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    const bool wall = x[0] < 1e-12 || x[0] > 1.0 - 1e-12 || x[1] < 1e-12 || x[1] > 1.0 - 1e-12;
    if (wall || x[2] < 1e-12) {
      d.prescribe(n, 1, 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, wall ? 0.0 : 16.0 * W * x[0] * (1 - x[0]) * x[1] * (1 - x[1]));
    }
  }
  std::string segregated, coupled;
  tet_decks(d, 2, 2, 3, 3, segregated, coupled, 10.0);
  Ending e;
  expect_segregated_reaches_coupled("duct_split8", segregated, coupled, d.NP(), e);
}

using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;

// The decks take nu = 1e-3 (and speeds of 1e-3, Re 1) and PENALT = AMI / 10,
// which couples the two velocity passes weakly. The inflow is uniform, so
// that the flow develops along the channel and the convective and penalty
// terms that couple the passes do not vanish.
std::string planar_text(PlanarDeck d, int METOD) {
  d.METOD = METOD;
  d.IPENAL = 1;
  d.MBAND = 0;
  d.PENALT = 1.0;
  d.DENS = 1.0e4;
  d.AMI = 10.0;
  if (METOD == 4) {
    d.periods = {{kSteps, 0.001}};
    d.NPRINT = kPrint;
    d.EPSTR = 1.0e-8;
  }
  return d.text();
}

// A plane channel 0 < y < 1 with the uniform inflow u = U (U = 1e-3) at
// x = 0, no slip on its walls and an open outlet at x = 4.
TEST(SegregatedFlow, PlanarChannel) {
  PlanarDeck d;
  d.heading = "planar channel, segregated";
  d.N = 9;
  d.NX = 4;
  d.NY = 2;
  d.LX = 4.0;
  d.LY = 1.0;
  d.build();
  auto wall = [](double, double y) { return on_line(y, 0.0) || on_line(y, 1.0); };
  auto inlet = [](double x, double) { return on_line(x, 0.0); };
  d.fix(
      1, [&](double x, double y) { return wall(x, y) || inlet(x, y); },
      [&](double x, double y) { return wall(x, y) ? 0.0 : 1.0e-3; });
  d.fix(2, [&](double x, double y) { return wall(x, y) || inlet(x, y); });
  Ending e;
  expect_segregated_reaches_coupled("channel_segr2d", planar_text(d, 4), planar_text(d, 1), d.NP(),
                                    e);
}

// An axisymmetric pipe of radius 1 along y (x the radius) with the uniform
// inflow v = V (V = 1e-3) at y = 0, no slip at x = 1, no radial velocity on
// the axis and an open outlet at y = 4.
TEST(SegregatedFlow, AxisymmetricPipe) {
  PlanarDeck d;
  d.heading = "axisymmetric pipe, segregated";
  d.N = 9;
  d.NX = 2;
  d.NY = 4;
  d.LX = 1.0;
  d.LY = 4.0;
  d.INDAX = 1;
  d.build();
  auto wall = [](double x, double) { return on_line(x, 1.0); };
  auto inlet = [](double, double y) { return on_line(y, 0.0); };
  d.fix(1, [&](double x, double y) { return wall(x, y) || inlet(x, y) || on_line(x, 0.0); });
  d.fix(
      2, [&](double x, double y) { return wall(x, y) || inlet(x, y); },
      [&](double x, double y) { return wall(x, y) ? 0.0 : 1.0e-3; });
  Ending e;
  expect_segregated_reaches_coupled("pipe_segr2d", planar_text(d, 4), planar_text(d, 1), d.NP(), e);
}

// Models whose fixed point under the segregated scheme is not the flow are
// refused when the element data are read, before any result is written, with
// the reason on the console and in the listing.
TEST(SegregatedFlow, InputRefusesWhatTheSchemeCannotConverge) {
  struct Case {
    const char* name;
    void (*change)(PlanarDeck&);
    const char* reason;
  };
  const Case cases[] = {
      {"pressures with equations", [](PlanarDeck& d) { d.IPENAL = 0; },
       "SEGR2D with PENALT >= 1 forms no pressure equations: the pressures need IPENAL 1"},
      {"transient", [](PlanarDeck& d) { d.NSTAC = 0; }, "steady problems (NSTAC 1) only"},
      {"mixed form", [](PlanarDeck& d) { d.PENALT = 0.5; },
       "SEGR2D in the mixed form has no continuity equation in its pressure pass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d;
    d.heading = "refused segregated model";
    d.build();
    d.fix(1, [](double, double y) { return on_line(y, 0.0) || on_line(y, 1.0); });
    d.fix(2, [](double, double y) { return on_line(y, 0.0) || on_line(y, 1.0); });
    d.METOD = 4;
    d.IPENAL = 1;
    d.PENALT = 1.0;
    c.change(d);
    const ProgramRun r = run_program("segregated_refused", d.text());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.console().find(c.reason), std::string::npos) << r.console();
    EXPECT_NE(r.read("zirf.lst").find(c.reason), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
    EXPECT_EQ(r.read("zirf.unv"), "");
  }
}

}  // namespace
