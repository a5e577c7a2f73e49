#pragma once
// Main input files of planar models for the end-to-end tests: a structured
// grid of 4- or 9-node quadrilaterals on [X0, X0 + LX] x [Y0, Y0 + LY], written as
// the cards of a complete deck, and the base of the tests that run them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/deck_cards.h"
#include "support/run_program.h"

namespace zirf::planar_test {

struct DeckNode {
  double x = 0, y = 0;
  std::array<int, 5> codes{0, 0, 1, 0, 0};  // u, v, w, p, T: 0 free, 1 fixed
};

struct Prescribed {
  int node, kind, fn;
  double value;
};

struct PlanarDeck {
  std::string heading = "PLANAR TEST";
  int N = 9, NX = 1, NY = 1;
  double X0 = 0.0, Y0 = 0.0, LX = 1.0, LY = 1.0;
  int INDFL = 1;   // 0 flow with heat, 1 flow, 2 heat
  int IPENAL = 0;  // 1 penalty: no pressure unknowns
  double PENALT = 0.0;
  int INDAX = 0;
  int NSTAC = 1;                                          // 1 steady, 0 transient
  std::vector<std::pair<int, double>> periods{{1, 1.0}};  // steps, DT
  int NPRINT = 1, INDVTK = 1;
  int MBAND = 1;  // pressures numbered last
  int MAXIT = 10;
  double EPSTR = 1.0E-6;
  double EPSTA = 0.0;  // not 0: EPSTR below 1e-10 is taken as given, not as 1e-3
  int IALE = 0;        // 1 convection relative to the mesh, 2 the moving-mesh loop
  int METOD = 1;       // 1 coupled, 2 split-step, 4 segregated
  int IKEEPK = 0;      // 1 the matrix of iteration 0 kept
  int INDSC = 0;       // 1 the motion listing in place of the result files
  int IREST = 1;       // 0 only checks the input
  int INITST = 0;      // 1: the initial state is read from "INITIAL.UNV"
  std::array<int, 3> schedule{1, 1, 1};  // INDSC 1: NOUTIV, NOUTF, NOUTL
  int MOTCODE = 0;                       // prescribed 2D motion
  std::string motion_cards;              // the cards after the element group card
  double DENS = 1.0, AMI = 0.1, CONDUC = 0.0, SPECH = 0.0;
  double GX = 0.0, GY = 0.0, GZ = 0.0, BETA = 0.0, TETA0 = 0.0;  // gravity and buoyancy
  // Fluid materials after the first (the cards of material 1 are the words
  // above), and each element's material (empty: 1 for all; a 9-node row
  // gives it after its nodes on the second card).
  struct Material {
    double DENS, CONDUC, SPECH, AMI;
  };
  std::vector<Material> more_materials;
  std::vector<int> material;
  std::vector<DeckNode> nodes;
  std::vector<std::vector<int>> elements;  // node lists in the local order
  std::vector<Prescribed> prescribed;      // non-zero prescribed values
  // Boundary sides: element, node 1, node 2, IND1 (the coupled loop's heat
  // flux function, the other loops' X traction weight), IND2 (Y traction weight).
  std::vector<std::array<int, 5>> edges;
  // Time functions: 1 the constant 1, then any the test adds.
  testsupport::TimeFunctions functions = {{{0.0, 1.0}, {100.0, 1.0}}};

  // Rows of nodes numbered bottom up, or the first row inside the bottom wall
  // before the wall (with a wall held there, node by node every corner
  // pressure of the wall then follows velocities it couples to).
  bool inner_row_first = false;

  int PX() const { return (N == 9 ? 2 : 1) * NX + 1; }
  int PY() const { return (N == 9 ? 2 : 1) * NY + 1; }
  int row_rank(int j) const { return inner_row_first && j < 2 ? 1 - j : j; }
  int node(int i, int j) const { return 1 + i + PX() * row_rank(j); }
  double x(int n) const { return nodes[n - 1].x; }
  double y(int n) const { return nodes[n - 1].y; }
  int NP() const { return static_cast<int>(nodes.size()); }

  // Builds the grid: nodes numbered row by row, x fastest; pressures only at
  // element corners.
  void build() {
    const int k = N == 9 ? 2 : 1;
    nodes.clear();
    elements.clear();
    for (int r = 0; r < PY(); ++r)
      for (int i = 0; i < PX(); ++i) {
        const int j = row_rank(r);  // the rank swaps two rows: its own inverse
        DeckNode d;
        d.x = X0 + LX * i / (PX() - 1);
        d.y = Y0 + LY * j / (PY() - 1);
        if (N == 9 && (i % 2 == 1 || j % 2 == 1)) d.codes[3] = 1;
        nodes.push_back(d);
      }
    for (int ey = 0; ey < NY; ++ey)
      for (int ex = 0; ex < NX; ++ex) {
        const int i0 = k * ex, j0 = k * ey;
        std::vector<int> e = {node(i0 + k, j0 + k), node(i0, j0 + k), node(i0, j0),
                              node(i0 + k, j0)};
        if (N == 9) {
          e.insert(e.end(), {node(i0 + 1, j0 + 2), node(i0, j0 + 1), node(i0 + 1, j0),
                             node(i0 + 2, j0 + 1), node(i0 + 1, j0 + 1)});
        }
        elements.push_back(e);
      }
  }

