// A closed box leaves the level of its pressure free, and a user holds a
// pressure to set it. The penalty form recovers its pressures from the
// velocities after the iterations, which give them a level of their own
// (their mean over the box about 0): the held value must set it, as it does
// in the mixed form. The run with the hold finds the flow of the run without
// it, that run's pressures shifted by one constant, the held node at its
// value in the listing and the step file, and the level of the mixed twin
// that holds the same node.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_hex/hex_fsi_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;
using zirf::hextest::HexDeck;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::tettest::TetDeck;

namespace {

const std::string kDisagree = "HELD PRESSURES OF THE PENALTY FORM DIFFER BY MORE THAN THE FLOW";

// The lid's velocity along x, smooth into the box's edges, so that the
// pressures of the two forms can be compared up to the walls.
double lid(double x) { return 16.0 * x * x * (1 - x) * (1 - x); }

// The unit square of N-node rows (mu 1), the lid y = 1 sliding along x, the
// other walls at rest; penalty form unless PENALT is 0.
PlanarDeck planar_box(int N, int n, double PENALT, int IALE = 0) {
  PlanarDeck d;
  d.heading = "CLOSED SQUARE";
  d.N = N, d.NX = d.NY = n, d.AMI = 1.0, d.EPSTR = 1.0e-9, d.IALE = IALE;
  if (PENALT > 0.0) d.IPENAL = 1, d.PENALT = PENALT, d.MBAND = 0;
  d.build();
  auto wall = [](double x, double y) {
    return on_line(x, 0) || on_line(x, 1) || on_line(y, 0) || on_line(y, 1);
  };
  d.fix(1, wall, [](double x, double y) { return on_line(y, 1) ? lid(x) : 0.0; });
  d.fix(2, wall);
  return d;
}

// The planar node at (x, y).
int planar_node(const PlanarDeck& d, double x, double y) {
  for (int n = 1; n <= d.NP(); ++n)
    if (on_line(d.x(n), x) && on_line(d.y(n), y)) return n;
  return 0;
}

// Holds the pressure of node n at VALUE (by time function FN): a card, and
// the node's code where the form has pressure unknowns.
void hold(PlanarDeck& d, int n, double value, int fn = 1) {
  d.nodes[n - 1].codes[3] = 1;
  d.prescribed.push_back({n, 4, fn, value});
}

// The unit cube of 8-node hexahedra (penalty form, the moving-mesh loop on a
// mesh at rest with IALE 2) or of 9-node ones (mixed form), the lid z = 1
// sliding along x, every other wall at rest.
HexDeck hex_box(int NDIM, int IALE = 0) {
  HexDeck d;
  d.heading = "closed cube of hexahedra";
  d.NX = d.NY = d.NZ = 4;
  d.NDIM = NDIM;
  d.IALE = IALE;
  d.EPSTR = 1.0e-9;
  if (NDIM == 9) d.IPENAL = 0, d.PENALT = 0.0;
  d.codes = [n = d.NX](int i, int j, int k) {
    const int wall = i == 0 || i == n || j == 0 || j == n || k == 0 || k == n;
    return std::array<int, 5>{wall, wall, wall, 1, 1};
  };
  const int one = d.constant_function(1.0);
  for (int i = 1; i < d.NX; ++i)
    for (int j = 1; j < d.NY; ++j)
      d.prescribed.push_back({d.node(i, j, d.NZ), 1, one, lid(d.x(i)) * lid(d.y(j))});
  return d;
}

// The unit cube of 3 x 3 x 3 cells in tetrahedra of N functions, penalty
// form, the lid z = 1 sliding along x.
TetDeck tet_box(int N) {
  TetDeck d = zirf::tettest::box_deck(N, 3, 3, 3, 1.0, 1.0, 1.0);
  d.heading = "closed cube of tetrahedra";
  d.IPENAL = 1, d.PENALT = 1.0e4, d.EPSTR = 1.0e-9, d.MAXIT = 20;
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    bool wall = false;
    for (int a = 0; a < 3; ++a) wall = wall || x[a] < 1e-12 || x[a] > 1.0 - 1e-12;
    if (!wall) continue;
    d.prescribe(n, 1, x[2] > 1.0 - 1e-12 ? lid(x[0]) * lid(x[1]) : 0.0);
    d.prescribe(n, 2, 0.0);
    d.prescribe(n, 3, 0.0);
  }
  return d;
}

int tet_node(const TetDeck& d, std::array<double, 3> at) {
  for (int n = 1; n <= d.NP(); ++n) {
    bool here = d.node(n).vertex;
    for (int a = 0; a < 3; ++a) here = here && std::fabs(d.node(n).x[a] - at[a]) < 1e-9;
    if (here) return n;
  }
  return 0;
}

