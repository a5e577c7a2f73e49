#pragma once
// Main input files of tetrahedral models for the end-to-end runs of the
// program: a box or a circular pipe cut into tetrahedra of 4, 5 or 10
// functions, written as the program's cards.
//
// Both meshes are built from a structured grid of hexahedral cells, each cut
// into the six tetrahedra around its main diagonal, all numbered with the
// same orientation. Extra nodes (the centroid of a 5-function element, the
// edge midpoints of a 10-function element) are numbered right after the grid
// vertices of their cell layer, so that the skyline stays narrow.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fluid_tet/tet_cells.h"
#include "support/deck_3d.h"

namespace zirf::tettest {

struct DeckNode {
  std::array<double, 3> x;
  std::array<int, 5> codes{0, 0, 0, 0, 0};  // DOF kinds 1-5, 0 free
  bool vertex = true;                       // false for an element's extra node
};

struct TetDeck : testsupport::Deck3D {
  int N = 4;                                      // functions per element
  std::vector<DeckNode> nodes;                    // node n at nodes[n - 1]
  std::vector<std::vector<int>> elements;         // N node numbers each (domain word 1)
  std::vector<std::array<int, 3>> surface;        // vertex triples of the boundary
  std::map<std::pair<int, int>, int> edge_nodes;  // (smaller, larger vertex) -> node

  TetDeck() {
    heading = "tetrahedra";
    MBAND = 1;
  }

  int NP() const { return static_cast<int>(nodes.size()); }
  const DeckNode& node(int n) const { return nodes[n - 1]; }
  DeckNode& node(int n) { return nodes[n - 1]; }

  // Marks the nodes of the surface triangles that `take` accepts: their
  // vertices and the nodes on their edges.
  std::vector<bool> surface_nodes(
      const std::function<bool(const std::array<int, 3>&)>& take) const {
    std::vector<bool> mark(NP() + 1, false);
    for (const auto& f : surface) {
      if (!take(f)) continue;
      for (int a = 0; a < 3; ++a) {
        mark[f[a]] = true;
        const auto key = std::minmax(f[a], f[(a + 1) % 3]);
        const auto it = edge_nodes.find({key.first, key.second});
        if (it != edge_nodes.end()) mark[it->second] = true;
      }
    }
    return mark;
  }
  // Prescribes kind `kind` of node n to `value` (time function 1 must be the constant 1).
  void prescribe(int n, int kind, double value) {
    node(n).codes[kind - 1] = 1;
    if (value != 0.0) prescribed.push_back({n, kind, 1, value});
  }

  // Lists as face cards the surface triangles that `take` accepts, each with
  // the element whose vertices hold it.
  void list_faces(const std::function<bool(const std::array<int, 3>&)>& take) {
    for (const auto& f : surface) {
      if (!take(f)) continue;
      for (size_t e = 0; e < elements.size(); ++e) {
        const std::vector<int>& row = elements[e];
        auto vertex = [&](int n) {
          return std::find(row.begin(), row.begin() + 4, n) != row.begin() + 4;
        };
        if (vertex(f[0]) && vertex(f[1]) && vertex(f[2])) {
          faces.push_back({static_cast<int>(e) + 1, f[0], f[1], f[2], 0, 0, 0, 0});
          break;
        }
      }
    }
  }

