// The tetrahedral macro-element loop FLUTET15 in place of the tetrahedral loop
// of the step driver, on decks read inside the test process: plane Couette
// flow exact, square-duct flow converging to its series solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/records.h"
#include "common/work_array.h"
#include "control/loop_dispatch.h"
#include "fluid_tet/tet_deck.h"
#include "outside/fluid_hex/tet15_loop.h"
#include "support/in_process_run.h"

using namespace zirf;

namespace {

// The macro-element loop in place of the tetrahedral loop of the step
// driver, with a 45 x 45 element matrix of its own.
void macro_in_place_of_tetcoup(LoopCall& c) {
  static std::vector<double> ske(45 * 45);
  LOOPARGS3D la = *c.A3;
  la.SKE = ske.data();
  la.NDES = 45;
  FLUTET15(la, c.A3->ALFA, c.A3->IKEEPK, c.A3->ISYMSK, c.A3->ITER);
}

double current(const testsupport::InProcessRun& r, int n, int kind) {
  return r.gnode[22 * (n - 1) + 2 * (kind - 1) + 1];
}

// A steady run of the box deck D (4-node rows, penalty form with PENALT 1: the
// whole tetrahedron's penalty is 0.8E5, no pressure unknowns) through the step
// driver with the macro-element loop.
testsupport::InProcessRun run_macro(const char* name, tettest::TetDeck& d) {
  d.IPENAL = 1;
  d.PENALT = 1.0;
  for (int n = 1; n <= d.NP(); ++n) d.node(n).codes[3] = 1;
  register_element_loop(ElementLoop::TETCOUP, macro_in_place_of_tetcoup);
  return testsupport::run_in_process(name, d.text());
}

TEST(MacroTetFlow, PlaneCouetteFlowIsExact) {
  // u = 2 y between the plates y = 0 and y = 1, open ends: every nodal
  // velocity of the linear profile.
  tettest::TetDeck d = tettest::box_deck(4, 3, 2, 2, 3.0, 1.0, 1.0);
  d.AMI = 0.5;
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (y < 1e-12 || y > 1.0 - 1e-12) {
      d.prescribe(n, 1, y > 0.5 ? 2.0 : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  const auto r = run_macro("macro_couette", d);
  ASSERT_EQ(r.status, 0) << r.console;
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(current(r, n, 1), 2.0 * d.node(n).x[1], 1e-10) << n;
    EXPECT_NEAR(current(r, n, 2), 0.0, 1e-10) << n;
    EXPECT_NEAR(current(r, n, 3), 0.0, 1e-10) << n;
  }
}

// Fully developed flow along z in the square duct [0, a]^2 driven by the body
// force g: mu lap w = -rho g, w = 0 on the walls, by its sine series.
double duct_velocity(double x, double y, double a, double f) {
  double w = 0.0;
  for (int n = 1; n < 200; n += 2) {
    const double k = n * std::numbers::pi / a;
    w += 4.0 * f / (n * std::numbers::pi * k * k) * std::sin(k * x) *
         (1.0 - std::cosh(k * (y - 0.5 * a)) / std::cosh(0.5 * n * std::numbers::pi));
  }
  return w;
}

// Largest nodal error of the duct flow on n x n cells (the axial velocity and
// the cross-flow, which should vanish), relative to the peak.
double duct_error(int n) {
  const double a = 1.0, g = 2.0, mu = 0.1;
  tettest::TetDeck d = tettest::box_deck(4, n, n, 1, a, a, 0.25);
  d.AMI = mu;
  d.gravity_card = {0.0, g, 0.0};
  for (int v = 1; v <= d.NP(); ++v) {
    const auto& x = d.node(v).x;
    if (x[0] < 1e-12 || x[0] > a - 1e-12 || x[1] < 1e-12 || x[1] > a - 1e-12)
      for (int k = 1; k <= 3; ++k) d.prescribe(v, k, 0.0);
  }
  const auto r = run_macro(("macro_duct_" + std::to_string(n)).c_str(), d);
  EXPECT_EQ(r.status, 0) << r.console;
  if (r.status != 0) return 1.0;
  const double peak = duct_velocity(0.5 * a, 0.5 * a, a, g / mu);
  double err = 0.0;
  for (int v = 1; v <= d.NP(); ++v) {
    const auto& x = d.node(v).x;
    err = std::max({err, std::fabs(current(r, v, 3) - duct_velocity(x[0], x[1], a, g / mu)),
                    std::fabs(current(r, v, 1)), std::fabs(current(r, v, 2))});
  }
  return err / peak;
}

TEST(MacroTetFlow, SquareDuctPoiseuilleConvergesUnderRefinement) {
  // Open ends, walls on four sides: the fully developed flow w(x, y) with
  // p = 0 meets the natural conditions of the ends. Measured: 4.6 % on 4 x 4
  // cells, 1.2 % on 8 x 8.
  const double coarse = duct_error(4), fine = duct_error(8);
  EXPECT_LT(coarse, 0.06);
  EXPECT_LT(fine, 0.3 * coarse);
}

}  // namespace