// A run that must end normally, and the pressures of its step file and of
// the listing's last nodal table.
struct FinishedRun {
  ProgramRun run;
  VtkPointData vtk;
  std::vector<double> listed;

  FinishedRun(const std::string& label, const std::string& deck, int NP, int steps = 1)
      : run(run_program(label, deck)) {
    EXPECT_EQ(run.status, 0) << run.console();
    vtk = step(steps);
    listed = listing_nodal_values(run.read("zirf.lst"), 4, NP);
    EXPECT_EQ(vtk.np, NP);
    EXPECT_EQ(static_cast<int>(listed.size()), NP);
  }
  VtkPointData step(int k) const {
    char name[16];
    std::snprintf(name, sizeof name, "ZIRF%04d.vtk", k);
    return read_vtk(run.read(name));
  }
};

// The pressures of two runs differ by one constant, to the DIGITS the file
// writes.
void expect_constant_difference(const std::vector<double>& a, const std::vector<double>& b,
                                int digits) {
  EXPECT_EQ(a.size(), b.size());
  double low = 1e300, high = -1e300, size = 0.0;
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    low = std::min(low, a[k] - b[k]);
    high = std::max(high, a[k] - b[k]);
    size = std::max({size, std::fabs(a[k]), std::fabs(b[k])});
  }
  EXPECT_LT(high - low, 2.0 * std::pow(10.0, 1 - digits) * size);
}

TEST(PenaltyHeldLevel, EveryPenaltyFamilyTakesTheHeldLevelOfAClosedBox) {
  struct Case {
    const char* name;
    std::function<std::string(bool)> deck;  // with or without the hold
    int NP;
    int held;  // the node held at 5
  };
  std::vector<Case> cases;
  // Holds node H of OPEN at 5 (the penalty form fixes every pressure).
  auto add = [&cases](const char* name, const auto& open, int NP, int h) {
    cases.push_back({name,
                     [open, h](bool held) {
                       auto d = open;
                       if (held) d.prescribed.push_back({h, 4, 1, 5.0});
                       return d.text();
                     },
                     NP, h});
  };
  for (const int IALE : {0, 2}) {
    const bool ale = IALE == 2;
    const PlanarDeck nine = planar_box(9, 6, 1.0e6, IALE), four = planar_box(4, 12, 1.0e6, IALE);
    add(ale ? "9-node rows, moving-mesh loop" : "9-node rows", nine, nine.NP(),
        planar_node(nine, 1.0, 0.5));
    add(ale ? "4-node rows, moving-mesh loop" : "4-node rows", four, four.NP(),
        planar_node(four, 1.0, 0.5));
    const HexDeck hex = hex_box(8, IALE);
    add(ale ? "8-node hexahedra, moving-mesh loop" : "8-node hexahedra", hex, hex.NP(),
        hex.node(4, 1, 2));
  }
  for (const int N : {4, 10}) {
    const TetDeck tet = tet_box(N);
    add(N == 4 ? "4-function tetrahedra" : "10-function tetrahedra", tet, tet.NP(),
        tet_node(tet, {1.0, 1.0 / 3.0, 2.0 / 3.0}));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.held, 0);
    const FinishedRun open("penalty_level_open", c.deck(false), c.NP);
    const FinishedRun held("penalty_level_held", c.deck(true), c.NP);
    ASSERT_EQ(held.vtk.velocity().size(), open.vtk.velocity().size());
    for (size_t k = 0; k < held.vtk.velocity().size(); ++k)
      EXPECT_EQ(held.vtk.velocity()[k], open.vtk.velocity()[k]) << k;
    EXPECT_NEAR(held.vtk.pressure()[c.held - 1], 5.0, 1e-5);
    ASSERT_EQ(static_cast<int>(held.listed.size()), c.NP);
    EXPECT_NEAR(held.listed[c.held - 1], 5.0, 1e-4);
    // The level is what the hold changed: open's differs from 5 at the node.
    EXPECT_GT(std::fabs(open.vtk.pressure()[c.held - 1] - 5.0), 0.1);
    expect_constant_difference(held.vtk.pressure(), open.vtk.pressure(), 9);
    expect_constant_difference(held.listed, open.listed, 5);
    EXPECT_EQ(occurrences(held.run.console(), kDisagree), 0);
  }
}

// The median of A - B over the nodes KEY finds in both: robust to the few
// nodes where the penalty form's pressure is singular (the box's corners,
// where no velocity is free in the corner element).
template <class Key>
double median_difference(const std::vector<double>& a, const std::vector<double>& b,
                         const std::vector<Key>& key_a, const std::map<Key, int>& node_b) {
  std::vector<double> d;
  for (size_t k = 0; k < a.size(); ++k)
    if (const auto it = node_b.find(key_a[k]); it != node_b.end())
      d.push_back(a[k] - b[size_t(it->second - 1)]);
  EXPECT_GT(d.size(), 20u);
  if (d.empty()) return 1e300;
  std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
  return d[d.size() / 2];
}

