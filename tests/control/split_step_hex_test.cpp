// The split-step hexahedral scheme run through the step driver on box models:
// a fluid at rest under gravity and the start-up of plane Poiseuille flow,
// against their closed forms.
#include "fluid_hex/flusplit3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/in_process_run.h"
#include "support/text_search.h"

using namespace zirf;
using testsupport::occurrences;
using namespace zirf::hextest;
using zirf::testsupport::InProcessRun;
using zirf::testsupport::run_in_process;

namespace {

double cur(const InProcessRun& r, int n, int kind) {
  return r.gnode[22 * (n - 1) + 2 * (kind - 1) + 1];
}

InProcessRun run_split(const std::string& name, const HexDeck& d) {
  return run_in_process(name, d.text());
}

// The split-step form of a box deck: mixed form, pressures free unless the
// test fixes some, temperatures fixed, transient steps of DT.
HexDeck split_deck(int steps, double dt) {
  HexDeck d;
  d.METOD = 2;
  d.IALE = 1;
  d.IPENAL = 0;
  d.PENALT = 0.0;
  d.NSTAC = 0;
  d.NPRINT = 9999;
  d.periods = {{steps, dt}};
  return d;
}

TEST(Flusplit3d, FluidAtRestUnderGravityKeepsTheHydrostaticPressure) {
  // Closed box, pressure 0 at one node of the top y = H: the fluid stays at
  // rest and p = rho (1 + BETA TETA0) FB2 (y - H), the buoyancy factor scaling
  // the weight as in the coupled loops.
  struct Case {
    double beta, teta0;
  };
  for (const Case c : {Case{0.0, 0.0}, Case{0.01, 20.0}}) {
    SCOPED_TRACE(c.beta * c.teta0);
    HexDeck d = split_deck(3, 0.01);
    d.NX = d.NY = d.NZ = 2;
    d.LY = 1.5;
    d.DENS = 1.3;
    d.BETA = c.beta;
    d.TETA0 = c.teta0;
    d.gravity_card = {-9.81, 0.0, 0.0};
    d.codes = [&](int i, int j, int k) {
      const int wall = (i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ);
      const int p = (i == 0 && j == d.NY && k == 0) ? 1 : 0;
      return std::array<int, 5>{wall, wall, wall, p, 1};
    };
    const InProcessRun r = run_split("split_rest", d);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(occurrences(r.console, "ISTEP="), 12);
    const double slope = 1.3 * (1.0 + c.beta * c.teta0) * -9.81;
    d.for_each_node([&](int, int j, int, int n) {
      for (int k = 1; k <= 3; ++k) EXPECT_NEAR(cur(r, n, k), 0.0, 1e-10) << n << " " << k;
      EXPECT_NEAR(cur(r, n, 4), slope * (d.y(j) - d.LY), 1e-9) << n;
    });
  }
}

// Plane Poiseuille flow starting in the channel 0 < y < 1 of length 2: parabolic
// inlet u = 4 y (1 - y) at x = 0, pressure 0 at the outlet x = 2, walls at
// y = 0 and 1, w held on the side faces z = 0, LZ. Viscosity and density 1,
// so the steady pressure falls by 8 per unit length.
HexDeck poiseuille(int steps, double dt, int NX = 4, double LZ = 0.5) {
  HexDeck d = split_deck(steps, dt);
  d.NX = NX, d.NY = 4, d.NZ = 1, d.LX = 2.0, d.LY = 1.0, d.LZ = LZ;
  const int one = d.constant_function(1.0);
  d.codes = [nx = d.NX, ny = d.NY](int i, int j, int) {
    const int wall = (j == 0 || j == ny) ? 1 : 0;
    const int inlet = i == 0 ? 1 : 0;
    return std::array<int, 5>{wall | inlet, wall | inlet, 1, i == nx ? 1 : 0, 1};
  };
  d.for_each_node([&](int i, int j, int, int n) {
    if (i == 0 && j > 0 && j < d.NY) {
      const double y = d.y(j);
      d.prescribed.push_back({n, 1, one, 4.0 * y * (1.0 - y)});
    }
  });
  return d;
}

// Largest gap of the run's velocities to the steady profile, and of its
// pressures to the steady pressure as a share of the inlet value, downstream
// of the inlet column (whose corner pressures carry the mesh's own error).
double gap(const HexDeck& d, const InProcessRun& r) {
  double g = 0.0;
  auto worst = [&g](double e) { g = std::isnan(e) ? INFINITY : std::max(g, e); };
  d.for_each_node([&](int i, int j, int, int n) {
    if (i == 0) return;
    const double y = d.y(j), x = d.x(i);
    worst(std::fabs(cur(r, n, 1) - 4.0 * y * (1.0 - y)));
    worst(std::fabs(cur(r, n, 2)));
    worst(std::fabs(cur(r, n, 4) - 8.0 * (d.LX - x)) / 16.0);
  });
  return g;
}

TEST(Flusplit3d, StartUpPoiseuilleReachesTheProfileWithAGapFallingWithTheStep) {
  // Steady by t = 2 (the slowest mode decays as exp(-pi^2 t)). The pressure
  // equation takes the divergence of the start-of-step velocities, so the
  // steady state is off by O(DT). (Pressure weights with the streamline term
  // of the velocity weighting make the first steps diverge.)
  const double dts[] = {0.008, 0.004};
  double gaps[2];
  for (int c = 0; c < 2; ++c) {
    const HexDeck d = poiseuille(static_cast<int>(std::lround(2.0 / dts[c])), dts[c]);
    const InProcessRun r = run_split("split_poiseuille", d);
    ASSERT_EQ(r.status, 0) << r.console.substr(0, 2000);
    gaps[c] = gap(d, r);
  }
  EXPECT_LT(gaps[0], 0.2);
  EXPECT_LT(gaps[1], 0.65 * gaps[0]);
}

TEST(Flusplit3d, SteadyVelocitiesApproachTheCoupledSchemesWithTheStep) {
  // The same channel solved steady by the coupled scheme in the penalty form
  // on the same nodes; the split-step run's velocities at t = 2 come closer to
  // its velocities as the step falls.
  HexDeck coupled = poiseuille(1, 1.0);
  coupled.METOD = 1, coupled.IALE = 0, coupled.NSTAC = 1;
  coupled.IPENAL = 1, coupled.PENALT = 1.0e8, coupled.EPSTR = 1.0e-10, coupled.MAXIT = 20;
  coupled.codes = [open = coupled.codes](int i, int j, int k) {
    std::array<int, 5> c = open(i, j, k);
    c[3] = 1;  // the penalty form holds every pressure
    return c;
  };
  const InProcessRun reference = run_split("split_coupled", coupled);
  ASSERT_EQ(reference.status, 0) << reference.console.substr(0, 2000);
  // The coupled scheme itself: the nodal Poiseuille profile.
  coupled.for_each_node([&](int, int j, int, int n) {
    EXPECT_NEAR(cur(reference, n, 1), 4.0 * coupled.y(j) * (1.0 - coupled.y(j)), 1e-5) << n;
  });

  const double dts[] = {0.008, 0.004, 0.002};
  double gaps[3];
  for (int c = 0; c < 3; ++c) {
    const HexDeck d = poiseuille(static_cast<int>(std::lround(2.0 / dts[c])), dts[c]);
    const InProcessRun r = run_split("split_against_coupled", d);
    ASSERT_EQ(r.status, 0) << r.console.substr(0, 2000);
    gaps[c] = 0.0;
    d.for_each_node([&](int, int, int, int n) {
      for (int k = 1; k <= 3; ++k) {
        const double e = std::fabs(cur(r, n, k) - cur(reference, n, k));
        gaps[c] = std::isnan(e) ? INFINITY : std::max(gaps[c], e);
      }
    });
  }
  EXPECT_LT(gaps[0], 0.2);
  EXPECT_LT(gaps[1], 0.65 * gaps[0]);
  EXPECT_LT(gaps[2], 0.65 * gaps[1]);
}

TEST(Flusplit3d, ExplicitStepLimitIsAboutRhoHSquaredOverTwoMu) {
  // Cube elements of h = 0.25: a step 10 % below rho h^2 / (2 mu) keeps the
  // start-up flow bounded for 300 steps, one 20 % above it grows, and the run
  // stops as a failure before it ends (it ended with status 0 and the growth
  // in its values); the limit scales with rho / mu while viscosity rules.
  struct Case {
    double rho, mu;
  };
  for (const Case c : {Case{1.0, 1.0}, Case{2.0, 1.0}, Case{1.0, 0.1}}) {
    const double limit = c.rho * 0.25 * 0.25 / (2.0 * c.mu);
    for (const double factor : {0.9, 1.2}) {
      SCOPED_TRACE(std::to_string(c.rho) + " " + std::to_string(c.mu) + " " +
                   std::to_string(factor));
      HexDeck d = poiseuille(300, factor * limit, 8, 0.25);
      d.DENS = c.rho, d.AMI = c.mu;
      const InProcessRun r = run_split("split_limit", d);
      if (factor > 1.0) {
        // Where viscosity rules each step turns the last one's change back,
        // larger; at mu 0.1 convection shares the rule (h / |U| = 0.25) and
        // the values run on until they are not numbers.
        EXPECT_EQ(r.status, 1);
        const char* stop = c.mu < 1.0 ? "THE SPLIT STEP GAVE VALUES THAT ARE NOT NUMBERS AT STEP"
                                      : "THE SPLIT STEP GREW WITHOUT BOUND AT STEP";
        EXPECT_NE(r.console.find(stop), std::string::npos)
            << r.console.substr(r.console.size() > 2000 ? r.console.size() - 2000 : 0);
        continue;
      }
      ASSERT_EQ(r.status, 0) << r.console.substr(0, 2000);
      double largest = 0.0;
      d.for_each_node([&](int, int, int, int n) {
        for (int k = 1; k <= 3; ++k)
          largest =
              std::isfinite(cur(r, n, k)) ? std::max(largest, std::fabs(cur(r, n, k))) : INFINITY;
      });
      EXPECT_LT(largest, 1.5);
    }
  }
}

TEST(Flusplit3d, KeepMatrixSwitchChangesNothing) {
  // With IKEEPK 1 the step set-up leaves the per-step arrays as they are: the
  // scheme rebuilds its nodal volumes from zero all the same.
  HexDeck d = poiseuille(10, 0.004);
  const InProcessRun fresh = run_split("split_keep0", d);
  d.IKEEPK = 1;
  const InProcessRun kept = run_split("split_keep1", d);
  ASSERT_EQ(fresh.status, 0);
  ASSERT_EQ(kept.status, 0);
  ASSERT_EQ(fresh.gnode.size(), kept.gnode.size());
  for (size_t k = 0; k < fresh.gnode.size(); ++k) EXPECT_EQ(fresh.gnode[k], kept.gnode[k]) << k;
}

}  // namespace
