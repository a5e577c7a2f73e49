#pragma once
// Main input files of fluid-solid models on bubble tetrahedra (5 functions):
// a fluid core of radius a inside a solid tube wall a < r < b, z from 0 to H.
// Nodes are numbered layer by layer along z, each element's bubble node right
// after the vertices of its layer, to keep the profile narrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fluid_tet/tet_cells.h"
#include "support/deck_3d.h"

namespace zirf::fsitest {

// Codes of a node card of INDFL 3: velocities 1-3, pressure 4, temperature
// 5, solid velocities 6-8 (0 free).
struct FsiNode {
  std::array<double, 3> x;
  std::array<int, 8> codes{0, 0, 0, 0, 0, 0, 0, 0};
  enum Kind { FLUID, INTERFACE, SOLID, FLUID_BUBBLE, SOLID_BUBBLE } kind = FLUID;
  bool vertex() const { return kind == FLUID || kind == INTERFACE || kind == SOLID; }
};

struct FsiDeck : testsupport::Deck3D {
  double a = 1.0, b = 2.0, H = 1.0;
  std::vector<FsiNode> nodes;               // node n at nodes[n - 1]
  std::vector<std::vector<int>> elements;   // 5 node numbers each
  std::vector<std::array<int, 3>> surface;  // vertex triples of the outer surface

  FsiDeck() {
    heading = "fluid-solid tube";
    INDFL = 3;
    MBAND = 1;
    MATMODEL = 1;
  }
  int NP() const { return static_cast<int>(nodes.size()); }
  const FsiNode& node(int n) const { return nodes[n - 1]; }
  FsiNode& node(int n) { return nodes[n - 1]; }
  double r(int n) const { return std::hypot(node(n).x[0], node(n).x[1]); }

  // Prescribes DOF kind `kind` of node n to `value` by time function 1.
  void prescribe(int n, int kind, double value) {
    node(n).codes[kind - 1] = 1;
    if (value != 0.0) prescribed.push_back({n, kind, 1, value});
  }
  void fix(int n, int kind) { node(n).codes[kind - 1] = 1; }

