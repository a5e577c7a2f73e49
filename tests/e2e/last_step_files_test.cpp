// The files a run leaves hold the state its closing line reports: the last
// step of the run writes its step file even where NPRINT does not divide its
// number, so that the last step file and the listing's last nodal table
// (printed every step) are the same step's, and a segregated run whose
// passes converge at that step ends as converged.
//
// The decks change their state at every step by a law known in closed form,
// so that the values tell which step a file holds:
// - plane Couette flow by the segregated scheme (METOD 4) on rows cut into
//   tetrahedra: Couette flow lies in every tetrahedron's space and the
//   velocity passes do not see each other through it, so every step blends
//   0.1 % of the exact profile into the free node values from rest:
//   u_k = U y (1 - 0.999^k) after step k off the moving plate;
// - plane Couette flow by the coupled scheme on 9-node quadrilaterals in
//   steady steps, the wall and the inlet driven by the ramp U(t) = t:
//   u_k = t_k y.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

constexpr double kU = 2.0;

// Plates y = 0 (at rest) and y = 1 (at U along x) of a unit cube of 2 x 2 x 1
// cells, the lower layer of prism rows; AMI 10 against PENALT 1.
std::string segregated_couette(int steps, int NPRINT, double EPSTR) {
  using namespace zirf::tettest;
  TetDeck d = box_deck(4, 2, 2, 1, 1.0, 1.0, 1.0);
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (y < 1e-12 || y > 1.0 - 1e-12) {
      d.prescribe(n, 1, y > 0.5 ? kU : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  d.IPENAL = 1, d.PENALT = 1.0, d.AMI = 10.0, d.MBAND = 0;
  TetDeck s = split_box_deck(d, 2, 2, 1, 1);
  s.heading = "segregated Couette flow";
  s.METOD = 4;
  s.periods = {{steps, 0.01}};
  s.NPRINT = NPRINT;
  s.EPSTR = EPSTR;
  return s.text();
}

// A channel 0 < y < 1 of 2 x 2 nine-node elements: the wall y = 1 and the
// inlet x = 0 carry u = t y, no flow across the walls and the inlet, the end
// x = 2 open; steady steps of DT 1.
std::string ramped_couette(int steps, int NPRINT) {
  using zirf::planar_test::on_line;
  zirf::planar_test::PlanarDeck d;
  d.heading = "Couette flow under a ramped wall";
  d.N = 9, d.NX = 2, d.NY = 2, d.LX = 2.0, d.LY = 1.0;
  d.EPSTR = 1.0e-8;
  d.periods = {{steps, 1.0}};
  d.NPRINT = NPRINT;
  d.functions.push_back({{0.0, 0.0}, {100.0, 100.0}});
  d.build();
  auto held = [](double x, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(x, 0); };
  d.fix(1, held, [](double, double y) { return y; });
  d.fix(2, held);
  for (auto& p : d.prescribed) p.fn = 2;
  return d.text();
}

// The half unit of the fifth digit of the listing's 0.dddddD+ee.
double listing_digits(double v) {
  if (v == 0.0) return 1e-300;
  return 0.5e-5 * std::pow(10.0, std::floor(std::log10(std::abs(v))) + 1.0);
}

std::string step_file(int k) {
  char b[32];
  std::snprintf(b, sizeof b, "ZIRF%04d.vtk", k);
  return b;
}

TEST(LastStepFiles, TheLastStepFileAndTheListingHoldTheLastStep) {
  struct Case {
    const char* name;
    std::string deck;
    int last;     // the run's last step, which NPRINT does not divide
    int earlier;  // the last multiple of NPRINT before it
    const char* cause;
    std::function<double(double y)> u;  // the closed form at the last step
  };
  // Off the moving plate (held at U) the segregated steps relax towards U y.
  auto relaxed = [](int k) {
    return [k](double y) { return y > 1.0 - 1e-9 ? kU : kU * y * (1.0 - std::pow(0.999, k)); };
  };
  const Case cases[] = {
      {"segregated, out of steps", segregated_couette(25, 10, 1.0e-8), 25, 20,
       "THE LAST STEP WAS REACHED; THE SEGREGATED PASSES HAD NOT CONVERGED AT AN OUTPUT STEP",
       relaxed(25)},
      // The passes' change falls below EPSTR 1e-3 at step 694: the last step
      // is the first step checked after it.
      {"segregated, converged at the last step", segregated_couette(699, 500, 1.0e-3), 699, 500,
       "THE SEGREGATED PASSES CONVERGED", relaxed(699)},
      {"coupled, steady steps under a ramped wall", ramped_couette(5, 3), 5, 3,
       "THE LAST STEP WAS REACHED", [](double y) { return 5.0 * y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = run_program("last_step_files", c.deck);
    ASSERT_EQ(r.status, 0) << r.console();
    const std::string closing =
        " THE RUN ENDED AT STEP " + std::to_string(c.last) + " OF PERIOD 1 (TIME ";
    const std::string con = r.console();
    EXPECT_NE(con.rfind(closing), std::string::npos) << con.substr(con.size() - 300);
    EXPECT_TRUE(con.ends_with(std::string("): ") + c.cause + ". EXIT STATUS 0\n"))
        << con.substr(con.size() - 300);
    // The output steps of NPRINT keep their files; no other step writes one.
    EXPECT_TRUE(std::filesystem::exists(r.dir / step_file(c.earlier)));
    EXPECT_FALSE(std::filesystem::exists(r.dir / step_file(c.last - 1)));

    const VtkPointData file = read_vtk(r.read(step_file(c.last)));
    const std::vector<double> y = read_vtk_points(r.read(step_file(c.last)));
    ASSERT_GT(file.np, 0) << "no file of the last step";
    const std::vector<double> table = listing_nodal_values(r.read("zirf.lst"), 1, file.np);
    ASSERT_EQ(table.size(), static_cast<size_t>(file.np));
    for (int n = 1; n <= file.np; ++n) {
      const double u = file.velocity()[3 * (n - 1)], exact = c.u(y[3 * (n - 1) + 1]);
      EXPECT_NEAR(u, exact, 1e-7) << "node " << n;
      EXPECT_NEAR(table[n - 1], u, listing_digits(u) + 1e-8) << "node " << n;
    }
  }
}

}  // namespace