TEST(PenaltyHeldLevel, PenaltyRowsFindTheLevelOfTheirMixedTwin) {
  // 9-node rows in the mixed form hold the corner pressure (0.5, 0.5) at 5;
  // so do 9- and 4-node rows in the penalty form.
  PlanarDeck mixed = planar_box(9, 6, 0.0);
  hold(mixed, planar_node(mixed, 0.5, 0.5), 5.0);
  const FinishedRun twin("penalty_level_twin", mixed.text(), mixed.NP());
  std::map<std::pair<long, long>, int> twin_node;
  double swing = 0.0;
  for (int n = 1; n <= mixed.NP(); ++n)
    if (mixed.nodes[n - 1].codes[3] == 0) {
      twin_node[{std::lround(6 * mixed.x(n)), std::lround(6 * mixed.y(n))}] = n;
      swing = std::max(swing, std::fabs(twin.vtk.pressure()[n - 1] - 5.0));
    }
  EXPECT_NEAR(twin.vtk.pressure()[planar_node(mixed, 0.5, 0.5) - 1], 5.0, 1e-6);
  ASSERT_GT(swing, 1.0);
  for (const auto& [N, n] : {std::pair{9, 6}, std::pair{4, 12}}) {
    SCOPED_TRACE(N);
    PlanarDeck d = planar_box(N, n, 1.0e6);
    hold(d, planar_node(d, 0.5, 0.5), 5.0);
    const FinishedRun r("penalty_level_planar", d.text(), d.NP());
    // A node on the twin's grid of corners, by its sixths.
    std::vector<std::pair<long, long>> keys;
    for (int k = 1; k <= d.NP(); ++k) {
      const double i = 6 * d.x(k), j = 6 * d.y(k);
      const bool corner = on_line(i, std::round(i)) && on_line(j, std::round(j));
      keys.emplace_back(corner ? std::lround(i) : -1L, corner ? std::lround(j) : -1L);
    }
    EXPECT_LT(std::fabs(median_difference(r.vtk.pressure(), twin.vtk.pressure(), keys, twin_node)),
              0.01 * swing);
  }

  // 9-node hexahedra hold one element's centre at 5; 8-node hexahedra in the
  // penalty form hold a corner at the twin's pressure there.
  HexDeck hex9 = hex_box(9);
  hex9.held_centres = {hex9.element(3, 1, 2)};
  hex9.prescribed.push_back({hex9.centre_node(hex9.held_centres[0]), 4, 1, 5.0});
  const FinishedRun twin3("penalty_level_twin3", hex9.text(), hex9.NP() + hex9.NET());
  HexDeck hex8 = hex_box(8);
  const int h = hex8.node(4, 1, 2);
  hex8.prescribed.push_back({h, 4, 1, twin3.vtk.pressure()[h - 1]});
  const FinishedRun r("penalty_level_hex8", hex8.text(), hex8.NP());
  std::vector<int> keys;
  std::map<int, int> grid;
  for (int n = 1; n <= hex8.NP(); ++n) keys.push_back(n), grid[n] = n;
  double swing3 = 0.0;
  for (int n = 1; n <= hex8.NP(); ++n)
    swing3 = std::max(swing3, std::fabs(twin3.vtk.pressure()[n - 1] - 5.0));
  ASSERT_GT(swing3, 1.0);
  EXPECT_LT(std::fabs(median_difference(r.vtk.pressure(), twin3.vtk.pressure(), keys, grid)),
            0.01 * swing3);
}

