// A closed box needs its pressure level fixed, and a user holds one pressure
// for it. Such a hold is redundant: the run with it must find the flow of
// the run without it (where that runs), or of a hold elsewhere at another
// value, and a pressure that differs only by a constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::tettest::TetDeck;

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
  // edges at rest), every other wall at rest, or the walls across the lid's
  // motion slip walls (only their normal velocity held: a deep cavity whose
  // flow has no velocity across it). The element pressures of such a box
  // have, besides their level, checkerboard modes that the lid's velocities
  // see; one centre pressure is held at 0.
  struct Case {
    const char* name;
    int ispars;
    int axis;               // the lid slides along x (0) or the box is turned (1 y, 2 z)
    double mu;              // rho = 1, lid speed and box size 1: Re = 1 / mu
    std::array<int, 3> at;  // the element whose pressure is held
    int steps;              // 0: steady, else steps of 0.05 from rest
    bool slip = false;      // slip walls at y = 0 and y = 1
  };
  const Case cases[] = {
      {"corner element, skyline, Re 1", 0, 0, 1.0, {0, 0, 0}, 0},
      {"middle element, sparse, Re 1", 1, 0, 1.0, {2, 1, 2}, 0},
      {"element under the lid, skyline, Re 100", 0, 0, 0.01, {1, 2, 3}, 0},
      {"box turned along y, sparse, Re 10, in time", 1, 1, 0.1, {3, 3, 1}, 3},
      {"slip walls, middle element, sparse, Re 1", 1, 0, 1.0, {2, 2, 2}, 0, true},
      {"slip walls, corner element, skyline, Re 100", 0, 0, 0.01, {0, 0, 0}, 0, true},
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
    d.codes = [&d, &c](int i, int j, int k) {
      const int side = j == 0 || j == d.NY;
      const int wall = i == 0 || i == d.NX || k == 0 || k == d.NZ || (side && !c.slip);
      return std::array<int, 5>{wall, std::max(wall, side), wall, 1, 1};
    };
    const int one = d.constant_function(1.0);
    for (int i = 1; i < n; ++i)
      for (int j = c.slip ? 0 : 1; j <= (c.slip ? n : n - 1); ++j)
        d.prescribed.push_back({d.node(i, j, n), 1, one, 1.0});
    const int steps = std::max(c.steps, 1);
    const VtkPointData open = last_step(run_program("held_pressure_open", d.text()), steps);
    d.held_centres = {d.element(c.at[0], c.at[1], c.at[2])};
    const VtkPointData held = last_step(run_program("held_pressure_held", d.text()), steps);
    ASSERT_EQ(open.np, d.NP() + d.NET());
    ASSERT_EQ(held.np, d.NP() + d.NET());

    const auto [difference, speed] = velocity_difference(held, open);
    EXPECT_LT(difference, 1e-7) << "largest speed " << speed;
    EXPECT_NEAR(speed, 1.0, 1e-12);  // the lid
    if (c.slip) {
      for (int m = 0; m < held.np; ++m)
        EXPECT_NEAR(held.velocity()[3 * m + (c.axis + 1) % 3], 0.0, 1e-9) << m + 1;
    }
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

// Two runs of one closed box: the same velocities, and pressures that differ
// by one constant at the nodes PRESSURE_NODE accepts (those that carry one).
template <class PressureNode>
void expect_same_flow(const VtkPointData& a, const VtkPointData& b, PressureNode pressure_node) {
  ASSERT_GT(a.np, 0);
  ASSERT_EQ(a.np, b.np);
  const auto [difference, speed] = velocity_difference(a, b);
  EXPECT_LT(difference, 1e-7 * speed);
  EXPECT_NEAR(speed, 1.0, 1e-12);  // the lid
  double low = 1e300, high = -1e300, swing = 0.0;
  for (int n = 1; n <= a.np; ++n) {
    if (!pressure_node(n)) continue;
    const double d = a.pressure()[n - 1] - b.pressure()[n - 1];
    low = std::min(low, d);
    high = std::max(high, d);
    swing = std::max(swing, std::fabs(a.pressure()[n - 1] - a.pressure()[0]));
  }
  EXPECT_GT(swing, 0.1);  // the lid drives a pressure
  EXPECT_LT(high - low, 1e-6 * swing);
}

// The run without a held pressure stops, naming the cause.
void expect_free_level_named(const ProgramRun& r, int status, const std::string& cause) {
  EXPECT_EQ(r.status, status) << r.console();
  for (const std::string& text : {r.console(), r.read("zirf.lst")})
    EXPECT_NE(text.find(cause), std::string::npos) << text;
}

const std::string kFreeLevel =
    " ONLY THE PRESSURES (DOF KIND 4) DID NOT CONVERGE: THEIR LEVEL IS FREE IF NO VELOCITY CAN "
    "LEAVE THE FLUID; HOLD THE PRESSURE OF ONE NODE";
const std::string kFreeLevelNote =
    " THE PRESSURE LEVEL IS FREE, WHICH LEAVES THE SYSTEM SINGULAR; HOLD THE PRESSURE OF ONE NODE";
const std::string kSplitLevel =
    "every pressure is free, but the split-step scheme (METOD 2) fixes the level of its pressure "
    "equation by prescribed pressures";

// The unit cube of 3 x 3 x 3 cells in 5-function tetrahedra, Re 1, the lid
// z = 1 sliding along x (its edges at rest), the pressure held at the vertex
// at HOLD (none when it is empty).
TetDeck tet_cavity(std::vector<double> hold, int ispars) {
  TetDeck d = zirf::tettest::box_deck(5, 3, 3, 3, 1.0, 1.0, 1.0);
  d.heading = "lid-driven cube of bubble tetrahedra";
  d.ISPARS = ispars;
  d.EPSTR = 1.0e-9;
  hold_lid_driven_walls(d);
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    bool held = !hold.empty() && d.node(n).vertex;
    for (size_t a = 0; a < hold.size(); ++a) held = held && std::fabs(x[a] - hold[a]) < 1e-12;
    if (held) d.prescribe(n, 4, 0.0);
  }
  return d;
}

