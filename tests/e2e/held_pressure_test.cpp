// A closed box needs its pressure level fixed, and a user holds one pressure
// for it. Such a hold is redundant: the run with it must find the flow of
// the run without it, and a pressure that differs only by a constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

// The last step's point data of a run that must end normally.
VtkPointData last_step(const ProgramRun& run, int steps) {
  EXPECT_EQ(run.status, 0) << run.console();
  char name[16];
  std::snprintf(name, sizeof name, "ZIRF%04d.vtk", steps);
  return read_vtk(run.read(name));
}

// The largest difference of the velocities of two runs, and the largest speed of the first.
std::pair<double, double> velocity_difference(const VtkPointData& a, const VtkPointData& b) {
  EXPECT_EQ(a.velocity().size(), b.velocity().size());
  double difference = 0.0, speed = 0.0;
  for (size_t k = 0; k < std::min(a.velocity().size(), b.velocity().size()); ++k) {
    difference = std::max(difference, std::fabs(a.velocity()[k] - b.velocity()[k]));
    speed = std::max(speed, std::fabs(a.velocity()[k]));
  }
  return {difference, speed};
}

TEST(HeldPressure, Hex9CavityWithOneElementPressureHeldKeepsTheFlowOfTheOpenLevel) {
  // A cube of 4 x 4 x 4 9-node hexahedra, the lid sliding at speed 1 (its
  // edges at rest), every other wall at rest. The element pressures of such
  // a box have, besides their level, checkerboard modes that the lid's
  // velocities see; one centre pressure is held at 0.
  struct Case {
    const char* name;
    int ispars;
    int axis;               // the lid slides along x (0) or the box is turned (1 y, 2 z)
    double mu;              // rho = 1, lid speed and box size 1: Re = 1 / mu
    std::array<int, 3> at;  // the element whose pressure is held
    int steps;              // 0: steady, else steps of 0.05 from rest
  };
  const Case cases[] = {
      {"corner element, skyline, Re 1", 0, 0, 1.0, {0, 0, 0}, 0},
      {"middle element, sparse, Re 1", 1, 0, 1.0, {2, 1, 2}, 0},
      {"element under the lid, skyline, Re 100", 0, 0, 0.01, {1, 2, 3}, 0},
      {"box turned along y, sparse, Re 10, in time", 1, 1, 0.1, {3, 3, 1}, 3},
  };
  const int n = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexDeck d;
    d.heading = "lid-driven cube of 9-node hexahedra";
    d.NDIM = 9;
    d.IPENAL = 0;
    d.PENALT = 0.0;
    d.NX = d.NY = d.NZ = n;
    d.AXIS = c.axis;
    d.AMI = c.mu;
    d.ISPARS = c.ispars;
    d.EPSTR = 1.0e-9;
    if (c.steps > 0) {
      d.NSTAC = 0;
      d.periods = {{c.steps, 0.05}};
    }
    d.codes = [&d](int i, int j, int k) {
      const int wall = (i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ);
      return std::array<int, 5>{wall, wall, wall, 1, 1};
    };
    const int one = d.constant_function(1.0);
    for (int i = 1; i < n; ++i)
      for (int j = 1; j < n; ++j) d.prescribed.push_back({d.node(i, j, n), 1, one, 1.0});
    const int steps = std::max(c.steps, 1);
    const VtkPointData open = last_step(run_program("held_pressure_open", d.text()), steps);
    d.held_centres = {d.element(c.at[0], c.at[1], c.at[2])};
    const VtkPointData held = last_step(run_program("held_pressure_held", d.text()), steps);
    ASSERT_EQ(open.np, d.NP() + d.NET());
    ASSERT_EQ(held.np, d.NP() + d.NET());

    const auto [difference, speed] = velocity_difference(held, open);
    EXPECT_LT(difference, 1e-7) << "largest speed " << speed;
    EXPECT_NEAR(speed, 1.0, 1e-12);  // the lid
    // The element pressures differ by the level alone, which the hold sets.
    const int h = d.centre_node(d.held_centres[0]);
    EXPECT_EQ(held.pressure()[h - 1], 0.0);
    const double level = open.pressure()[h - 1];
    double swing = 0.0;
    for (int e = 1; e <= d.NET(); ++e)
      swing = std::max(swing, std::fabs(open.pressure()[d.centre_node(e) - 1] - level));
    EXPECT_GT(swing, 0.5 * c.mu);  // the flow has a pressure to compare
    for (int e = 1; e <= d.NET(); ++e) {
      const int m = d.centre_node(e) - 1;
      EXPECT_NEAR(held.pressure()[m], open.pressure()[m] - level, 1e-6 * swing) << e;
    }
  }
}

}  // namespace
