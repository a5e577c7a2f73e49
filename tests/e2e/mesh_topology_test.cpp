// Meshes whose elements do not join as a mesh must are refused by the program
// at the connectivity card of an element (status 2), naming the element,
// its nodes and what is wrong, before the mesh reaches the graphics file,
// each beside its sound twin, which runs: planar and axisymmetric rows with a
// corner replaced by the next node outward, an element given twice, an
// interior node taken twice (a crack), a line of nodes taken twice and moved
// a hundredth of an edge (a gap), an element taken out inside (a hole, which
// runs as an obstacle once its walls are held); a box of 8- and 9-node
// hexahedra with the same faults (the fifth corner of one element replaced by
// the node below it) and two 9-node rows sharing a centre node; the flexible
// tube of fluid and solid tetrahedra with a corner of a
// solid tetrahedron replaced and with an interface node taken twice. A channel
// split along its middle by a baffle, a line of nodes taken twice with every
// velocity held on both, carries the Poiseuille flow of each half.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "fluid_planar/planar_deck.h"
#include "support/deck_3d.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// The line (from 1) of the first card of element E in DECK: the first line
// that starts with E in a field of ten columns (node cards are free format).
int card_line(const std::string& deck, int E) {
  std::istringstream in(deck);
  std::string line;
  const std::string field = int_field(E, 10);
  for (int n = 1; std::getline(in, line); ++n)
    if (line.size() > 10 && line.compare(0, 10, field) == 0) return n;
  return 0;
}