TEST(HeldPressure, TetrahedralCavityHasTheSameFlowWhereverThePressureIsHeld) {
  const double third = 1.0 / 3.0;
  for (const int ispars : {0, 1}) {
    SCOPED_TRACE(ispars);
    const TetDeck d = tet_cavity({0, 0, 0}, ispars);
    auto run_held = [&](std::vector<double> at) {
      return last_step(run_program("held_tet", tet_cavity(at, ispars).text()), 1);
    };
    const VtkPointData corner = run_held({0, 0, 0});
    auto vertex = [&](int n) { return d.node(n).vertex; };
    expect_same_flow(corner, run_held({third, 2 * third, 0}), vertex);
    expect_same_flow(corner, run_held({1, 1, 1}), vertex);
    // Without a held pressure the system is singular: what its solution
    // does to the velocities follows the sparse solver's ordering, so on the
    // sparse path the velocities need not settle either, and the stop names
    // the free level in its note on the boundaries.
    expect_free_level_named(run_program("held_tet_none", tet_cavity({}, ispars).text()), 1,
                            ispars == 0 ? kFreeLevel : kFreeLevelNote);
  }
}

// The unit square of 4 x 4 elements (9-node, coupled; or 4-node, split
// step), Re 1, the lid y = 1 sliding along x (its corners at rest), the
// pressure held at LEVEL at the nodes HOLD accepts. The predictor of the
// first split step takes the start pressure, 0 but where it is held, and its
// velocity convects the moving lid: the trace of a held level, 4e-6 of the
// lid speed after step 1, is below 2e-8 at step 80.
PlanarDeck planar_cavity(int N, bool split, const std::function<bool(double, double)>& hold,
                         double level = 0.0) {
  PlanarDeck d;
  d.heading = "LID-DRIVEN SQUARE";
  d.N = N, d.NX = 4, d.NY = 4, d.AMI = 1.0, d.EPSTR = 1.0e-9;
  if (split) d.IALE = 1, d.METOD = 2, d.NSTAC = 0, d.periods = {{80, 0.002}}, d.NPRINT = 80;
  d.build();
  hold_lid_driven_walls(d);
  if (split) d.fix(5, [](double, double) { return true; });
  if (hold) d.fix(4, hold, [level](double, double) { return level; });
  return d;
}

