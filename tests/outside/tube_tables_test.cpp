
#include "outside/tools/tube_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "outside/hex_box_mesh.h"
#include "solvers/scratch_dir.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;
using zirf::testing::HexBoxMesh;
using zirf::testing::read_table;

namespace {

constexpr double kPi = 3.141592653589793;
// Tables carry five digits: a value is known to half a unit of the fifth.
constexpr double kFive = 5e-5;

// A straight tube along Z of 100 layers of height h whose section is the
// regular polygon of 2n unit sides, tiled by n (n - 1) / 2 rhombi (a
// parallelogram's two Heron triangles give its area in either corner order).
// Hagen-Poiseuille state: element pressure p0 - G z at the element centre,
// wall nodes (the polygon's corners) fixed with |wall shear| G Rc / 2.
struct PolygonTube {
  int sides;
  double h = 0.5, p0 = 100.0, G = 0.3, Rc;
  std::vector<double> cord, gnode, wshear, elpres;
  std::vector<int32_t> id, nel;
  int np = 0, net = 0;

  explicit PolygonTube(int n) : sides(2 * n), Rc(1.0 / (2.0 * std::sin(kPi / (2 * n)))) {
    std::vector<std::pair<double, double>> e(n);
    for (int k = 0; k < n; ++k) e[k] = {std::cos(k * kPi / n), std::sin(k * kPi / n)};
    std::map<std::pair<long, long>, int> index;
    std::vector<std::pair<double, double>> verts;
    std::vector<char> boundary;
    auto vertex = [&](double x, double y, bool on_wall) {
      const std::pair<long, long> key{std::lround(x * 1e9), std::lround(y * 1e9)};
      auto [it, added] = index.try_emplace(key, static_cast<int>(verts.size()));
      if (added) {
        verts.push_back({x, y});
        boundary.push_back(on_wall);
      }
      if (on_wall) boundary[it->second] = 1;
      return it->second;
    };
    // The polygon: the path e0 .. e(n-1) and back along -e0 .. -e(n-1).
    double x = 0, y = 0;
    vertex(x, y, true);
    for (int pass = 0; pass < 2; ++pass)
      for (int k = 0; k < n; ++k) {
        x += (pass ? -1 : 1) * e[k].first;
        y += (pass ? -1 : 1) * e[k].second;
        vertex(x, y, true);
      }
    // Bubble-sorting the path into reverse order adds one rhombus per swap.
    std::vector<int> path(n);
    for (int k = 0; k < n; ++k) path[k] = k;
    std::vector<std::array<int, 4>> tiles;
    for (int pass = 0; pass < n - 1; ++pass)
      for (int p = 0; p < n - 1 - pass; ++p) {
        double bx = 0, by = 0;
        for (int q = 0; q < p; ++q) {
          bx += e[path[q]].first;
          by += e[path[q]].second;
        }
        const auto a = e[path[p]], b = e[path[p + 1]];
        tiles.push_back({vertex(bx, by, false), vertex(bx + a.first, by + a.second, false),
                         vertex(bx + a.first + b.first, by + a.second + b.second, false),
                         vertex(bx + b.first, by + b.second, false)});
        std::swap(path[p], path[p + 1]);
      }
    const int V = static_cast<int>(verts.size());
    np = 101 * V;
    cord.resize(3 * np);
    gnode.assign(22 * np, 0.0);
    wshear.assign(3 * np, 0.0);
    id.assign(11 * np, 0);
    for (int l = 0; l <= 100; ++l)
      for (int v = 0; v < V; ++v) {
        const int n1 = l * V + v;
        cord[3 * n1] = verts[v].first;
        cord[3 * n1 + 1] = verts[v].second;
        cord[3 * n1 + 2] = l * h;
        if (boundary[v]) {
          wshear[3 * n1] = G * Rc / 2;
        } else {
          for (int k = 0; k < 3; ++k) id[11 * n1 + k] = 1;
          gnode[22 * n1 + 5] = 1.0;  // VZ
        }
      }
    for (int l = 0; l < 100; ++l)
      for (const auto& t : tiles) {
        for (int k = 0; k < 8; ++k) nel.push_back((k < 4 ? l : l + 1) * V + t[k % 4] + 1);
        nel.push_back(1);
        elpres.push_back(p0 - G * (l + 0.5) * h);
        ++net;
      }
  }
  double area() const { return sides * Rc * Rc * std::sin(2 * kPi / sides) / 2; }
  TubeState state() const {
    return TubeState{gnode.data(),  cord.data(),   id.data(), np, nel.data(), 8, net, 1,
                     elpres.data(), wshear.data(), nullptr,   0};
  }
};

}  // namespace

