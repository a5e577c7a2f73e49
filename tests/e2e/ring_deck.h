#pragma once
// The main input file of a fluid layer inside a solid ring: a quarter of the
// annulus A0 < r < A (fluid, domain word 1) and A < r < B (solid, domain
// word 2), one cell layer of height H along z, NT cells around the quarter,
// NRF across the fluid and NRS across the solid; each cell a hexahedron of 8
// or 9 nodes, or six tetrahedra of 4 (tettest::cell_tetrahedra). The fluid
// rests at the pressure P: its inner face r = A0 carries P (hexahedra: a
// face load of time function 1; tetrahedra: listed faces at the pressure
// held at their nodes by time function 1), the interface r = A is a no-slip
// wall, the planes x = 0 and y = 0 and the faces z = const are slip walls.
// The ring slides on the two planes and keeps its height (plane strain), so
// the interface moves as Lame's thick cylinder under the internal pressure
// 2.1E-5 P. Rows other than 9-node ones take the penalty form.
//
// Grid nodes are numbered z fastest, then across, then around; with 9-node
// rows every element's centre node follows the grid nodes in element order.
// Codes (8 per node): velocities, pressure, temperature, solid x, y, z.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "fluid_tet/tet_cells.h"
#include "support/deck_3d.h"

namespace zirf::ringtest {

struct RingDeck : testsupport::Deck3D {
  int NT = 8, NRF = 2, NRS = 4;
  double A0 = 0.5, A = 1.0, B = 2.0, H = 0.2;
  double P = 1.0e5;
  int NDIM = 8;

  RingDeck() {
    heading = "fluid layer inside a solid ring";
    INDFL = 3;
    MATMODEL = 1;
    SOLYM = 1000.0;
    ISPARS = 1;
    MAXIT = 20;
    EPSTR = 1.0e-9;
  }

  using Point = std::array<double, 3>;
  struct Row {
    std::vector<int> nodes;
    int domain;
  };

  int NR() const { return NRF + NRS; }
  int grid_nodes() const { return 2 * (NR() + 1) * (NT + 1); }
  int node(int i, int l, int k) const { return 1 + k + 2 * (l + (NR() + 1) * i); }
  // The radial index of grid node n.
  int layer(int n) const { return (n - 1) / 2 % (NR() + 1); }
  double radius(int l) const {
    return l <= NRF ? A0 + (A - A0) * l / NRF : A + (B - A) * (l - NRF) / NRS;
  }
  Point position(int i, int l, int k) const {
    const double t = 0.5 * std::acos(-1.0) * i / NT, r = radius(l);
    return {r * std::cos(t), r * std::sin(t), H * k};
  }
  // Local r runs across the ring, s around it, t along z.
  int corner_node(int i, int l, int c) const {
    return node(i + (1 + HEX_CORNER[1][c - 1]) / 2, l + (1 + HEX_CORNER[0][c - 1]) / 2,
                (1 + HEX_CORNER[2][c - 1]) / 2);
  }

  // Every node's input position: the grid, then the centre nodes of 9-node
  // rows (the mean of their corners).
  std::vector<Point> points() const {
    std::vector<Point> x;
    for (int i = 0; i <= NT; ++i)
      for (int l = 0; l <= NR(); ++l)
        for (int k = 0; k <= 1; ++k) x.push_back(position(i, l, k));
    for (int i = 0; NDIM == 9 && i < NT; ++i)
      for (int l = 0; l < NR(); ++l) {
        Point c{};
        for (int k = 1; k <= 8; ++k)
          for (int a = 0; a < 3; ++a) c[a] += 0.125 * x[corner_node(i, l, k) - 1][a];
        x.push_back(c);
      }
    return x;
  }

  // The element rows in order, cell by cell (around, then across).
  std::vector<Row> rows() const {
    const std::vector<Point> x = points();
    std::vector<Row> out;
    int centre = grid_nodes();
    for (int i = 0; i < NT; ++i)
      for (int l = 0; l < NR(); ++l) {
        const int domain = l < NRF ? 1 : 2;
        if (NDIM == 4) {
          auto vertex = [&](int a, int b, int c) { return node(b, a, c); };
          auto pos = [&](int n) -> const Point& { return x[n - 1]; };
          for (const auto& t : tettest::cell_tetrahedra(l, i, 0, vertex, pos))
            out.push_back({{t.begin(), t.end()}, domain});
          continue;
        }
        Row& row = out.emplace_back(Row{{}, domain});
        for (int c = 1; c <= 8; ++c) row.nodes.push_back(corner_node(i, l, c));
        if (NDIM == 9) row.nodes.push_back(++centre);
      }
    return out;
  }

  // Lame's radial displacement at r under the internal pressure 2.1E-5 P on
  // r = A, plane strain.
  double lame(double r, double nu = 0.49) const {
    const double q = 2.1e-5 * P;
    return (1 + nu) * q * A * A / (SOLYM * (B * B - A * A)) * ((1 - 2 * nu) * r + B * B / r);
  }

  struct Node {
    Point x;
    std::array<int, 8> codes;
  };

  std::string text() {
    if (functions.empty()) constant_function(P);
    const std::vector<testsupport::DeckPrescribed> given = prescribed;
    if (NDIM != 9) {
      IPENAL = 1;
      if (PENALT < 1.0) PENALT = 1.0e8;
    }
    std::vector<Node> nodes;
    for (const Point& x : points()) nodes.push_back({x, {1, 1, 1, 1, 1, 1, 1, 1}});
    for (int i = 0; i <= NT; ++i)
      for (int l = 0; l <= NR(); ++l)
        for (int k = 0; k <= 1; ++k) {
          std::array<int, 8>& codes = nodes[node(i, l, k) - 1].codes;
          if (l <= NRF) {  // fluid, interface included
            codes[0] = i == NT || l == NRF ? 1 : 0;
            codes[1] = i == 0 || l == NRF ? 1 : 0;
          }
          if (l >= NRF) {  // solid, interface included
            codes[5] = i == NT ? 1 : 0;
            codes[6] = i == 0 ? 1 : 0;
          }
          if (NDIM == 4 && l == 0) prescribed.push_back({node(i, l, k), 4, 1, 1.0});
        }
    faces.clear();
    domains.clear();
    std::vector<std::vector<int>> elements;
    for (const Row& r : rows()) {
      elements.push_back(r.nodes);
      domains.push_back(r.domain);
      const int e = static_cast<int>(elements.size());
      if (r.domain == 2) continue;
      if (NDIM == 9) nodes[r.nodes[8] - 1].codes[3] = 0;
      if (NDIM == 4) {
        for (const auto& f : tettest::kTetFaces)
          if (layer(r.nodes[f[0]]) == 0 && layer(r.nodes[f[1]]) == 0 && layer(r.nodes[f[2]]) == 0)
            faces.push_back({e, r.nodes[f[0]], r.nodes[f[1]], r.nodes[f[2]], 0, 0, 0, 0});
      } else if (layer(r.nodes[1]) == 0) {  // corners 2, 3, 7, 6 on r = A0
        faces.push_back({e, r.nodes[1], r.nodes[2], r.nodes[6], r.nodes[5], 1, 0, 0});
      }
    }
    const std::string deck = deck_text(nodes, NDIM, elements);
    prescribed = given;
    return deck;
  }
};

}  // namespace zirf::ringtest