  std::string text() const { return deck_text(nodes, 5, elements); }
};

// The tube on a polar grid: P cells around, nc rings of cells in the core
// (the innermost a fan of wedges round the axis), m rings in the wall, nz
// layers along z. Every cell of the (around, radial, axial) index grid is cut
// into the six tetrahedra of tettest::cell_tetrahedra; in the wedges round the
// axis three of them collapse and are left out. Every node starts with all
// codes free; nodes that no element of a domain needs get that domain's codes
// fixed: fluid codes (1-4) of wall nodes, solid codes (6-8) of fluid-only
// nodes and of bubbles, and the pressure code of bubbles.
inline FsiDeck tube_deck(int P, int nc, int m, int nz, double a, double b, double H) {
  FsiDeck d;
  d.a = a;
  d.b = b;
  d.H = H;
  const double pi = std::acos(-1.0);
  auto radius = [&](int l) { return l <= nc ? a * l / nc : a + (b - a) * (l - nc) / m; };
  std::map<std::array<int, 3>, int> vertex_of;
  auto vertex = [&](int p, int l, int k) {
    p = l == 0 ? 0 : (p % P + P) % P;
    auto [it, fresh] = vertex_of.try_emplace({p, l, k}, 0);
    if (fresh) {
      const double t = 2.0 * pi * p / P, r = radius(l);
      FsiNode nd{{r * std::cos(t), r * std::sin(t), H * k / nz}};
      nd.kind = l < nc ? FsiNode::FLUID : l == nc ? FsiNode::INTERFACE : FsiNode::SOLID;
      d.nodes.push_back(nd);
      it->second = d.NP();
    }
    return it->second;
  };
  auto position = [&](int v) -> const std::array<double, 3>& { return d.node(v).x; };
  auto layer = [&](int k) {
    for (int l = 0; l <= nc + m; ++l)
      for (int p = 0; p < P; ++p) vertex(p, l, k);
  };
  std::vector<std::array<int, 4>> tets;
  layer(0);
  for (int k = 0; k < nz; ++k) {
    layer(k + 1);
    for (int l = 0; l < nc + m; ++l)
      for (int p = 0; p < P; ++p) {
        const bool fluid = l < nc;
        for (const auto& t : tettest::cell_tetrahedra(p, l, k, vertex, position)) {
          if (t[0] == t[1] || t[0] == t[2] || t[0] == t[3] || t[1] == t[2] || t[1] == t[3] ||
              t[2] == t[3])
            continue;  // collapsed on the axis
          FsiNode bubble{{0.0, 0.0, 0.0}};
          for (int v : t)
            for (int c = 0; c < 3; ++c) bubble.x[c] += 0.25 * d.node(v).x[c];
          bubble.kind = fluid ? FsiNode::FLUID_BUBBLE : FsiNode::SOLID_BUBBLE;
          d.nodes.push_back(bubble);
          std::vector<int> row(t.begin(), t.end());
          row.push_back(d.NP());
          d.elements.push_back(row);
          d.domains.push_back(fluid ? 1 : 2);
          tets.push_back(t);
        }
      }
  }
  d.surface = tettest::single_faces(tets);
  for (FsiNode& nd : d.nodes) {
    const bool fluid_side = nd.kind == FsiNode::FLUID || nd.kind == FsiNode::INTERFACE ||
                            nd.kind == FsiNode::FLUID_BUBBLE;
    const bool solid_corner = nd.kind == FsiNode::INTERFACE || nd.kind == FsiNode::SOLID;
    if (!fluid_side)
      for (int c = 0; c < 4; ++c) nd.codes[c] = 1;
    if (!solid_corner)
      for (int c = 5; c < 8; ++c) nd.codes[c] = 1;
    if (!nd.vertex()) nd.codes[3] = 1;
  }
  d.constant_function(1.0);
  return d;
}

// A slice of a thick cylinder a < r < b round a fluid core, one cell layer
// as thick as a cell is wide, P cells around, nc rings of cells in the fluid
// and m in the wall. The fluid is held at rest with the pressure p at every
// vertex; the wall slides on the planes x = 0 and y = 0 and keeps its
// thickness (plane strain).
inline FsiDeck cylinder_slice(int P, int nc, int m, double a, double b, double p) {
  FsiDeck d = tube_deck(P, nc, m, 1, a, b, 2.0 * 3.14159 / P);
  for (int v = 1; v <= d.NP(); ++v) {
    FsiNode& nd = d.node(v);
    if (nd.kind == FsiNode::FLUID || nd.kind == FsiNode::INTERFACE) {
      for (int k = 1; k <= 3; ++k) d.fix(v, k);
      d.prescribe(v, 4, p);
    }
    if (nd.kind == FsiNode::INTERFACE || nd.kind == FsiNode::SOLID) {
      if (std::abs(nd.x[0]) < 1e-9) d.fix(v, 6);
      if (std::abs(nd.x[1]) < 1e-9) d.fix(v, 7);
      d.fix(v, 8);
    }
  }
  return d;
}

// What a cylinder run gives: the largest relative error of the radial
// displacement on r = a and r = b, and the largest change between the steps
// that should agree, relative to the analytical displacement.
struct CylinderErrors {
  double a = 1e9, b = 1e9, steps = 1e9;
};

// The finer mesh is closer on both radii and within 3 %, and the steps agree
// within 0.5 % on both meshes.
inline void expect_cylinder_converges(const CylinderErrors& coarse, const CylinderErrors& fine) {
  std::printf(
      "radial displacement errors: coarse a %.4f b %.4f, fine a %.4f b %.4f; steps %.2e %.2e\n",
      coarse.a, coarse.b, fine.a, fine.b, coarse.steps, fine.steps);
  EXPECT_LT(fine.a, coarse.a);
  EXPECT_LT(fine.b, coarse.b);
  EXPECT_LT(fine.a, 0.03);
  EXPECT_LT(fine.b, 0.03);
  EXPECT_LT(coarse.steps, 0.005);
  EXPECT_LT(fine.steps, 0.005);
}

}  // namespace zirf::fsitest
