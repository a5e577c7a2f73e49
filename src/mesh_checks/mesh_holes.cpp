#include "mesh_checks/mesh_holes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "mesh_checks/mesh_faces.h"

namespace zirf {

namespace {

// One closed surface of boundary faces: what it encloses (three times its
// volume, twice its area in the plane, of the sign of its faces' normals),
// what rounding leaves in that sum, whether a node of it is held, its faces.
struct Surface {
  double enclosed = 0.0, rounding = 0.0;
  bool held = false;
  MeshPoint origin{0.0, 0.0, 0.0};
  bool started = false;
  std::vector<HoleFace> faces;
};

}  // namespace

MeshHole find_mesh_hole(const MeshGroup& M, int NP, bool FLUID_SOLID, const std::vector<char>& HELD,
                        int FIRST) {
  if (M.shape() == RowShape::NONE) return {};
  const MeshFaces mesh(M.NEL, M.NET, M.NETIP, M.NDIM, M.SPLIT);
  auto fluid = [&](int E) { return !(FLUID_SOLID && M.row(E)[M.NDIM] == 2); };
  std::vector<MeshFace> lone;
  mesh.for_each_shared([&](auto first, auto last) {
    if (last - first == 1 && fluid(first->element)) lone.push_back(*first);
  });
  if (lone.empty()) return {};

  // The surfaces: faces joined by their corners.
  std::vector<int32_t> root(size_t(NP) + 1);
  std::iota(root.begin(), root.end(), 0);
  auto find = [&](int32_t n) {
    while (root[size_t(n)] != n) n = root[size_t(n)] = root[size_t(root[size_t(n)])];
    return n;
  };
  const int corners = mesh.corner_count();
  for (const MeshFace& f : lone)
    for (int k = 1; k < corners; ++k) {
      const int32_t a = find(f.corners[0]), b = find(f.corners[size_t(k)]);
      root[size_t(std::max(a, b))] = std::min(a, b);
    }

  std::vector<Surface> surfaces(size_t(NP) + 1);
  for (const MeshFace& f : lone) {
    Surface& s = surfaces[size_t(find(f.corners[0]))];
    int32_t on[6];
    const int count = mesh.nodes(f, on);
    MeshPoint middle{0.0, 0.0, 0.0};
    for (int k = 0; k < corners; ++k) {
      const MeshPoint p = M.point(on[k]);
      for (size_t j = 0; j < 3; ++j) middle[j] += p[j] / corners;
    }
    for (int k = 0; k < count; ++k) s.held = s.held || HELD[size_t(on[k])];
    // Taken from a point of the surface, so that its place in space adds no
    // rounding; the normal out of the face's element.
    if (!s.started) s.origin = middle, s.started = true;
    std::array<double, 3> n = mesh.normal(f, M.CORD);
    if (M.NETIP == 2) n[2] = 0.0;
    const MeshPoint centre = row_centre(M, f.element, f.piece);
    double out = 0.0, term = 0.0, size = 0.0;
    for (size_t j = 0; j < 3; ++j) {
      out += (middle[j] - centre[j]) * n[j];
      term += (middle[j] - s.origin[j]) * n[j];
      size += std::fabs((middle[j] - s.origin[j]) * n[j]);
    }
    s.enclosed += out < 0.0 ? -term : term;
    s.rounding += 1.0e-9 * size;
    s.faces.push_back({f.element, f.corners});
  }

  MeshHole hole;
  for (Surface& s : surfaces) {
    if (s.faces.empty() || s.held || !(s.enclosed < -s.rounding)) continue;
    std::sort(s.faces.begin(), s.faces.end(), [](const HoleFace& a, const HoleFace& b) {
      return a.element != b.element ? a.element < b.element : a.corners < b.corners;
    });
    if (!hole.faces.empty() && hole.faces[0].element <= s.faces[0].element) continue;
    hole.count = int(s.faces.size());
    hole.faces.assign(s.faces.begin(),
                      s.faces.begin() + std::min<size_t>(size_t(FIRST), s.faces.size()));
  }
  return hole;
}

}  // namespace zirf
