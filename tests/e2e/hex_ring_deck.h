#pragma once
// The main input file of a fluid layer inside a solid ring on hexahedra: a
// quarter of the annulus A0 < r < A (fluid, domain word 1) and A < r < B
// (solid, domain word 2), one cell layer of height H along z, NT cells around
// the quarter, NRF across the fluid and NRS across the solid. The fluid rests
// at the pressure P: its inner face r = A0 carries P (time function 1), the
// interface r = A is a no-slip wall, the planes x = 0 and y = 0 and the faces
// z = const are slip walls. The ring slides on the two planes and keeps its
// height (plane strain), so the interface moves as Lame's thick cylinder
// under the internal pressure 2.1E-5 P.
//
// Grid nodes are numbered z fastest, then across, then around; with 9-node
// rows every element's centre node follows the grid nodes in element order.
// Codes (8 per node): velocities, pressure, temperature, solid x, y, z.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "support/deck_3d.h"

namespace zirf::hextest {

struct HexRingDeck : testsupport::Deck3D {
  int NT = 8, NRF = 2, NRS = 4;
  double A0 = 0.5, A = 1.0, B = 2.0, H = 0.2;
  double P = 1.0e5;
  int NDIM = 8;

  HexRingDeck() {
    heading = "fluid layer inside a solid ring";
    INDFL = 3;
    MATMODEL = 1;
    SOLYM = 1000.0;
    ISPARS = 1;
    MAXIT = 20;
    EPSTR = 1.0e-9;
  }

  int NR() const { return NRF + NRS; }
  int grid_nodes() const { return 2 * (NR() + 1) * (NT + 1); }
  int node(int i, int l, int k) const { return 1 + k + 2 * (l + (NR() + 1) * i); }
  double radius(int l) const {
    return l <= NRF ? A0 + (A - A0) * l / NRF : A + (B - A) * (l - NRF) / NRS;
  }
  std::array<double, 3> position(int i, int l, int k) const {
    const double t = 0.5 * std::acos(-1.0) * i / NT, r = radius(l);
    return {r * std::cos(t), r * std::sin(t), H * k};
  }
  // Local r runs across the ring, s around it, t along z.
  int corner_node(int i, int l, int c) const {
    return node(i + (1 + HEX_CORNER[1][c - 1]) / 2, l + (1 + HEX_CORNER[0][c - 1]) / 2,
                (1 + HEX_CORNER[2][c - 1]) / 2);
  }
  int element(int i, int l) const { return 1 + l + NR() * i; }
  bool fluid_element(int e) const { return (e - 1) % NR() < NRF; }

  // Lame's radial displacement at r under the internal pressure 2.1E-5 P on
  // r = A, plane strain.
  double lame(double r, double nu = 0.49) const {
    const double q = 2.1e-5 * P;
    return (1 + nu) * q * A * A / (SOLYM * (B * B - A * A)) * ((1 - 2 * nu) * r + B * B / r);
  }

  struct Node {
    std::array<double, 3> x;
    std::array<int, 8> codes;
  };

  std::string text() {
    if (functions.empty()) constant_function(P);
    if (NDIM == 8) {
      IPENAL = 1;
      if (PENALT < 1.0) PENALT = 1.0e8;
    }
    std::vector<Node> nodes;
    for (int i = 0; i <= NT; ++i)
      for (int l = 0; l <= NR(); ++l)
        for (int k = 0; k <= 1; ++k) {
          Node nd{position(i, l, k), {1, 1, 1, 1, 1, 1, 1, 1}};
          if (l <= NRF) {  // fluid, interface included
            nd.codes[0] = i == NT || l == NRF ? 1 : 0;
            nd.codes[1] = i == 0 || l == NRF ? 1 : 0;
          }
          if (l >= NRF) {  // solid, interface included
            nd.codes[5] = i == NT ? 1 : 0;
            nd.codes[6] = i == 0 ? 1 : 0;
          }
          nodes.push_back(nd);
        }
    faces.clear();
    domains.clear();
    std::vector<std::vector<int>> elements;
    for (int i = 0; i < NT; ++i)
      for (int l = 0; l < NR(); ++l) {
        const bool fluid = l < NRF;
        std::vector<int>& row = elements.emplace_back();
        for (int c = 1; c <= 8; ++c) row.push_back(corner_node(i, l, c));
        if (NDIM == 9) {
          row.push_back(static_cast<int>(nodes.size()) + 1);
          std::array<double, 3> x{};
          for (int c = 0; c < 8; ++c)
            for (int a = 0; a < 3; ++a) x[a] += 0.125 * nodes[row[c] - 1].x[a];
          nodes.push_back({x, {1, 1, 1, fluid ? 0 : 1, 1, 1, 1, 1}});
        }
        domains.push_back(fluid ? 1 : 2);
        if (fluid && l == 0)
          faces.push_back({element(i, l), corner_node(i, l, 2), corner_node(i, l, 3),
                           corner_node(i, l, 7), corner_node(i, l, 6), 1});
      }
    return deck_text(nodes, NDIM, elements);
  }
};

}  // namespace zirf::hextest