// A refusal of the input: status 2, WHAT on the console and in the listing,
// at the line of the card of the element it names, no mesh in the graphics
// file and no step file.
void expect_refused(const ProgramRun& r, const std::string& deck, const std::string& what) {
  EXPECT_EQ(r.status, 2);
  const std::string console = r.console();
  EXPECT_NE(console.find(what), std::string::npos) << console;
  EXPECT_NE(r.read("zirf.lst").find(what), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(console, m, std::regex("in file zirf.dat, line (\\d+): element (\\d+)")))
      << console;
  EXPECT_EQ(std::stoi(m[1]), card_line(deck, std::stoi(m[2])));
  EXPECT_EQ(r.read("zirf.unv"), "");
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

// A channel of 4 x 4 rows on [0, 2] x [0, 1] whose walls y = 0 and 1 are
// held, checked only (IREST 0); 4-node rows in the penalty form.
PlanarDeck channel(int N, int INDAX) {
  PlanarDeck d;
  d.N = N;
  d.NX = d.NY = 4;
  d.LX = 2.0;
  d.INDAX = INDAX;
  d.IREST = 0;
  if (N == 4) d.IPENAL = 1, d.PENALT = 1.0e6;
  d.build();
  d.fix(1, [](double, double y) { return on_line(y, 0) || on_line(y, 1); });
  d.fix(2, [](double, double y) { return on_line(y, 0) || on_line(y, 1); });
  return d;
}

// The element of the channel in column EX and row EY.
int element(const PlanarDeck& d, int ex, int ey) { return 1 + ex + d.NX * ey; }

// The nodes NODES of the grid taken twice: the elements whose corners' mean
// lies BEYOND take copies, nodes of their own at the same places, appended.
void take_twice(PlanarDeck& d, const std::vector<int>& nodes,
                const std::function<bool(double, double)>& beyond) {
  for (int P : nodes) {
    d.nodes.push_back(d.nodes[size_t(P - 1)]);
    for (std::vector<int>& e : d.elements) {
      double x = 0.0, y = 0.0;
      for (int k = 0; k < 4; ++k) x += d.x(e[size_t(k)]) / 4.0, y += d.y(e[size_t(k)]) / 4.0;
      for (int& n : e)
        if (n == P && beyond(x, y)) n = d.NP();
    }
  }
}

std::string nodes_text(const std::vector<int>& w) {
  std::string s;
  for (int n : w) s += (s.empty() ? "" : " ") + std::to_string(n);
  return s;
}

TEST(MeshTopologyRuns, PlanarFaultsAreRefusedBesideTheirSoundTwins) {
  // Each edit returns what the refusal says.
  using Edit = std::function<std::string(PlanarDeck&)>;
  const Edit corner = [](PlanarDeck& d) {
    // Corner 1 of the element in column 1, row 1, at grid point (2, 2).
    d.elements[size_t(element(d, 1, 1) - 1)][0] = d.node(3, 3);
    return std::string("is met by no other element, yet the point");
  };
  const Edit twice = [](PlanarDeck& d) {
    const int E = element(d, 2, 1);
    std::vector<int> e = d.elements[size_t(E - 1)];
    std::rotate(e.begin(), e.begin() + 1, e.begin() + 4);
    if (d.N == 9) std::rotate(e.begin() + 4, e.begin() + 5, e.begin() + 8);
    d.elements.push_back(e);
    return "element " + std::to_string(d.elements.size()) + " (nodes " + nodes_text(e) +
           ") has the corners of element " + std::to_string(E) + " (nodes " +
           nodes_text(d.elements[size_t(E - 1)]) + "): one element given twice";
  };
  const Edit crack = [](PlanarDeck& d) {
    const int P = d.node(4, 4);
    take_twice(d, {P}, [&](double x, double) { return x > d.x(P); });
    return "its node " + std::to_string(d.NP()) + " lies at (1, 0.5), the place of node " +
           std::to_string(P) + " of element";
  };
  const Edit gap = [](PlanarDeck& d) {
    // The nodes on x = 1 taken twice, the copies a hundredth of an edge (0.5)
    // further along the flow.
    std::vector<int> plane;
    for (int P = 1; P <= d.NP(); ++P)
      if (on_line(d.x(P), 1.0)) plane.push_back(P);
    const int first = d.NP() + 1;
    take_twice(d, plane, [](double x, double) { return x > 1.0; });
    for (int P = first; P <= d.NP(); ++P) d.nodes[size_t(P - 1)].x += 0.005;
    return std::string("met by no other either: the mesh is cut there");
  };
  const Edit hole = [](PlanarDeck& d) {
    // The element in column 1, row 1 taken out: its sides touch no wall.
    d.elements.erase(d.elements.begin() + (element(d, 1, 1) - 1));
    return std::string("close a hole inside the mesh on which nothing is held or loaded");
  };
  const struct {
    const char* name;
    int N, INDAX;
    Edit edit;
  } cases[] = {
      {"4-node rows, two pieces a hundredth of an edge apart", 4, 0, gap},
      {"axisymmetric 9-node rows, two pieces a hundredth of an edge apart", 9, 1, gap},
      {"4-node rows, an element taken out inside", 4, 0, hole},
      {"9-node rows, an element taken out inside", 9, 0, hole},
      {"4-node rows, a corner replaced by the next node outward", 4, 0, corner},
      {"axisymmetric 4-node rows, a corner replaced", 4, 1, corner},
      {"9-node rows, an element given twice", 9, 0, twice},
      {"axisymmetric 4-node rows, an element given twice", 4, 1, twice},
      {"9-node rows, an interior node taken twice", 9, 0, crack},
      {"axisymmetric 9-node rows, an interior node taken twice", 9, 1, crack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = channel(c.N, c.INDAX);
    const ProgramRun sound = run_program("mesh_sound", d.text());
    EXPECT_EQ(sound.status, 0) << sound.console();
    const std::string what = c.edit(d);
    const std::string deck = d.text();
    expect_refused(run_program("mesh_fault", deck), deck, what);
  }
}

// The element taken out of the channel's inside with every velocity of its
// nodes held is an obstacle: the job runs to its normal end.
TEST(MeshTopologyRuns, HoleWithHeldWallsIsAnObstacle) {
  for (int N : {4, 9}) {
    SCOPED_TRACE(N);
    PlanarDeck d = channel(N, 0);
    d.IREST = 1;
    const std::vector<int> gone = d.elements[size_t(element(d, 1, 1) - 1)];
    d.elements.erase(d.elements.begin() + (element(d, 1, 1) - 1));
    for (int P : gone)
      for (int K : {1, 2}) d.nodes[size_t(P - 1)].codes[size_t(K - 1)] = 1;
    const ProgramRun r = run_program("mesh_obstacle", d.text());
    EXPECT_EQ(r.status, 0) << r.console();
    EXPECT_EQ(r.console().find("hole"), std::string::npos);
  }
}

// A channel of height 2 split along y = 1 by a baffle from end to end: the
// nodes of that line taken twice, the lower half's elements on the
// originals, the upper half's on the copies, every velocity held at both.
// Each half carries its own Poiseuille flow, u = 4 s (1 - s) at the height
// s within it, p = 8 mu (2 - x) from the open outlet; 9-node rows hold both
// exactly.
TEST(MeshTopologyRuns, BaffleHeldOnBothSidesCarriesTheFlowOfEachHalf) {
  PlanarDeck d;
  d.N = 9;
  d.NX = 4, d.NY = 4;
  d.LX = 2.0, d.LY = 2.0;
  d.AMI = 0.1;
  d.build();
  std::vector<int> line;
  for (int i = 0; i < d.PX(); ++i) line.push_back(d.node(i, 4));
  take_twice(d, line, [](double, double y) { return y > 1.0; });
  auto profile = [](double y) {
    const double s = y < 1.0 ? y : y - 1.0;
    return 4.0 * s * (1.0 - s);
  };
  auto wall = [](double, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(y, 2); };
  d.fix(
      1, [&](double x, double y) { return wall(x, y) || on_line(x, 0); },
      [&](double x, double y) { return on_line(x, 0) && !wall(x, y) ? profile(y) : 0.0; });
  d.fix(2, [&](double x, double y) { return wall(x, y) || on_line(x, 0); });
  const ProgramRun r = run_program("mesh_baffle", d.text());
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.velocity().size(), 3u * d.NP());
  double velocity = 0.0, pressure = 0.0;
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.y(n);
    velocity = std::max(velocity,
                        std::abs(v.velocity()[3 * (n - 1)] - (on_line(y, 1) ? 0.0 : profile(y))));
    velocity = std::max(velocity, std::abs(v.velocity()[3 * (n - 1) + 1]));
    if (d.nodes[size_t(n - 1)].codes[3] == 0)
      pressure =
          std::max(pressure, std::abs(v.pressure()[size_t(n - 1)] - 8.0 * d.AMI * (2.0 - d.x(n))));
  }
  EXPECT_LT(velocity, 1.0e-6);
  EXPECT_LT(pressure, 1.0e-6);
}

