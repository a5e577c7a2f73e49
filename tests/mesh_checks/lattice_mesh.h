#pragma once
// Small meshes of every family with faces for the mesh checks of the input:
// n x n quadrilaterals of 4 or 9 nodes, n x n x n hexahedra of 8 or 9 and
// the cubes of such a grid cut into six tetrahedra each (rows of 4, 5, 10 or
// 11 nodes). Nodes are made on a lattice of half cells, so that an edit can
// ask for the node at a lattice point or make a second node there; a map
// then places the lattice in space (graded, sheared, curved).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "elements/hex_shape.h"
#include "mesh_checks/mesh_group.h"

namespace zirf::testing {

using Lattice = std::array<int, 3>;  // half cells: cell i spans 2 i .. 2 i + 2
using Place = std::function<MeshPoint(const MeshPoint&)>;

struct LatticeMesh {
  int NETIP = 3, NDIM = 8;
  std::vector<Lattice> lattice;  // per node
  std::map<Lattice, int32_t> at;
  std::vector<int32_t> NEL;
  std::vector<double> CORD;

  int NP() const { return int(lattice.size()); }
  int NET() const { return int(NEL.size()) / (NDIM + 1); }
  int32_t& word(int E, int k) { return NEL[size_t(NDIM + 1) * size_t(E - 1) + size_t(k - 1)]; }
  std::vector<int32_t> row(int E) const {
    const auto first = NEL.begin() + (NDIM + 1) * (E - 1);
    return {first, first + NDIM};
  }

  // The node at a lattice point, made when there is none.
  int32_t node(const Lattice& l) {
    const auto it = at.find(l);
    if (it != at.end()) return it->second;
    lattice.push_back(l);
    return at[l] = NP();
  }
  // A node of its own at a lattice point, which node() does not give.
  int32_t fresh(const Lattice& l) {
    lattice.push_back(l);
    return NP();
  }
  // A second node at the place of node N.
  int32_t copy(int32_t N) { return fresh(lattice[size_t(N - 1)]); }
  void add_row(std::vector<int32_t> w) {
    w.resize(size_t(NDIM), 0);
    NEL.insert(NEL.end(), w.begin(), w.end());
    NEL.push_back(1);
  }
  // CORD: each node's lattice point in cells, placed by PLACE.
  void place(const Place& PLACE) {
    CORD.clear();
    for (const Lattice& l : lattice) {
      const MeshPoint p = PLACE({l[0] / 2.0, l[1] / 2.0, l[2] / 2.0});
      CORD.insert(CORD.end(), p.begin(), p.end());
    }
  }
  MeshGroup group() const { return {NEL.data(), NET(), NETIP, NDIM, false, CORD.data()}; }
  // The mean lattice point of row E's first COUNT words, in half cells.
  std::array<double, 3> centre(int E, int count) const {
    std::array<double, 3> c{0, 0, 0};
    for (int k = 0; k < count; ++k)
      for (int a = 0; a < 3; ++a)
        c[size_t(a)] += lattice[size_t(NEL[size_t((NDIM + 1) * (E - 1) + k)] - 1)][size_t(a)];
    for (double& x : c) x /= count;
    return c;
  }
};

// n x n quadrilaterals, corners counter-clockwise from (+1, +1), 9-node rows
// with their mid-sides and centre.
inline LatticeMesh quadrilaterals(int n, int NDIM) {
  LatticeMesh m;
  m.NETIP = 2;
  m.NDIM = NDIM;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      auto at = [&](int a, int b) { return m.node({2 * i + a, 2 * j + b, 0}); };
      std::vector<int32_t> w{at(2, 2), at(0, 2), at(0, 0), at(2, 0)};
      if (NDIM == 9)
        for (const auto& [a, b] : {std::pair{1, 2}, {0, 1}, {1, 0}, {2, 1}, {1, 1}})
          w.push_back(at(a, b));
      m.add_row(w);
    }
  return m;
}

// n x n x n hexahedra, corner k at (r, s, t) of HEX_CORNER (positive
// Jacobian); 9-node rows with their centre.
inline LatticeMesh hexahedra(int n, int NDIM) {
  LatticeMesh m;
  m.NDIM = NDIM;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        std::vector<int32_t> w;
        for (int c = 0; c < 8; ++c)
          w.push_back(m.node({2 * i + 1 + HEX_CORNER[0][c], 2 * j + 1 + HEX_CORNER[1][c],
                              2 * k + 1 + HEX_CORNER[2][c]}));
        if (NDIM == 9) w.push_back(m.node({2 * i + 1, 2 * j + 1, 2 * k + 1}));
        m.add_row(w);
      }
  return m;
}

// The n x n x n cubes cut into six tetrahedra each along the diagonal from
// their low to their high corner (the same way in every cube, so that faces
// match); rows of 4 vertices, 5 with the centroid, 10 with the mid-edge
// nodes (edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4), 11 with the centroid after them.
inline LatticeMesh tetrahedra(int n, int NDIM) {
  LatticeMesh m;
  m.NDIM = NDIM;
  // Cube corners by bits x 1, y 2, z 4; each path from 0 to 7.
  static constexpr int kCut[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7},
                                     {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};
  static constexpr int kEdges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
  // The centroid of a tetrahedron is no lattice point of half cells: its row
  // takes a node of its own at its cube's centre (no check here reads it).
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        for (const auto& cut : kCut) {
          Lattice v[4];
          for (int a = 0; a < 4; ++a)
            v[a] = {2 * (i + (cut[a] & 1)), 2 * (j + (cut[a] >> 1 & 1)), 2 * (k + (cut[a] >> 2))};
          // Orientation alike for all: exchange two vertices where the path turns.
          const bool odd = (cut[1] == 1 && cut[2] == 5) || (cut[1] == 2 && cut[2] == 3) ||
                           (cut[1] == 4 && cut[2] == 6);
          if (odd) std::swap(v[2], v[3]);
          std::vector<int32_t> w;
          for (const Lattice& l : v) w.push_back(m.node(l));
          if (NDIM >= 10)
            for (const auto& e : kEdges)
              w.push_back(m.node({(v[e[0]][0] + v[e[1]][0]) / 2, (v[e[0]][1] + v[e[1]][1]) / 2,
                                  (v[e[0]][2] + v[e[1]][2]) / 2}));
          if (NDIM == 5 || NDIM == 11) w.push_back(m.fresh({2 * i + 1, 2 * j + 1, 2 * k + 1}));
          m.add_row(w);
        }
  return m;
}

}  // namespace zirf::testing
