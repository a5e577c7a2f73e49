#pragma once
// Hexahedral grid cells cut into the six tetrahedra around their main
// diagonal (conforming across cells), as the tetrahedral test meshes build
// them, and the edge and face orders of the extra nodes.
#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace zirf::tettest {

// Corner pairs of the edges, in the order of the edge nodes of 10 and 11 functions.
inline constexpr int kTetEdges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
// Corner triples of the faces, in the order of the face nodes of 8 functions.
inline constexpr int kTetFaces[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};

// The corners of the six tetrahedra of cell (i, j, k): each walks from vertex
// (i, j, k) to (i + 1, j + 1, k + 1) one direction at a time. VERTEX(i, j, k)
// gives the number of a grid point, POS(n) its position; every tetrahedron
// is ordered so that det(P2 - P1, P3 - P1, P4 - P1) is positive, or negative
// when asked.
template <class Vertex, class Pos>
std::array<std::array<int, 4>, 6> cell_tetrahedra(int i, int j, int k, Vertex&& vertex, Pos&& pos,
                                                  bool negative = false) {
  static constexpr int kPaths[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                       {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  std::array<std::array<int, 4>, 6> out;
  for (int p = 0; p < 6; ++p) {
    int c[3] = {i, j, k};
    std::array<int, 4>& t = out[p];
    t[0] = vertex(c[0], c[1], c[2]);
    for (int s = 0; s < 3; ++s) {
      ++c[kPaths[p][s]];
      t[s + 1] = vertex(c[0], c[1], c[2]);
    }
    auto e = [&](int v, int a) { return pos(t[v])[a] - pos(t[0])[a]; };
    const double det = e(1, 0) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1)) -
                       e(1, 1) * (e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0)) +
                       e(1, 2) * (e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0));
    if ((det < 0) != negative) std::swap(t[2], t[3]);
  }
  return out;
}

// The faces that belong to one tetrahedron only (the surface of the mesh),
// as corner triples in the order of their tetrahedron, sorted by their nodes.
inline std::vector<std::array<int, 3>> single_faces(const std::vector<std::array<int, 4>>& tets) {
  std::map<std::array<int, 3>, std::pair<int, std::array<int, 3>>> seen;
  for (const auto& t : tets)
    for (const auto& f : kTetFaces) {
      std::array<int, 3> key = {t[f[0]], t[f[1]], t[f[2]]};
      std::sort(key.begin(), key.end());
      auto& [count, face] = seen[key];
      ++count;
      face = {t[f[0]], t[f[1]], t[f[2]]};
    }
  std::vector<std::array<int, 3>> out;
  for (const auto& [key, s] : seen)
    if (s.first == 1) out.push_back(s.second);
  return out;
}

}  // namespace zirf::tettest