TEST(TubeTables, HagenPoiseuilleForcesBalanceUpToThePolygon) {
  zirf::testing::ScratchDir dir;
  double gap[2];
  for (int t = 0; t < 2; ++t) {
    const PolygonTube tube(4 << t);  // 8 and 16 sides
    SCOPED_TRACE(tube.sides);
    const double C11 = 2.5;
    TUBETAB(tube.state(), C11);
    const auto rows = read_table("ANG3D.TXT");
    ASSERT_EQ(rows.size(), 99u);
    const double A = tube.area(), P = tube.sides * 1.0;
    for (int q = 1; q <= 99; ++q) {
      const auto& r = rows[q - 1];
      ASSERT_EQ(r.size(), 7u);
      const double d = (q - 1) * tube.h;  // node word 8 of element 1 against layer q's node word 1
      EXPECT_NEAR(r[0], d, kFive * d + 1e-12);
      // Pressure force of a drop G q h over the section.
      EXPECT_NEAR(r[1], 2 * A * tube.G * q * tube.h, kFive * r[1]);
      // Wall shear G Rc / 2 over the wall of q + 1 layers.
      EXPECT_NEAR(r[2], 2 * (q + 1) * tube.h * P * tube.G * tube.Rc / 2, kFive * r[2]);
      EXPECT_NEAR(r[2] * q / (q + 1), r[1] / std::cos(kPi / tube.sides), 2 * kFive * r[1]);
      EXPECT_NEAR(r[3], d * 1.7592918860102843 * C11, kFive * r[3] + 1e-12);
      EXPECT_EQ(r[4], 0.0);
      EXPECT_EQ(r[5], 0.0);
      EXPECT_NEAR(r[6], (q + 1) * tube.h * P, kFive * r[6]);
    }
    gap[t] = rows[49][2] * 49 / 50 / rows[49][1] - 1;
  }
  // The polygon's gap 1/cos(pi/n) - 1 falls about four times when the sides double.
  EXPECT_NEAR(gap[0], 1 / std::cos(kPi / 8) - 1, 1e-3);
  EXPECT_NEAR(gap[0] / gap[1], 4.2, 0.1);
}

TEST(TubeTables, TubeTableNeedsAHundredElements) {
  zirf::testing::ScratchDir dir;
  PolygonTube tube(4);
  TubeState s = tube.state();
  s.NET = 99;
  expect_stop([&] { TUBETAB(s, 1.0); });
  EXPECT_FALSE(std::filesystem::exists("ANG3D.TXT"));
}

namespace {

// The fixed resistance layout: 101 node layers of 116 nodes at Z = l h and
// 100 element layers of 100 elements, every element of layer q the unit box on
// nodes 1-4 of node layers q and q + 1. Nodes 1 and 2 of every layer are wall
// nodes (|shear| tau); node 3 has fixed velocities but moves backwards
// (VZ -1): it carries force to the node sums and is no wall for the faces.
struct ResistanceMesh {
  double h = 0.25, tau = 0.7, p0 = 50.0, G = 2.0;
  HexBoxMesh m;
  ResistanceMesh() {
    for (int l = 0; l <= 100; ++l)
      for (int c = 1; c <= 116; ++c) m.node(116 * l + c, c == 2 || c == 3, c == 3 || c == 4, l * h);
    for (int q = 0; q < 100; ++q)
      for (int k = 0; k < 100; ++k) {
        const int b = 116 * q, t = 116 * (q + 1);
        m.nel.insert(m.nel.end(), {b + 1, b + 2, b + 3, b + 4, t + 1, t + 2, t + 3, t + 4, 1});
        m.elpres.push_back(p0 - G * (q + 0.5) * h);
        ++m.net;
      }
    for (int l = 0; l <= 100; ++l)
      for (int c : {1, 2, 3}) {
        const int n = 116 * l + c;
        for (int j = 0; j < 3; ++j) m.id[11 * (n - 1) + j] = 0;
        m.gnode[22 * (n - 1) + 5] = c == 3 ? -1.0 : 0.0;
        m.nforce[3 * (n - 1)] = 3.0;
        m.nforce[3 * (n - 1) + 2] = 4.0;
        if (c != 3) m.wshear[3 * (n - 1) + 1] = tau;
      }
  }
};

}  // namespace

TEST(TubeTables, ResistanceAlongTheFixedLayout) {
  zirf::testing::ScratchDir dir;
  const ResistanceMesh r;
  TUBERESIST(r.m.state());
  const auto rows = read_table("RESISTANCE.TXT");
  ASSERT_EQ(rows.size(), 99u);
  for (int q = 1; q <= 99; ++q) {
    const auto& row = rows[q - 1];
    ASSERT_EQ(row.size(), 6u);
    const double L = (q + 1) * r.h;
    EXPECT_NEAR(row[0], L, kFive * L);
    EXPECT_EQ(row[1], row[0]);
    // One wall face (corners 1, 2 and the two above them) of area h per element.
    EXPECT_NEAR(row[2], 2 * 100 * (q + 1) * r.h * r.tau, kFive * row[2]);
    // Inlet area 100 unit squares, pressure drop G q h.
    EXPECT_NEAR(row[3], r.G * q * r.h * 2 * 100, kFive * row[3]);
    // Three nodes per layer 1..q, each (3, 0, 4).
    EXPECT_NEAR(row[4], 2 * 3 * q * 5.0, kFive * row[4]);
    EXPECT_NEAR(row[5], L * 264.59999999999997 * kPi / 0.9940814917161465, kFive * row[5]);
  }
}

TEST(TubeTables, ResistanceNeedsItsNodesAndElements) {
  zirf::testing::ScratchDir dir;
  const ResistanceMesh r;
  TubeState s = r.m.state();
  s.NP = 116 * 99 + 231;
  expect_stop([&] { TUBERESIST(s); });
  s = r.m.state();
  s.NET = 9999;
  expect_stop([&] { TUBERESIST(s); });
  EXPECT_FALSE(std::filesystem::exists("RESISTANCE.TXT"));
}
