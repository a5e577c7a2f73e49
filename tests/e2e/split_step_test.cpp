// The planar split-step scheme run through the program: a tank at rest under
// gravity stays hydrostatic, and a channel driven by a body force reaches the
// plane Poiseuille flow of the coupled penalty solution on the same mesh,
// whether the matrix of the first iteration is kept or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::planar_test::PlanarRunTest;

namespace {

class SplitStep : public PlanarRunTest {};

// A deck of the split-step scheme: moving-mesh numbering, every temperature
// held.
void split_step(PlanarDeck& d) {
  d.IALE = 1, d.METOD = 2, d.NSTAC = 0;
  d.fix(5, [](double, double) { return true; });
}

// A tank 0 < x, y < 1 closed at the sides and the bottom, its top held at
// pressure 0, under gravity with and without the buoyancy reference: no
// motion, p = rho g (1 + BETA TETAO) (1 - y).
TEST_F(SplitStep, TankAtRestStaysHydrostatic) {
  for (const double betateta : {0.0, 0.25}) {
    SCOPED_TRACE("BETA TETAO " + std::to_string(betateta));
    PlanarDeck d;
    d.heading = "TANK AT REST";
    d.N = 4, d.NX = 4, d.NY = 5, d.DENS = 1.3, d.AMI = 1.0E-3, d.GY = -9.81;
    d.BETA = betateta / 2.0, d.TETA0 = 2.0;
    d.periods = {{10, 0.05}}, d.NPRINT = 5;
    d.build();
    auto walls = [](double x, double y) { return on_line(x, 0) || on_line(x, 1) || on_line(y, 0); };
    d.fix(1, walls);
    d.fix(2, walls);
    d.fix(4, [](double, double y) { return on_line(y, 1); });
    split_step(d);
    ProgramRun r = run(d);
    const double g = 1.3 * 9.81 * (1.0 + betateta);
    for (const char* file : {"ZIRF0005.vtk", "ZIRF0010.vtk"}) {
      SCOPED_TRACE(file);
      const VtkPointData v = read_vtk(r.read(file));
      ASSERT_EQ(v.pressure().size(), static_cast<size_t>(d.NP()));
      for (int n = 1; n <= d.NP(); ++n) {
        EXPECT_NEAR(v.velocity()[3 * (n - 1)], 0.0, 1.0E-12) << n;
        EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], 0.0, 1.0E-12) << n;
        EXPECT_NEAR(v.pressure()[n - 1], g * (1.0 - d.y(n)), 1.0E-5 * g) << n;
      }
    }
  }
}

// The channel 0 < x < 2, 0 < y < 1 of 4-node elements driven by the body
// force g along x: walls held, both ends open with v = 0.
PlanarDeck channel() {
  PlanarDeck d;
  d.heading = "CHANNEL DRIVEN BY A BODY FORCE";
  d.N = 4, d.NX = 4, d.NY = 8, d.LX = 2.0, d.LY = 1.0, d.DENS = 1.0, d.AMI = 1.0E-3, d.GX = 8.0E-5;
  d.build();
  d.fix(1, [](double, double y) { return on_line(y, 0) || on_line(y, 1); });
  d.fix(2, [](double x, double y) {
    return on_line(x, 0) || on_line(x, 2) || on_line(y, 0) || on_line(y, 1);
  });
  return d;
}

// Centreline velocity and flow rate (trapezoids) through x = 1.
std::pair<double, double> profile(const PlanarDeck& d, const std::vector<double>& u) {
  double uc = 0.0, q = 0.0;
  const int i = d.PX() / 2;
  for (int j = 0; j + 1 < d.PY(); ++j) {
    const int a = d.node(i, j), b = d.node(i, j + 1);
    q += 0.5 * (u[3 * (a - 1)] + u[3 * (b - 1)]) * (d.y(b) - d.y(a));
    if (on_line(d.y(a), 0.5)) uc = u[3 * (a - 1)];
  }
  return {uc, q};
}