// A 4 x 4 x 4 box of unit hexahedra (corner k of a row at HEX_CORNER k:
// positive Jacobians), every boundary velocity held at (1, 0, 0): the flow
// is that uniform one. 8-node rows in the penalty form, 9-node rows with
// their pressure at the centre node.
struct Box {
  struct Node {
    std::array<double, 3> x;
    std::array<int, 5> codes;
  };
  int NDIM;
  std::vector<Node> nodes;
  std::vector<std::vector<int>> rows;

  static int at(int i, int j, int k) { return 1 + i + 5 * j + 25 * k; }
  Box(int ndim) : NDIM(ndim) {
    for (int k = 0; k <= 4; ++k)
      for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
          const bool boundary = i == 0 || i == 4 || j == 0 || j == 4 || k == 0 || k == 4;
          const int held = boundary ? 1 : 0;
          nodes.push_back({{double(i), double(j), double(k)}, {held, held, held, NDIM == 9, 1}});
        }
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
          std::vector<int>& w = rows.emplace_back();
          for (int c = 0; c < 8; ++c)
            w.push_back(at(i + (1 + zirf::HEX_CORNER[0][c]) / 2,
                           j + (1 + zirf::HEX_CORNER[1][c]) / 2,
                           k + (1 + zirf::HEX_CORNER[2][c]) / 2));
          if (NDIM == 9) {
            // The box is closed: the first element's pressure is held.
            nodes.push_back({{i + 0.5, j + 0.5, k + 0.5}, {1, 1, 1, rows.size() == 1, 1}});
            w.push_back(int(nodes.size()));
          }
        }
  }
  static int element(int i, int j, int k) { return 1 + i + 4 * j + 16 * k; }
  std::string text() const {
    Deck3D d;
    if (NDIM == 8) d.IPENAL = 1, d.PENALT = 1.0e6;
    for (int n = 1; n <= int(nodes.size()); ++n)
      if (nodes[size_t(n - 1)].codes[0] == 1 && n <= 125) d.prescribed.push_back({n, 1, 1, 1.0});
    d.functions = {{{0.0, 1.0}, {10.0, 1.0}}};
    return d.deck_text(nodes, NDIM, rows);
  }
};

