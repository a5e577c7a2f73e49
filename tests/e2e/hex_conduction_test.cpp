// Heat conduction through a slab of 8-node hexahedra (heat transfer only,
// INDFL 2), run through the whole program: the steady linear profile, and the
// decay of a sine mode in time with the error of the implicit Euler steps
// halving with the time step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

constexpr double kPi = 3.141592653589793;

// Slab [0, L] across x; the faces x = 0 and x = L hold the temperature, the
// other faces are insulated.
HexDeck slab(int nx, double L) {
  HexDeck d;
  d.NX = nx, d.NY = 2, d.NZ = 1;
  d.LX = L, d.LY = 0.5, d.LZ = 0.25;
  d.INDFL = 2;
  d.IPENAL = 0;
  d.PENALT = 0.0;
  d.codes = [nx](int i, int, int) {
    return std::array<int, 5>{0, 0, 0, 0, (i == 0 || i == nx) ? 1 : 0};
  };
  return d;
}

TEST(HexConduction, SteadySlabHasTheLinearProfile) {
  HexDeck d = slab(5, 2.0);
  d.heading = "steady conduction through a slab";
  d.CONDUC = 3.0;
  d.SPECH = 2.0;
  d.DENS = 1.5;
  const int one = d.constant_function(1.0);
  for (int j = 0; j <= d.NY; ++j)
    for (int k = 0; k <= d.NZ; ++k) {
      d.prescribed.push_back({d.node(0, j, k), 5, one, 20.0});
      d.prescribed.push_back({d.node(d.NX, j, k), 5, one, 80.0});
    }
  const ProgramRun run = run_program("hex_conduction_steady", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  ASSERT_EQ(r.np, d.NP());
  d.for_each_node([&](int i, int, int, int n) {
    EXPECT_NEAR(r.temperature()[n - 1], 20.0 + 30.0 * d.x(i), 2e-8) << n;
  });
}

// Temperature sin(pi x / L) at time 0 in "INITIAL.UNV", both faces at 0,
// diffusivity k / (rho c) = 1, L = 1: T = exp(-pi^2 t) sin(pi x). Returns the
// computed decay exponent over the run and checks the mode's shape.
double sine_mode_decay(int steps, double dt, const std::string& name) {
  HexDeck d = slab(16, 1.0);
  d.heading = "decay of a sine mode";
  d.NSTAC = 0;
  d.INITST = 1;
  d.CONDUC = 1.0;
  d.SPECH = 1.0;
  d.DENS = 1.0;
  d.periods = {{steps, dt}};
  d.NPRINT = steps;  // one result file, after the last step
  d.constant_function(1.0);
  std::string initial = "0.0\n";
  d.for_each_node([&](int i, int, int, int n) {
    char b[64];
    std::snprintf(b, sizeof b, "%10d\n%.17g\n", n, std::sin(kPi * d.x(i)));
    initial += b;
  });
  const ProgramRun run =
      run_program("hex_conduction_" + name, d.text(), {{"INITIAL.UNV", initial}});
  EXPECT_EQ(run.status, 0) << run.console();
  char file[32];
  std::snprintf(file, sizeof file, "ZIRF%04d.vtk", steps);
  const VtkPointData r = read_vtk(run.read(file));
  if (r.np != d.NP()) {
    ADD_FAILURE() << "no result file " << file;
    return 0.0;
  }
  const double mid = r.temperature()[d.node(d.NX / 2, 0, 0) - 1];
  // On a uniform mesh the discrete mode is the sine sampled at the nodes.
  for (int i = 0; i <= d.NX; ++i)
    EXPECT_NEAR(r.temperature()[d.node(i, 1, 1) - 1], mid * std::sin(kPi * d.x(i)), 2e-8) << i;
  return -std::log(mid) / (steps * dt);
}

TEST(HexConduction, SineModeDecaysAtItsRateWithFirstOrderTimeError) {
  // Implicit Euler damps by 1 / (1 + lambda DT) per step: too little, by
  // about lambda DT / 2 of the exponent.
  const double exact = kPi * kPi;
  const double coarse = sine_mode_decay(10, 0.01, "coarse");
  const double fine = sine_mode_decay(20, 0.005, "fine");
  EXPECT_NEAR(fine / exact, 1.0, 0.04);
  EXPECT_LT(coarse, fine);
  const double ratio = (exact - coarse) / (exact - fine);
  EXPECT_GT(ratio, 1.7);
  EXPECT_LT(ratio, 2.4);
}

}  // namespace