  std::string text() const { return deck_text(nodes, N, elements); }
};

// A grid of (nx + 1) (ny + 1) (nz + 1) vertices placed by `place`(i, j, k),
// its cells cut into tetrahedra of N functions, layer by layer along k.
inline TetDeck grid_deck(int N, int nx, int ny, int nz,
                         const std::function<std::array<double, 3>(int, int, int)>& place) {
  TetDeck d;
  d.N = N;
  std::map<std::array<int, 3>, int> vertex_of;
  std::map<std::pair<int, int>, int>& edge_node = d.edge_nodes;
  std::vector<std::array<int, 4>> tets;
  auto vertex = [&](int i, int j, int k) {
    auto [it, fresh] = vertex_of.try_emplace({i, j, k}, 0);
    if (fresh) {
      d.nodes.push_back(DeckNode{place(i, j, k)});
      it->second = d.NP();
    }
    return it->second;
  };
  auto position = [&](int n) -> const std::array<double, 3>& { return d.node(n).x; };
  auto extra = [&](std::array<double, 3> x) {
    DeckNode n{x};
    n.vertex = false;
    d.nodes.push_back(n);
    return d.NP();
  };
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) vertex(i, j, 0);
  for (int k = 0; k < nz; ++k) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) vertex(i, j, k + 1);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        for (const auto& t : cell_tetrahedra(i, j, k, vertex, position)) {
          auto X = [&](int v, int a) { return d.node(t[v]).x[a]; };
          std::vector<int> row(t.begin(), t.end());
          if (N == 10)
            for (const auto& ed : kTetEdges) {
              auto key = std::minmax(t[ed[0]], t[ed[1]]);
              auto [it, fresh] = edge_node.try_emplace({key.first, key.second}, 0);
              if (fresh) {
                std::array<double, 3> m;
                for (int a = 0; a < 3; ++a) m[a] = 0.5 * (X(ed[0], a) + X(ed[1], a));
                it->second = extra(m);
              }
              row.push_back(it->second);
            }
          if (N == 5) {
            std::array<double, 3> m{0, 0, 0};
            for (int v = 0; v < 4; ++v)
              for (int a = 0; a < 3; ++a) m[a] += 0.25 * X(v, a);
            row.push_back(extra(m));
          }
          d.elements.push_back(row);
          tets.push_back(t);
        }
  }
  d.surface = single_faces(tets);
  // Extra nodes carry no pressure; edge nodes of 10 functions neither.
  for (DeckNode& n : d.nodes)
    if (!n.vertex) n.codes[3] = 1;
  d.constant_function(1.0);
  return d;
}

// Box [0, L1] x [0, L2] x [0, L3].
inline TetDeck box_deck(int N, int nx, int ny, int nz, double L1, double L2, double L3) {
  return grid_deck(N, nx, ny, nz, [=](int i, int j, int k) {
    return std::array<double, 3>{L1 * i / nx, L2 * j / ny, L3 * k / nz};
  });
}

// The walls of the unit cube held: the lid z = 1 slides along x at speed 1
// (its edges at rest), the other walls are at rest.
inline void hold_lid_driven_walls(TetDeck& d) {
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    bool wall = false, lid = x[2] > 1.0 - 1e-12;
    for (int a = 0; a < 3; ++a) wall = wall || x[a] < 1e-12 || x[a] > 1.0 - 1e-12;
    for (int a = 0; a < 2; ++a) lid = lid && x[a] > 1e-12 && x[a] < 1.0 - 1e-12;
    if (!wall) continue;
    d.prescribe(n, 1, lid ? 1.0 : 0.0);
    d.prescribe(n, 2, 0.0);
    d.prescribe(n, 3, 0.0);
  }
}

// The 4-function box deck D of nx x ny x nz cells as rows of the split-row
// loops (8 node words): in the cell layers k < prism_layers the three
// tetrahedra of each cell that take the x step before the y step become one
// prism row (bottom triangle (i, j, k), (i + 1, j, k), (i + 1, j + 1, k)
// extruded to k + 1), which the loop cuts into the same three; the other
// tetrahedra are rows whose fifth word is 0. Same nodes, same mesh.
inline TetDeck split_box_deck(const TetDeck& d, int nx, int ny, int nz, int prism_layers) {
  TetDeck s = d;
  s.N = 8;
  s.elements.clear();
  auto v = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  size_t t = 0;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const bool prism = k < prism_layers;
        if (prism)
          s.elements.push_back({v(i, j, k), v(i + 1, j, k), v(i + 1, j + 1, k), v(i + 1, j + 1, k),
                                v(i, j, k + 1), v(i + 1, j, k + 1), v(i + 1, j + 1, k + 1),
                                v(i + 1, j + 1, k + 1)});
        // The six tetrahedra of the cell in the order of cell_tetrahedra.
        for (int p = 0; p < 6; ++p, ++t) {
          if (prism && (p == 0 || p == 1 || p == 4)) continue;
          std::vector<int> row = d.elements[t];
          row.resize(8, 0);
          s.elements.push_back(row);
        }
      }
  return s;
}

// Pipe of radius R along z from 0 to L: an n x n grid of the cross-section
// mapped from the square onto the disc, m cell layers along the axis.
inline TetDeck pipe_deck(int N, int n, int m, double R, double L) {
  return grid_deck(N, n, n, m, [=](int i, int j, int k) {
    const double a = -1.0 + 2.0 * i / n, b = -1.0 + 2.0 * j / n;
    return std::array<double, 3>{R * a * std::sqrt(1.0 - 0.5 * b * b),
                                 R * b * std::sqrt(1.0 - 0.5 * a * a), L * k / m};
  });
}

}  // namespace zirf::tettest