TEST_F(SplitStep, ChannelReachesTheSteadyCoupledResult) {
  PlanarDeck coupled = channel();
  coupled.IPENAL = 1, coupled.PENALT = 1.0E4, coupled.EPSTR = 1.0E-9, coupled.MAXIT = 20;
  for (auto& n : coupled.nodes) n.codes[3] = 1;
  ProgramRun rc = run(coupled);
  const auto [uc_ref, q_ref] = profile(coupled, read_vtk(rc.read("ZIRF0001.vtk")).velocity());
  // Plane Poiseuille flow: u = g y (1 - y) / (2 nu), flow rate g / (12 nu).
  EXPECT_NEAR(uc_ref, 0.01, 0.02 * 0.01);
  EXPECT_NEAR(q_ref, 8.0E-5 / 12 / 1.0E-3, 0.02 * 8.0E-5 / 12 / 1.0E-3);

  std::string kept_text;
  for (const int IKEEPK : {0, 1}) {
    SCOPED_TRACE("IKEEPK " + std::to_string(IKEEPK));
    PlanarDeck d = channel();
    d.fix(4, [](double x, double) { return on_line(x, 0) || on_line(x, 2); });
    split_step(d);
    d.IKEEPK = IKEEPK, d.periods = {{400, 2.0}}, d.NPRINT = 400;
    ProgramRun r = run(d);
    const std::string text = r.read("ZIRF0400.vtk");
    const auto [uc, q] = profile(d, read_vtk(text).velocity());
    EXPECT_NEAR(uc, uc_ref, 0.01 * uc_ref);
    EXPECT_NEAR(q, q_ref, 0.01 * q_ref);
    // Keeping the matrix changes nothing: the scheme rebuilds its mass anyway.
    if (IKEEPK == 0) kept_text = text;
    else EXPECT_EQ(text, kept_text);
  }
}

// The example deck: the same channel from rest to plane Poiseuille flow,
// u = g y (1 - y) / (2 nu) = 0.01 on the centreline, flow rate g / (12 nu).
TEST_F(SplitStep, ExampleDeckReachesPoiseuilleFlow) {
  const std::filesystem::path deck =
      std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "split2d" / "zirf.dat";
  const ProgramRun r = run_program("split2d", read_file(deck));
  ASSERT_EQ(r.status, 0) << r.console();
  const PlanarDeck d = channel();
  const auto [uc, q] = profile(d, read_vtk(r.read("ZIRF0400.vtk")).velocity());
  EXPECT_NEAR(uc, 0.01, 0.02 * 0.01);
  EXPECT_NEAR(q, 8.0E-5 / 12 / 1.0E-3, 0.02 * 8.0E-5 / 12 / 1.0E-3);
}

// The planar split-step loop loads no side: a side card asking for a load
// (a traction weight or a heat flux) was read and dropped. It is refused at
// its card; a side card of zero words asks for nothing and runs.
TEST_F(SplitStep, SideCardAskingForALoadIsRefused) {
  PlanarDeck d = channel();
  d.fix(4, [](double x, double) { return on_line(x, 0) || on_line(x, 2); });
  split_step(d);
  d.periods = {{20, 2.0}}, d.NPRINT = 20;
  // Side 1-4 of the last element of the first row lies on the outlet x = 2.
  const std::vector<int>& e = d.elements[d.NX - 1];
  d.edges.push_back({d.NX, e[0], e[3], 0, 0});
  const ProgramRun twin = run(d);
  ASSERT_EQ(twin.status, 0) << twin.console();
  for (const int word : {3, 4}) {
    SCOPED_TRACE(word);
    PlanarDeck bad = d;
    bad.edges[0][word] = 1;
    const std::string text = bad.text();
    const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
    const ProgramRun r = run_program("split_side_refused", text);
    EXPECT_EQ(r.status, 2) << r.console();
    const std::string what = "in file zirf.dat, line " + std::to_string(line) + ": load word IND" +
                             std::to_string(word - 2) +
                             " = 1 asks for a load the split-step scheme (METOD 2) does not give";
    EXPECT_NE(r.console().find(what), std::string::npos) << r.console();
    EXPECT_NE(r.read("zirf.lst").find(what), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0020.vtk"));
  }
}

// The example's channel refined to 8 x 16 rows (h = 0.0625): the explicit
// limit rho h^2 / (2 mu) is 1.95. Just below it the run reaches the flow; just
// above it the example's DT of 2 grows (u from -0.058 to 0.079 at step 400,
// values that are not numbers at step 519), which ended with status 0 when
// the run stopped before that. The growth stops the run before a result file
// holds it, saying how DT stands to the limit.
TEST_F(SplitStep, RefinedChannelPastItsStableStepStopsAsItGrows) {
  struct Case {
    double DT;
    int steps;
    bool grows;
  };
  for (const Case& c : {Case{1.9, 800, false}, Case{2.0, 400, true}, Case{2.0, 800, true}}) {
    SCOPED_TRACE("DT " + std::to_string(c.DT) + ", " + std::to_string(c.steps) + " steps");
    PlanarDeck d = channel();
    d.NX = 8, d.NY = 16;
    d.build();
    d.fix(1, [](double, double y) { return on_line(y, 0) || on_line(y, 1); });
    d.fix(2, [](double x, double y) {
      return on_line(x, 0) || on_line(x, 2) || on_line(y, 0) || on_line(y, 1);
    });
    d.fix(4, [](double x, double) { return on_line(x, 0) || on_line(x, 2); });
    split_step(d);
    d.periods = {{c.steps, c.DT}}, d.NPRINT = c.steps;
    const ProgramRun r = run_program("split_growth", d.text());
    if (!c.grows) {
      ASSERT_EQ(r.status, 0) << r.console();
      const std::vector<double> u =
          read_vtk(r.read(printf_text("ZIRF%04d.vtk", c.steps))).velocity();
      ASSERT_EQ(u.size(), 3u * d.NP());
      for (int n = 1; n <= d.NP(); ++n) {
        const double y = d.y(n);
        EXPECT_NEAR(u[3 * (n - 1)], 8.0E-5 * y * (1.0 - y) / 2.0E-3, 2.0E-4) << n;
      }
      continue;
    }
    EXPECT_EQ(r.status, 1) << r.console();
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_NE(text.find(" THE SPLIT STEP GREW WITHOUT BOUND AT STEP "), std::string::npos)
          << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
      EXPECT_NE(text.find(" THE TIME STEP IS 1.024E+00 TIMES THE EXPLICIT LIMIT: SHORTEN IT"),
                std::string::npos);
      EXPECT_NE(text.find("EXPLICIT LIMIT ABOUT 1.953E+00 = RHO H**2/(2 MU)"), std::string::npos);
    }
    for (const auto& f : std::filesystem::directory_iterator(r.dir))
      EXPECT_FALSE(f.path().filename().string().starts_with("ZIRF")) << f.path();
  }
}

}  // namespace

