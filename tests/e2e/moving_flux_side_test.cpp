// A side's heat flux under the planar moving-mesh loop (IALE 2): a slab held
// at T 0 on one end and let in a unit flux on the other conducts T = x / k
// there as on a fixed mesh, in steady steps and in time, at rest and carried
// across by motion code 5; side cards the loop cannot honour are refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"
#include "support/refused_run.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;

namespace {

// The slab [0, 1] x [q0, q0 + 0.5] on 4 x 2 nine-node rows, conductivity 2,
// rho c 1. With q0 = 1e6 code 5 without arc features carries it across as a
// whole (a w q0 = 1) while it stretches by 1e-5 of itself.
constexpr double kLength = 1.0, kHeight = 0.5, kConduc = 2.0, q0 = 1.0E6;
constexpr double kPeriod = 20.0 * std::numbers::pi;

std::string translation_card() {
  const double c = (1.0 + 1.0E-5) / (1.0 - 1.0E-5);
  return real10(kPeriod) + real10(c * c * c - 1.0) + "\n" + "    0    0\n";
}

struct Case {
  const char* name;
  int INDFL;  // 2 heat only; 0 a fluid at rest, every velocity and pressure held
  int NSTAC;  // 1 steady steps, 0 in time from T 0
  bool carried;
};

// The side cards of the flux end x = 1: under the moving-mesh loop IND1 3
// and the function in IND2, under the coupled loop the function in IND1.
void flux_end(PlanarDeck& d, std::array<int, 2> ind) {
  for (size_t e = 0; e < d.elements.size(); ++e) {
    std::vector<int> ends;
    for (int a = 0; a < 4; ++a)
      if (on_line(d.x(d.elements[e][a]), kLength)) ends.push_back(d.elements[e][a]);
    if (ends.size() == 2)
      d.edges.push_back({static_cast<int>(e) + 1, ends[0], ends[1], ind[0], ind[1]});
  }
}

// The slab under the moving-mesh loop (MOVING), or its twin on a fixed mesh
// under the coupled loop.
PlanarDeck slab(const Case& c, bool moving) {
  PlanarDeck d;
  d.heading = std::string("FLUX SIDE ") + c.name + (moving ? "" : " TWIN");
  d.N = 9, d.NX = 4, d.NY = 2, d.LX = kLength, d.LY = kHeight, d.Y0 = q0;
  d.INDFL = c.INDFL, d.CONDUC = kConduc, d.SPECH = 1.0;
  d.NSTAC = c.NSTAC;
  // Steps long enough that the carried slab moves by more than the step
  // files' single-precision positions resolve at 1e6.
  d.periods = {{c.NSTAC == 1 ? 2 : 3, c.NSTAC == 1 ? 1.0 : 100.0}};
  d.functions[0] = {{0.0, 1.0}, {1000.0, 1.0}};
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  if (moving) {
    d.IALE = 2;
    if (c.carried) d.MOTCODE = 5, d.motion_cards = translation_card();
  }
  d.build();
  if (c.INDFL == 0) {
    auto everywhere = [](double, double) { return true; };
    d.fix(1, everywhere), d.fix(2, everywhere), d.fix(4, everywhere);
  }
  d.fix(5, [](double x, double) { return on_line(x, 0.0); });
  flux_end(d, moving ? std::array<int, 2>{3, 1} : std::array<int, 2>{1, 0});
  return d;
}

class MovingFluxSide : public ::testing::TestWithParam<Case> {};

TEST_P(MovingFluxSide, ConductsAsTheFixedMeshDoes) {
  const Case& c = GetParam();
  const PlanarDeck moving = slab(c, true), twin = slab(c, false);
  ASSERT_EQ(moving.edges.size(), 2u);
  const ProgramRun rm =
      run_program("moving_flux", moving.text(), {{"CONST.TXT", "0.\n0.\n0.\n0.\n"}});
  ASSERT_EQ(rm.status, 0) << rm.console().substr(0, 3000);
  const ProgramRun rt = run_program("moving_flux_twin", twin.text());
  ASSERT_EQ(rt.status, 0) << rt.console().substr(0, 3000);
  const int steps = moving.periods[0].first;
  const std::vector<MeshioFile> m = meshio_read_steps(rm.dir, steps),
                                t = meshio_read_steps(rt.dir, steps);
  const size_t np = moving.NP();
  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const std::vector<double>&Tm = m[k - 1]["Temperatures"], &Tt = t[k - 1]["Temperatures"];
    const std::vector<double>& X = m[k - 1].points;
    ASSERT_TRUE(Tm.size() == np && Tt.size() == np && X.size() == 3 * np)
        << m[k - 1].error << t[k - 1].error;
    Worst twin_off, exact_off;
    for (int n = 1; n <= moving.NP(); ++n) {
      twin_off.see(Tm[n - 1] - Tt[n - 1], n);
      // The moved slab's conduction: T = X / k at its current X.
      exact_off.see(Tm[n - 1] - X[3 * (n - 1)] / kConduc, n);
    }
    EXPECT_LT(twin_off.value, 1.0E-5) << "node " << twin_off.at;
    // In time the start from T 0 has died away by the last step.
    if (c.NSTAC == 1 || k == steps) {
      EXPECT_LT(exact_off.value, 1.0E-6) << "node " << exact_off.at;
    }
    if (c.carried) {
      EXPECT_GT(std::abs(X[1] - q0), 0.5);  // the mesh has moved across
    }
  }
}

const Case kCases[] = {
    {"HeatOnlySteady", 2, 1, false},          {"HeatOnlyInTime", 2, 0, false},
    {"HeatOnlyCarriedSteady", 2, 1, true},    {"FluidAtRestSteady", 0, 1, false},
    {"FluidAtRestCarriedInTime", 0, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Slabs, MovingFluxSide, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Side cards the moving-mesh loop would drop are refused at their card: a
// heat-only model's IND1 as the coupled loop reads it (a time function),
// which this loop takes for a traction weight and has no velocities for, and
// a flux function the deck does not have.
TEST(MovingFluxSideCards, TheLoopCannotHonourAreRefusedAtTheirCard) {
  struct Refused {
    const char* name;
    std::array<int, 2> ind;
    const char* message;
  };
  const Refused cases[] = {
      {"the coupled loop's function word",
       {1, 0},
       "IND1 = 1 weights a traction of the side under the moving-mesh loop (IALE 2), and a "
       "heat-only model (INDFL 2) has no velocities for it: a side lets in a heat flux there with "
       "IND1 3 and the flux's time function as IND2"},
      {"a Y traction weight", {0, 1}, "IND2 = 1 weights a traction of the side"},
      {"a function the deck does not have",
       {3, 2},
       "time function IND2 of the side's heat flux = 2 is outside 0..1"},
      {"a negative function",
       {3, -1},
       "time function IND2 of the side's heat flux = -1 is outside 0..1"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = slab({"Refused", 2, 1, false}, true);
    for (auto& e : d.edges) e[3] = c.ind[0], e[4] = c.ind[1];
    const std::string deck = d.text();
    // The line named holds the first side card.
    const std::string text =
        refused_card(run_program("moving_flux_refused", deck), deck, c.message);
    EXPECT_EQ(text.substr(0, 10), int_field(d.edges[0][0], 10)) << text;
    EXPECT_EQ(text.substr(30, 20), int_field(c.ind[0], 10) + int_field(c.ind[1], 10)) << text;
  }
}

}  // namespace
