#pragma once
// One tetrahedral element of any kind built directly (no work array): a
// skewed corner tetrahedron, its edge, face or bubble nodes, and value vectors.
#include <array>
#include <cstdint>
#include <vector>

#include "elements/tet_shape_family.h"
#include "fluid_tet/tet_element.h"

namespace zirf::tettest {

// Corners of a skewed tetrahedron with det(P2 - P1, P3 - P1, P4 - P1) > 0.
inline constexpr double kCorners[4][3] = {
    {0.1, 0.2, 0.05}, {1.3, 0.1, 0.2}, {0.3, 1.1, 0.1}, {0.2, 0.4, 0.9}};

// Coordinates of the N nodes (rows 1..N) of an element on the given corners,
// the extra nodes placed as the kind's functions expect them.
inline std::vector<std::array<double, 3>> tet_nodes(int N, const double (*P)[3]) {
  std::vector<std::array<double, 3>> x;
  for (int v = 0; v < 4; ++v) x.push_back({P[v][0], P[v][1], P[v][2]});
  auto mean = [&](std::initializer_list<int> vs) {
    std::array<double, 3> c{0, 0, 0};
    for (int v : vs)
      for (int a = 0; a < 3; ++a) c[a] += P[v][a] / vs.size();
    return c;
  };
  if (N == 8)
    for (auto f :
         {std::array{0, 1, 2}, std::array{0, 1, 3}, std::array{0, 2, 3}, std::array{1, 2, 3}})
      x.push_back(mean({f[0], f[1], f[2]}));
  if (N == 10 || N == 11)
    for (auto e : {std::array{0, 1}, std::array{1, 2}, std::array{0, 2}, std::array{0, 3},
                   std::array{1, 3}, std::array{2, 3}})
      x.push_back(mean({e[0], e[1]}));
  if (N == 5 || N == 11) x.push_back(mean({0, 1, 2, 3}));
  return x;
}

// Element IEL = 1 with nodes 1..N; CCORD receives their coordinates (3 per node).
inline TetElement make_element(int N, std::vector<double>& CCORD, bool negative = false) {
  double P[4][3];
  for (int v = 0; v < 4; ++v)
    for (int a = 0; a < 3; ++a) P[v][a] = kCorners[v][a];
  if (negative)
    for (int a = 0; a < 3; ++a) std::swap(P[2][a], P[3][a]);
  TetElement E;
  E.N = N;
  E.NP4 = tet_pressure_nodes(N);
  E.NE = tet_unknowns(N);
  E.IEL = 1;
  E.DOMAIN = 1;
  const auto x = tet_nodes(N, P);
  CCORD.assign(3 * N, 0.0);
  for (int i = 1; i <= N; ++i) {
    E.nodes[i - 1] = i;
    for (int a = 1; a <= 3; ++a) {
      tet_x(E.X, i, a) = x[i - 1][a - 1];
      CCORD[3 * (i - 1) + (a - 1)] = x[i - 1][a - 1];
    }
  }
  return E;
}

}  // namespace zirf::tettest