  // Fixes DOF kind K (1 u, 2 v, 4 p, 5 T) where WHERE holds, to VALUE by
  // time function 1 (non-zero values only need a card).
  void fix(int K, const std::function<bool(double, double)>& WHERE,
           const std::function<double(double, double)>& VALUE = nullptr) {
    for (int n = 1; n <= NP(); ++n) {
      if (!WHERE(x(n), y(n))) continue;
      if (K == 4 && nodes[n - 1].codes[3] == 1 && N == 9) continue;  // no pressure here
      nodes[n - 1].codes[K - 1] = 1;
      const double v = VALUE ? VALUE(x(n), y(n)) : 0.0;
      if (v != 0.0) prescribed.push_back({n, K, 1, v});
    }
  }

  std::string text() const {
    using namespace testsupport;
    std::ostringstream d;
    const int NET = static_cast<int>(elements.size());
    std::string basic = basic_data_card(NP(), NSTAC, static_cast<int>(periods.size()), NPRINT,
                                        INDFL, IPENAL, INDVTK);
    basic.replace(45, 5, int_field(IALE, 5));
    basic.replace(15, 5, int_field(static_cast<long>(more_materials.size()) + 1, 5));
    d << heading_cards(heading) << basic;
    // IALFA, INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND, keep, sym, sparse.
    d << "    1" << int_field(INDSC, 5) << "    0" << int_field(MAXIT, 5) << real10(EPSTA)
      << real10(EPSTR) << int_field(METOD, 5) << int_field(MBAND, 5) << int_field(IKEEPK, 5)
      << "    0    0\n";
    if (INDSC == 1)  // job execution and the schedule of the motion listing
      d << "    1" << int_field(schedule[0], 5) << int_field(schedule[1], 5)
        << int_field(schedule[2], 5) << "\n";
    else d << int_field(IREST, 5) << int_field(INITST, 5) << "\n";  // job or check, initial state
    for (const auto& [n, dt] : periods) d << int_field(n, 5) << real10(dt) << "\n";
    d << "C- nodes: N, codes u v w p T, X Y Z\n";
    for (int n = 1; n <= NP(); ++n) {
      const DeckNode& nd = nodes[n - 1];
      d << n;
      for (int c : nd.codes) d << ' ' << c;
      // Node cards are read list-directed: every digit of the position.
      d << ' ' << printf_text("%.17G", nd.x) << ' ' << printf_text("%.17G", nd.y) << " 0.0\n";
    }
    std::string group = element_group_cards(2, NET, INDAX, 0, N, PENALT);
    group.replace(20, 5, int_field(MOTCODE, 5));
    group.insert(group.find('\n') + 1, motion_cards);
    d << group;
    for (int e = 1; e <= NET; ++e) {
      const std::vector<int>& en = elements[e - 1];
      d << int_field(e, 10);
      for (int a = 0; a < 4; ++a) d << int_field(en[a], 10);
      const int mat = material.empty() ? 1 : material[e - 1];
      if (N == 9) {
        d << int_field(en[4], 10) << "\n";
        for (int a = 4; a < 9; ++a) d << int_field(en[a], 5);
        if (!material.empty()) d << int_field(mat, 5);
        d << "\n";
      } else {
        d << int_field(mat, 10) << "\n";
      }
    }
    std::vector<Material> all{{DENS, CONDUC, SPECH, AMI}};
    all.insert(all.end(), more_materials.begin(), more_materials.end());
    for (const Material& m : all) {
      d << real10(m.DENS) << "    0" << real10(0.0) << real10(0.0) << "\n";
      if (INDFL == 0 || INDFL == 2) d << real10(m.CONDUC) << "\n" << real10(m.SPECH) << "\n";
      d << real10(GX) << real10(GY) << real10(GZ) << real10(m.AMI) << real10(BETA) << real10(TETA0)
        << "\n";
    }
    d << int_field(static_cast<long>(prescribed.size()), 5)
      << int_field(static_cast<long>(edges.size()), 10) << "    0\n";
    for (const Prescribed& p : prescribed)
      d << p.node << ' ' << p.kind << ' ' << p.fn << ' ' << real10(p.value) << "\n";
    d << initial_value_card() << "\n";
    d << time_function_cards(functions);
    for (const auto& e : edges) {
      for (int v : e) d << int_field(v, 10);
      d << "\n";
    }
    d << "STOP\n";
    return d.str();
  }
};

// Whether a coordinate lies on a grid line.
inline bool on_line(double a, double b) { return std::abs(a - b) < 1.0E-9; }

// The walls of the unit square held: the lid y = 1 slides along x at speed 1
// (its corners at rest), the other walls are at rest.
inline void hold_lid_driven_walls(PlanarDeck& d) {
  auto wall = [](double x, double y) {
    return on_line(x, 0) || on_line(x, 1) || on_line(y, 0) || on_line(y, 1);
  };
  d.fix(1, wall, [](double x, double y) {
    return on_line(y, 1) && !on_line(x, 0) && !on_line(x, 1) ? 1.0 : 0.0;
  });
  d.fix(2, wall);
}

// Base of the end-to-end cases: every run of a deck must end with status 0.
class PlanarRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ZIRF_BINARY))
        << "the program is not built: " << ZIRF_BINARY;
  }
  testsupport::ProgramRun run(const PlanarDeck& deck) {
    testsupport::ProgramRun r = testsupport::run_program("planar", deck.text());
    EXPECT_EQ(r.status, 0) << r.console() << "in " << r.dir;
    return r;
  }
};

}  // namespace zirf::planar_test
