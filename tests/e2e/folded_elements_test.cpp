// Rows whose map from the reference element folds between the loops'
// integration points and their sides, refused by the program at their
// connectivity card (status 2) before any result file, beside their twins
// with curved rows of a positive map, which run: a plane channel and a pipe
// (axisymmetric) of 9-node rows with a centre node moved 60 % of the way to
// a corner or a mid-side node 70 % of the way to the centre (the points all
// pass, the flow came out 0.11 to 0.44 off), and a cube of 10-node
// tetrahedra with an edge node at the centroid of its element's corners.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "tools/hex_mesh.h"
#include "tools/hex_splits.h"
#include "tools/tool_deck.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

void expect_refused(const ProgramRun& r, const std::string& what) {
  EXPECT_EQ(r.status, 2) << r.console();
  EXPECT_NE(r.console().find(what), std::string::npos) << r.console();
  EXPECT_NE(r.read("zirf.lst").find(what), std::string::npos);
  EXPECT_EQ(r.read("zirf.unv"), "");
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

// Fully developed flow along y between walls at x = 0 and x = 1 (planar:
// v = 4 x (1 - x)) or in a pipe of radius 1 round the axis x = 0 (v = 1 -
// x^2), 2 x 4 nine-node rows, both ends held at the profile and the pressure
// at one outlet node: v is exact on straight rows, and within 1 % of its
// peak on the curved twin below (the pressure, linear in y, is not in the
// bilinear corner functions of a bent row).
PlanarDeck flow(bool axisymmetric) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 4, d.LX = 1.0, d.LY = 2.0, d.AMI = 1.0, d.INDAX = axisymmetric;
  d.build();
  auto ends = [](double, double y) { return on_line(y, 0) || on_line(y, 2); };
  auto wall = [axisymmetric](double x) {
    return (!axisymmetric && on_line(x, 0)) || on_line(x, 1);
  };
  d.fix(1, [&](double x, double y) { return on_line(x, 0) || wall(x) || ends(x, y); });
  d.fix(
      2, [&](double x, double y) { return wall(x) || ends(x, y); },
      [axisymmetric](double x, double) { return axisymmetric ? 1.0 - x * x : 4.0 * x * (1 - x); });
  d.fix(4, [](double x, double y) { return on_line(x, 0.5) && on_line(y, 2); });
  return d;
}

double exact(bool axisymmetric, double x) { return axisymmetric ? 1.0 - x * x : 4.0 * x * (1 - x); }

// Node N of D moved the fraction F of the way to node T.
void toward(PlanarDeck& d, int n, int t, double f) {
  DeckNode& a = d.nodes[size_t(n - 1)];
  a.x += f * (d.x(t) - a.x);
  a.y += f * (d.y(t) - a.y);
}

TEST(FoldedElements, NineNodeRowsFoldedAtANodeAreRefusedCurvedOnesRun) {
  for (const bool axisymmetric : {false, true}) {
    SCOPED_TRACE(axisymmetric ? "axisymmetric" : "planar");
    // The twin: the sides between the layers of rows bent along the flow, by
    // a tenth of a row's height at their middles (x stays).
    PlanarDeck curved = flow(axisymmetric);
    for (int j = 2; j < curved.PY() - 1; j += 2)
      for (int i = 1; i < curved.PX(); i += 2)
        curved.nodes[size_t(curved.node(i, j) - 1)].y += 0.05;
    const ProgramRun r = run_program("curved_rows", curved.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const std::vector<double> v = read_vtk(r.read("ZIRF0001.vtk")).velocity();
    ASSERT_EQ(v.size(), 3u * curved.NP());
    for (int n = 1; n <= curved.NP(); ++n)
      EXPECT_NEAR(v[3 * size_t(n - 1) + 1], exact(axisymmetric, curved.x(n)), 1.0e-2) << n;

    const std::vector<int> e1 = curved.elements[0];
    const struct {
      const char* name;
      int node, target;  // row words (1-based) of element 1
      double fraction;
      const char* where;
    } folds[] = {{"centre towards corner 1", 9, 1, 0.6, " (node word 5, (r, s) = (0, 1))"},
                 {"top mid-side towards the centre", 5, 9, 0.7, " (node word 5, (r, s) = (0, 1))"}};
    for (const auto& c : folds) {
      SCOPED_TRACE(c.name);
      PlanarDeck d = flow(axisymmetric);
      toward(d, e1[size_t(c.node - 1)], e1[size_t(c.target - 1)], c.fraction);
      std::string nodes;
      for (int n : e1) nodes += (nodes.empty() ? "" : " ") + std::to_string(n);
      const ProgramRun f = run_program("folded_row", d.text());
      expect_refused(f, "element 1 (nodes " + nodes + ") has the Jacobian determinant -");
      EXPECT_NE(f.console().find(" at its node " + std::to_string(e1[4]) + c.where),
                std::string::npos)
          << f.console();
    }
  }
}

// The six tetrahedra of the unit cube (each holds its corner 5) as 10-node
// rows, a node in the middle of each edge of the mesh, in a check-only deck.
std::string quadratic_cube(bool edge_node_at_centroid) {
  using zirf::tooltest::Mesh;
  using zirf::tooltest::Point;
  const Mesh cube = zirf::tooltest::block(1, 1, 1);
  Mesh t = cube;
  t.NEL.clear();
  t.NET = 0;
  t.NDIM = 10;
  std::map<std::pair<int, int>, int> edges;
  for (const zirf::TetCorners& s : zirf::six_split()) {
    int c[4];
    for (int k = 0; k < 4; ++k) c[k] = cube.word(1, s[k]);
    std::vector<int32_t> row(c, c + 4);
    for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}}) {
      const auto key = std::minmax(c[a], c[b]);
      if (!edges.count(key)) {
        const Point p = t.node(key.first), q = t.node(key.second);
        t.add_node({(p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2});
        edges[key] = t.NP;
      }
      row.push_back(edges[key]);
    }
    t.add_row(row);
  }
  if (edge_node_at_centroid) {
    // The first edge node of element 1 (its words 1-2) at the centroid of the
    // element's corners: a node of that edge alone, on the cube's boundary.
    Point g{0, 0, 0};
    for (int k = 1; k <= 4; ++k)
      for (int j = 0; j < 3; ++j) g[size_t(j)] += t.node(t.word(1, k))[size_t(j)] / 4;
    for (int j = 0; j < 3; ++j) t.CORD[3 * size_t(t.word(1, 5) - 1) + size_t(j)] = g[size_t(j)];
  }
  zirf::tooltest::ToolDeck d;
  d.IREST = 0;
  d.IPENAL = 1;
  d.PENALT = 1.0e6;
  d.set_nodes(t, std::vector<std::vector<int>>(size_t(t.NP), {0, 0, 0, 1, 1}));
  d.set_elements(t);
  return d.text();
}

TEST(FoldedElements, TenNodeTetrahedronWithAnEdgeNodeAtItsCentroidIsRefused) {
  const ProgramRun twin = run_program("quadratic_cube", quadratic_cube(false));
  EXPECT_EQ(twin.status, 0) << twin.console();
  const ProgramRun r = run_program("quadratic_cube", quadratic_cube(true));
  expect_refused(r, "element 1 (nodes 1 2 3 5 9 10 11 12 13 14) has the Jacobian determinant ");
  EXPECT_NE(r.console().find("(of the sign of its corners' straight map) at its node 1 (node "
                             "word 1, (r, s, t) = (1, 0, 0))"),
            std::string::npos)
      << r.console();
}

}  // namespace