TEST(HeldPressure, PlanarCavityHasTheSameFlowWhereverThePressureIsHeld) {
  struct Case {
    const char* name;
    int N;
    bool split;
    int steps;
    int status;  // of the run without a held pressure
    std::string cause;
  };
  const Case cases[] = {{"9-node rows, coupled", 9, false, 1, 1, kFreeLevel},
                        {"4-node rows, split step", 4, true, 80, 2, kSplitLevel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto at = [](double x0, double y0) {
      return [=](double x, double y) { return on_line(x, x0) && on_line(y, y0); };
    };
    const PlanarDeck d = planar_cavity(c.N, c.split, at(0.0, 0.0));
    const VtkPointData corner = last_step(run_program("held_planar_corner", d.text()), c.steps);
    const VtkPointData side = last_step(
        run_program("held_planar_side", planar_cavity(c.N, c.split, at(1.0, 0.5), 5.0).text()),
        c.steps);
    // Mid-side and centre nodes of 9-node rows carry no pressure.
    expect_same_flow(corner, side, [&](int n) {
      return d.nodes[n - 1].codes[3] == 0 || (on_line(d.x(n), 0) && on_line(d.y(n), 0));
    });
    expect_free_level_named(
        run_program("held_planar_none", planar_cavity(c.N, c.split, nullptr).text()), c.status,
        c.cause);
  }
}

// A cube of 3 x 3 x 3 8-node hexahedra, Re 1, the lid z = 1 sliding along x
// (its edges at rest): the penalty form (every pressure fixed, the pressure
// recovered from the penalty) or the split step (METOD 2), the pressure held
// at LEVEL at the node HOLD.
HexDeck hex8_cavity(bool split, std::array<int, 3> hold, double level = 0.0) {
  HexDeck d;
  d.heading = "lid-driven cube of 8-node hexahedra";
  d.NX = d.NY = d.NZ = 3;
  if (split) {
    d.METOD = 2, d.IALE = 1, d.IPENAL = 0, d.PENALT = 0.0, d.NSTAC = 0, d.NPRINT = 20;
    d.periods = {{20, 0.002}};
  }
  d.codes = [&d, hold](int i, int j, int k) {
    const int wall = i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ;
    const int p = i == hold[0] && j == hold[1] && k == hold[2];
    return std::array<int, 5>{wall, wall, wall, p, 1};
  };
  const int one = d.constant_function(1.0);
  for (int i = 1; i < d.NX; ++i)
    for (int j = 1; j < d.NY; ++j) d.prescribed.push_back({d.node(i, j, d.NZ), 1, one, 1.0});
  if (level != 0.0) d.prescribed.push_back({d.node(hold[0], hold[1], hold[2]), 4, one, level});
  return d;
}

TEST(HeldPressure, Hex8CavityHasTheSameFlowWhereverThePressureIsHeld) {
  const std::array<int, 3> none{-1, -1, -1}, corner{0, 0, 0}, side{3, 1, 2};
  auto all = [](int) { return true; };
  for (const int ispars : {0, 1}) {
    SCOPED_TRACE(ispars);
    HexDeck open = hex8_cavity(false, none), held = hex8_cavity(false, side);
    open.ISPARS = held.ISPARS = ispars;
    expect_same_flow(last_step(run_program("held_penalty_none", open.text()), 1),
                     last_step(run_program("held_penalty_side", held.text()), 1), all);
  }
  const int steps = 20;
  expect_same_flow(
      last_step(run_program("held_split_corner", hex8_cavity(true, corner).text()), steps),
      last_step(run_program("held_split_side", hex8_cavity(true, side, 5.0).text()), steps), all);
  expect_free_level_named(run_program("held_split_none", hex8_cavity(true, none).text()), 2,
                          kSplitLevel);
}

}  // namespace
