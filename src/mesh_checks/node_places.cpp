#include "mesh_checks/node_places.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/near_points.h"
#include "common/node_rows.h"

namespace zirf {

namespace {

double distance(const MeshPoint& a, const MeshPoint& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The shortest edge of the rows that has a length (an edge of a collapsed
// row joins a node to itself); 0 when none has.
double shortest_edge(const MeshGroup& M) {
  double shortest = std::numeric_limits<double>::infinity();
  for (int E = 1; E <= M.NET; ++E) {
    std::array<int32_t, 4> faces[12];
    const int count = row_faces(M, E, faces);
    for (int f = 0; f < count; ++f) {
      const std::array<int32_t, 4>& c = faces[f];
      const int n = c[3] != 0 ? 4 : c[2] != 0 ? 3 : 2;
      for (int k = 0; k < n; ++k) {
        const double d = distance(M.point(c[size_t(k)]), M.point(c[size_t((k + 1) % n)]));
        if (d > 0.0) shortest = std::min(shortest, d);
      }
    }
  }
  return std::isfinite(shortest) ? shortest : 0.0;
}

}  // namespace

NodePlaces find_node_places(const MeshGroup& M, int NP) {
  NodePlaces P;
  P.place.assign(size_t(NP) + 1, 0);
  P.user.assign(size_t(NP) + 1, 0);
  for (int E = 1; E <= M.NET; ++E) {
    int32_t w[10];
    const int n = row_face_nodes(M, E, w);
    for (int k = 0; k < n; ++k)
      if (w[k] != 0 && P.user[size_t(w[k])] == 0) P.user[size_t(w[k])] = E;
  }
  std::vector<int32_t> nodes;
  for (int32_t N = 1; N <= NP; ++N)
    if (P.user[size_t(N)] != 0) {
      P.place[size_t(N)] = N;
      nodes.push_back(N);
    }
  std::vector<double> xyz;
  xyz.reserve(3 * nodes.size());
  double largest = 0.0;
  for (int32_t N : nodes) {
    const MeshPoint p = M.point(N);
    xyz.insert(xyz.end(), p.begin(), p.end());
    for (double x : p) largest = std::max(largest, std::fabs(x));
  }
  // The elements' own size sets the tolerance, not where they lie: the floor
  // is below the spacing of doubles at the largest coordinate, so that it
  // changes no verdict and keeps the cells within the range of their indices.
  P.tolerance = std::max(1.0e-6 * shortest_edge(M), 1.0e-17 * largest);
  if (!(P.tolerance > 0.0) || !std::isfinite(P.tolerance)) return P;

  // Each group of nodes at one place is a tree whose root is its lowest node.
  auto root = [&](int32_t N) {
    while (P.place[size_t(N)] != N) N = P.place[size_t(N)] = P.place[size_t(P.place[size_t(N)])];
    return N;
  };
  const NearPoints near(xyz.data(), int(nodes.size()), P.tolerance);
  for (int i = 0; i < int(nodes.size()); ++i)
    near.for_each_near(i, [&](int j) {
      if (j <= i || distance(M.point(nodes[size_t(i)]), M.point(nodes[size_t(j)])) >= P.tolerance)
        return;
      const int32_t a = root(nodes[size_t(i)]), b = root(nodes[size_t(j)]);
      P.place[size_t(std::max(a, b))] = std::min(a, b);
    });
  for (int32_t N : nodes) P.place[size_t(N)] = root(N);
  return P;
}

std::vector<char> wall_nodes(const int32_t* ID2, int NP, int NETIP, int INDFL) {
  std::vector<char> walls(size_t(NP) + 1, 0);
  for (int N = 1; N <= NP; ++N) {
    bool held = true;
    for (int k = 1; k <= NETIP; ++k) held = held && IDROW(ID2, k, N) != 0;
    for (int k = 6; k <= 8 && INDFL == 3; ++k) held = held && IDROW(ID2, k, N) != 0;
    walls[size_t(N)] = held;
  }
  return walls;
}

Crack find_crack(const NodePlaces& P, const std::vector<char>& WALLS) {
  for (size_t N = 1; N < P.place.size(); ++N) {
    const int32_t at = P.place[N];
    if (at != 0 && size_t(at) != N && !(WALLS[size_t(at)] && WALLS[N])) return {at, int32_t(N)};
  }
  return {};
}

}  // namespace zirf