// A fluid at rest under gravity (g 1 along -y, rho 1) in a closed square of
// 9-node penalty rows: the pressure is hydrostatic, p = P - y, whose level P
// the holds give, step by step in time.
TEST(PenaltyHeldLevel, SeveralHoldsAreMetOnTheirMeanAndDisagreementIsNoted) {
  struct Case {
    const char* name;
    int fn;                                    // 1 constant, 2 rising: 1 at t 1, 2 at t 2
    std::vector<std::array<double, 3>> holds;  // x, y, factor
    std::array<double, 2> level;               // P at steps 1 and 2
    double miss;                               // of each held node
  };
  const Case cases[] = {
      {"one hold rising in time", 2, {{0.0, 0.5, 5.0}}, {5.5, 10.5}, 0.0},
      {"holds that agree with the flow",
       1,
       {{0.0, 0.0, 5.0}, {1.0, 1.0, 4.0}, {0.5, 0.5, 4.5}},
       {5.0, 5.0},
       0.0},
      {"holds at one value at two heights", 1, {{0.0, 0.0, 5.0}, {1.0, 1.0, 5.0}}, {5.5, 5.5}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = planar_box(9, 4, 1.0e6);
    d.GY = -1.0;
    d.NSTAC = 0, d.periods = {{2, 1.0}};
    d.prescribed.clear();  // the lid at rest
    d.functions.push_back({{0.0, 0.0}, {10.0, 10.0}});
    for (const auto& [x, y, factor] : c.holds) hold(d, planar_node(d, x, y), factor, c.fn);
    const FinishedRun r("penalty_level_holds", d.text(), d.NP(), 2);
    for (int step = 1; step <= 2; ++step) {
      SCOPED_TRACE(step);
      const double f = c.fn == 1 ? 1.0 : step;
      const std::vector<double> p = r.step(step).pressure();
      ASSERT_EQ(static_cast<int>(p.size()), d.NP());
      for (int n = 1; n <= d.NP(); ++n)
        EXPECT_NEAR(p[n - 1], c.level[step - 1] - d.y(n), 1e-5) << n;
      for (const auto& [x, y, factor] : c.holds)
        EXPECT_NEAR(std::fabs(p[planar_node(d, x, y) - 1] - f * factor), c.miss, 1e-5);
    }
    // The console once, the listing at every step.
    const int notes = c.miss > 0.0 ? 1 : 0;
    EXPECT_EQ(occurrences(r.run.console(), kDisagree), notes);
    EXPECT_EQ(occurrences(r.run.read("zirf.lst"), kDisagree), 2 * notes);
  }
}

// Holds the penalty form cannot honour. A fluid-solid run takes its wall
// forces from the velocities alone: a level held in its closed fluid would
// show in its results but never load the wall, and is refused (9-node rows,
// whose centre pressures load the wall, take it). Where an open boundary
// sets the level, a held value other than 0 holds nothing: the run goes on
// with the flow and pressures of the run without it, and says so.
TEST(PenaltyHeldLevel, HoldsThePenaltyFormCannotHonourAreRefusedOrNoted) {
  for (const int ndim : {8, 9}) {
    SCOPED_TRACE(ndim);
    zirf::hextest::HexFsiDeck d;
    d.NDIM = ndim;
    d.closed = true;
    d.constant_function(1.0);
    d.held_centre = d.element(1, 1, 0);
    const int held = ndim == 8 ? d.node(1, 1, 1) : d.grid_nodes() + d.held_centre;
    d.prescribed.push_back({held, 4, 1, 100.0});
    const ProgramRun run = run_program("penalty_level_fsi", d.text());
    if (ndim == 9) {
      EXPECT_EQ(run.status, 0) << run.console();
      continue;
    }
    EXPECT_EQ(run.status, 2);
    for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
      EXPECT_NE(text.find("prescribed value 1 holds the pressure (DOF kind 4) of node " +
                          std::to_string(held) + " at 100, in a fluid that no velocity can leave"),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("would show in the results but never load the wall"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(run.dir / "ZIRF0001.vtk"));
  }

  // Plane Poiseuille flow along x (the profile given at the inlet, the
  // outlet open), a pressure held inside at 3 and one at 0 on the outlet.
  PlanarDeck open;
  open.N = 9, open.NX = 4, open.NY = 2, open.LX = 2.0, open.IPENAL = 1, open.PENALT = 1.0e8;
  open.build();
  open.fix(
      1, [](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, 1); },
      [](double x, double y) { return on_line(x, 0) ? 4 * y * (1 - y) : 0.0; });
  open.fix(2, [](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, 1); });
  PlanarDeck held = open;
  held.prescribed.push_back({planar_node(held, 2.0, 0.5), 4, 1, 0.0});
  held.prescribed.push_back({planar_node(held, 1.0, 0.5), 4, 1, 3.0});
  const FinishedRun a("penalty_level_channel", open.text(), open.NP());
  const FinishedRun b("penalty_level_channel_held", held.text(), held.NP());
  EXPECT_EQ(b.vtk.pressure(), a.vtk.pressure());
  EXPECT_EQ(b.vtk.velocity(), a.vtk.velocity());
  const std::string note = " *** NOTE: 1 prescribed value holds a pressure of the penalty form";
  EXPECT_EQ(occurrences(a.run.console(), note), 0);
  const std::string deck = held.text();
  const std::string card = std::to_string(planar_node(held, 1.0, 0.5)) + " 4 1 ";
  const int line =
      1 + static_cast<int>(std::count(deck.begin(), deck.begin() + deck.find(card), '\n'));
  for (const std::string& text : {b.run.console(), b.run.read("zirf.lst")}) {
    EXPECT_EQ(occurrences(text, note), 1) << text;
    EXPECT_NE(text.find("(the first: line " + std::to_string(line) +
                        ", the pressure (DOF kind 4) of node " +
                        std::to_string(planar_node(held, 1.0, 0.5)) + " at 3)"),
              std::string::npos)
        << text;
  }
}

}  // namespace