TEST(MeshTopologyRuns, HexahedralFaultsAreRefusedBesideTheirSoundTwins) {
  // Each edit returns what the refusal says.
  const struct {
    const char* name;
    int NDIM;
    std::function<std::string(Box&)> edit;
  } cases[] = {
      {"8-node rows, the fifth corner of an element replaced by the node below it", 8,
       [](Box& b) {
         // Corner 5, (r, s, t) = (1, 1, -1), of the element at (1, 1, 1) is node (2, 2, 1).
         b.rows[size_t(Box::element(1, 1, 1) - 1)][4] = Box::at(2, 2, 0);
         return std::string("is met by no other element, yet the point");
       }},
      {"9-node rows, an element given twice", 9,
       [](Box& b) {
         const int E = Box::element(2, 1, 1);
         b.rows.push_back(b.rows[size_t(E - 1)]);
         return "element " + std::to_string(b.rows.size()) + " (nodes " +
                nodes_text(b.rows.back()) + ") has the corners of element " + std::to_string(E);
       }},
      {"9-node rows, two rows sharing one centre node", 9,
       [](Box& b) {
         const int A = Box::element(1, 1, 1), B = Box::element(2, 1, 1);
         const int centre = b.rows[size_t(A - 1)][8];
         b.rows[size_t(B - 1)][8] = centre;
         const int lo = std::min(A, B), hi = std::max(A, B);
         return "element " + std::to_string(lo) + " (nodes " + nodes_text(b.rows[size_t(lo - 1)]) +
                ") and element " + std::to_string(hi) + " (nodes " +
                nodes_text(b.rows[size_t(hi - 1)]) + ") share node " + std::to_string(centre) +
                ", the centre node of the first";
       }},
      {"8-node rows, an interior node taken twice", 8,
       [](Box& b) {
         const int P = Box::at(2, 2, 2);
         b.nodes.push_back(b.nodes[size_t(P - 1)]);
         for (std::vector<int>& w : b.rows) {
           double x = 0.0;
           for (int c = 0; c < 8; ++c) x += b.nodes[size_t(w[size_t(c)] - 1)].x[0] / 8.0;
           for (int& n : w)
             if (n == P && x > 2.0) n = int(b.nodes.size());
         }
         return "its node " + std::to_string(b.nodes.size()) +
                " lies at (2, 2, 2), the place of node " + std::to_string(P) + " of element";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Box b(c.NDIM);
    const ProgramRun sound = run_program("mesh_sound", b.text());
    ASSERT_EQ(sound.status, 0) << sound.console();
    const VtkPointData v = read_vtk(sound.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.velocity().size(), 3u * b.nodes.size());
    for (size_t n = 0; n < 125; ++n)
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(v.velocity()[3 * n + size_t(k)], k == 0 ? 1.0 : 0.0, 1.0e-9);
    const std::string what = c.edit(b);
    const std::string deck = b.text();
    expect_refused(run_program("mesh_fault", deck), deck, what);
  }
}

// The flexible tube of examples/fsi_tube, checked only: node cards
// "N C1..C8 X Y Z", connectivity cards of four vertices, the bubble node and
// the domain word (2 the solid wall).
struct Tube {
  std::vector<std::string> lines;
  int first_node = 0, first_row = 0, NP = 0, NET = 0;

  Tube() {
    std::istringstream in(
        read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "fsi_tube" / "zirf.dat"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (size_t i = 0; i < lines.size(); ++i) {
      std::istringstream w(lines[i]);
      std::vector<std::string> words;
      for (std::string s; w >> s;) words.push_back(s);
      if (first_node == 0 && words.size() == 12 && lines[i].rfind("1 ", 0) == 0)
        first_node = int(i);
      if (first_row == 0 && lines[i].size() == 70 && lines[i].compare(0, 10, int_field(1, 10)) == 0)
        first_row = int(i);
      if (first_row != 0 && lines[i].size() == 70) ++NET;
    }
    NP = std::stoi(lines[13].substr(0, 10));
    // IREST 0: the input is read and checked.
    for (std::string& l : lines)
      if (l == "    1    0") {
        l = "    0    0";
        break;
      }
  }
  std::string& node_line(int N) { return lines[size_t(first_node + N - 1)]; }
  std::array<double, 3> x(int N) {
    std::istringstream w(node_line(N));
    std::string skip;
    for (int k = 0; k < 9; ++k) w >> skip;
    std::array<double, 3> p{};
    w >> p[0] >> p[1] >> p[2];
    return p;
  }
  bool solid_free(int N) {
    std::istringstream w(node_line(N));
    std::string code[9];
    for (std::string& c : code) w >> c;
    return code[6] == "0" && code[7] == "0" && code[8] == "0";
  }
  // Words 1..6 of row E: four vertices, the bubble node, the domain word.
  std::array<int, 6> row(int E) const {
    const std::string& l = lines[size_t(first_row + E - 1)];
    std::array<int, 6> w{};
    for (int k = 0; k < 6; ++k) w[size_t(k)] = std::stoi(l.substr(size_t(10 + 10 * k), 10));
    return w;
  }
  void set_row(int E, const std::array<int, 6>& w) {
    std::string l = int_field(E, 10);
    for (int v : w) l += int_field(v, 10);
    lines[size_t(first_row + E - 1)] = l;
  }
  void set_node(int N, const std::array<double, 3>& p) {
    std::istringstream w(node_line(N));
    std::string l, s;
    for (int k = 0; k < 9; ++k) l += (w >> s, s) + " ";
    node_line(N) = l + printf_text("%.17g %.17g %.17g", p[0], p[1], p[2]);
  }
  // A new last row of words W, counted on the element group card.
  int add_row(const std::array<int, 6>& w) {
    ++NET;
    lines.insert(lines.begin() + first_row + NET - 1, "");
    set_row(NET, w);
    lines[size_t(first_row - 2)].replace(5, 10, int_field(NET, 10));
    return NET;
  }
  // A new last node with the card of node N, renumbered.
  int copy_node(int N) {
    std::string l = node_line(N);
    l = std::to_string(NP + 1) + l.substr(l.find(' '));
    lines.insert(lines.begin() + first_node + NP, l);
    ++NP, ++first_row;
    lines[13].replace(0, 10, int_field(NP, 10));
    return NP;
  }
  std::string text() const {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
};

double volume6(const std::array<std::array<double, 3>, 4>& p) {
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) e[k][c] = p[size_t(k + 1)][size_t(c)] - p[0][size_t(c)];
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

TEST(MeshTopologyRuns, FluidSolidTubeFaultsAreRefusedBesideTheExample) {
  {
    Tube t;
    ASSERT_EQ(t.NP, 2457);
    const ProgramRun sound = run_program("mesh_tube", t.text());
    EXPECT_EQ(sound.status, 0) << sound.console();
  }
  {
    SCOPED_TRACE("a vertex of a solid tetrahedron replaced by a node of a neighbouring one");
    Tube t;
    int S = 1;
    while (t.row(S)[5] != 2) ++S;
    std::array<int, 6> w = t.row(S);
    // The nearest vertex of the other solid tetrahedra at the fourth vertex
    // that keeps the orientation; the bubble node moves to the new centroid.
    auto place = [&](int a, int b, int c, int d) {
      return std::array<std::array<double, 3>, 4>{t.x(a), t.x(b), t.x(c), t.x(d)};
    };
    const double before = volume6(place(w[0], w[1], w[2], w[3]));
    int best = 0;
    double nearest = 1e300;
    for (int E = 1; E <= t.NET; ++E) {
      const std::array<int, 6> o = t.row(E);
      if (o[5] != 2 || E == S || std::find(o.begin(), o.begin() + 4, w[3]) == o.begin() + 4)
        continue;
      for (int k = 0; k < 4; ++k) {
        const int n = o[size_t(k)];
        if (std::find(w.begin(), w.begin() + 4, n) != w.begin() + 4) continue;
        const double v = volume6(place(w[0], w[1], w[2], n));
        const std::array<double, 3> p = t.x(n), q = t.x(w[3]);
        const double d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
        if (v * before > 0.0 && std::abs(v) > 0.5 * std::abs(before) && d < nearest)
          best = n, nearest = d;
      }
    }
    ASSERT_NE(best, 0);
    w[3] = best;
    std::array<double, 3> centroid{};
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 3; ++c) centroid[size_t(c)] += t.x(w[size_t(k)])[size_t(c)] / 4.0;
    t.set_node(w[4], centroid);
    t.set_row(S, w);
    const std::string deck = t.text();
    const ProgramRun r = run_program("mesh_tube_vertex", deck);
    const std::string console = r.console();
    EXPECT_TRUE(console.find("is met by no other element, yet the point") != std::string::npos ||
                console.find("the elements overlap there") != std::string::npos)
        << console;
    expect_refused(r, deck, "element");
  }
  {
    // The copy shares the row's bubble node and its faces with the row's
    // neighbours, which the checks of bubble nodes and of faces would name
    // first, as faults of the row itself.
    SCOPED_TRACE("a fluid tetrahedron given twice, its vertices read from the second");
    Tube t;
    const int E = 1;
    ASSERT_EQ(t.row(E)[5], 1);
    const std::array<int, 6> w = t.row(E);
    const std::array<int, 6> again{w[1], w[2], w[0], w[3], w[4], w[5]};
    const int twin = t.add_row(again);
    const std::string deck = t.text();
    auto row_text = [](const std::array<int, 6>& r) {
      return nodes_text(std::vector<int>(r.begin(), r.begin() + 5));
    };
    expect_refused(run_program("mesh_tube_twice", deck), deck,
                   "element " + std::to_string(twin) + " (nodes " + row_text(again) +
                       ") has the corners of element 1 (nodes " + row_text(w) +
                       "): one element given twice");
  }
  {
    SCOPED_TRACE("a node of the fluid-solid interface taken twice, the solid on the copy");
    Tube t;
    std::vector<int> domain(size_t(t.NP) + 1, 0);
    for (int E = 1; E <= t.NET; ++E)
      for (int k = 0; k < 4; ++k) domain[size_t(t.row(E)[size_t(k)])] |= t.row(E)[5];
    // Away from the clamped ends: the solid velocities of the node are free.
    int P = 1;
    while (domain[size_t(P)] != 3 || !t.solid_free(P)) ++P;
    const int copy = t.copy_node(P);
    for (int E = 1; E <= t.NET; ++E) {
      std::array<int, 6> w = t.row(E);
      if (w[5] != 2) continue;
      for (int k = 0; k < 4; ++k)
        if (w[size_t(k)] == P) w[size_t(k)] = copy;
      t.set_row(E, w);
    }
    const std::string deck = t.text();
    const ProgramRun r = run_program("mesh_tube_crack", deck);
    expect_refused(r, deck, "its node " + std::to_string(copy) + " lies at");
    EXPECT_NE(r.console().find("the place of node " + std::to_string(P) + " of element"),
              std::string::npos);
  }
}

}  // namespace