// The same channel in ordinary units (rho = mu = 1, g = 8), 1000 steps of
// DT: Poiseuille flow u = 4 y (1 - y) with the pressure 0 everywhere.
PlanarDeck ordinary_units_channel(double DT) {
  PlanarDeck d = channel();
  d.AMI = 1.0, d.GX = 8.0;
  d.fix(4, [](double x, double) { return on_line(x, 0) || on_line(x, 2); });
  split_step(d);
  d.periods = {{1000, DT}}, d.NPRINT = 1000;
  return d;
}

// The streamline weight took a length 2 nu / |v| that dwarfed the element
// here and ran the scheme away far below its explicit limit, rho h^2 / (2 mu)
// = 7.8E-3 (h = 0.125); 8.0E-3, 2 % above it, still reaches the flow (the
// walls hold the mode that would grow first).
TEST_F(SplitStep, ChannelInOrdinaryUnitsReachesPoiseuilleFlow) {
  for (const double DT : {1.0E-3, 8.0E-3}) {
    SCOPED_TRACE(DT);
    const PlanarDeck d = ordinary_units_channel(DT);
    ProgramRun r = run(d);
    ASSERT_EQ(r.status, 0) << r.console();
    const VtkPointData v = read_vtk(r.read("ZIRF1000.vtk"));
    for (int n = 1; n <= d.NP(); ++n) {
      const double y = d.y(n);
      EXPECT_NEAR(v.velocity()[3 * (n - 1)], 4.0 * y * (1.0 - y), 1.0E-3) << n;
      EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], 0.0, 1.0E-6) << n;
      EXPECT_NEAR(v.pressure()[n - 1], 0.0, 1.0E-6) << n;
    }
  }
}

// 1.28 times the limit the values grow; the stop names the step and how DT
// stands to the limit, before a result file holds them.
TEST_F(SplitStep, ChannelInOrdinaryUnitsAboveTheLimitStopsAsItGrows) {
  const ProgramRun r = run_program("planar_runaway", ordinary_units_channel(1.0E-2).text());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console().find("THE SPLIT STEP GREW WITHOUT BOUND AT STEP"), std::string::npos)
      << r.console();
  EXPECT_NE(r.console().find("TIMES THE EXPLICIT LIMIT: SHORTEN IT"), std::string::npos);
  for (const auto& f : std::filesystem::directory_iterator(r.dir))
    EXPECT_FALSE(f.path().filename().string().starts_with("ZIRF")) << f.path();
}
