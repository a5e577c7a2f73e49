#include "input/unmatched_faces.h"

#include <cmath>

#include "input/element_search.h"
#include "input/mesh_faces.h"

namespace zirf {

namespace {

// How far outside a face its point lies, as a share of the depth of the
// face's element (from the face to the element's centre): where the mesh goes
// on beyond the face, the point lies in an element there however the mesh is
// graded, and across a gap of the mesh (a hole, the boundary) it stays in the
// gap unless the gap is a thousand times thinner than the element.
constexpr double kOutside = 1.0e-3;

std::array<int32_t, 4> place_key(const int32_t* corners, int count, const NodePlaces& P) {
  int32_t at[4];
  for (int k = 0; k < count; ++k) at[k] = corners[k] == 0 ? 0 : P.place[size_t(corners[k])];
  return face_key(at, count);
}

class FaceSearch {
 public:
  FaceSearch(const MeshGroup& M, const NodePlaces& P, const std::vector<char>& W)
      : M_(M), P_(P), W_(W), mesh_(M.NEL, M.NET, M.NETIP, M.NDIM, M.SPLIT) {}

  UnmatchedFace run() {
    std::vector<MeshFace> lone;
    mesh_.for_each_shared([&](auto first, auto last) {
      const int n = int(last - first);
      if (n == 1) lone.push_back(*first);
      if (n == 2 && M_.shape() == RowShape::QUADRILATERAL && M_.NDIM == 9)
        midsides(first[0], first[1]);
      if (n > 2) {
        UnmatchedFace f;
        f.kind = UnmatchedFace::Kind::OVERLAP;
        f.element = (last - 1)->element;
        f.corners = first->corners;
        f.other = first->element;
        f.elements = n;
        keep(f);
      }
    });
    if (!lone.empty()) {
      const ElementSearch search(M_);
      for (const MeshFace& face : lone)
        if (found_.element == 0 || face.element < found_.element) beyond(face, search);
    }
    return found_;
  }

 private:
  void keep(const UnmatchedFace& f) {
    if (found_.element == 0 || f.element < found_.element ||
        (f.element == found_.element && f.kind < found_.kind))
      found_ = f;
  }

  void midsides(const MeshFace& s, const MeshFace& t) {
    int32_t a[6], b[6];
    mesh_.nodes(s, a);
    mesh_.nodes(t, b);
    if (a[2] == b[2]) return;
    UnmatchedFace f;
    f.kind = UnmatchedFace::Kind::MIDSIDE;
    f.element = t.element;
    f.corners = t.corners;
    f.other = s.element;
    f.mine = b[2];
    f.theirs = a[2];
    keep(f);
  }

  // A face met by one element: the point just outside it, and the element
  // that holds that point, if any.
  void beyond(const MeshFace& face, const ElementSearch& search) {
    int32_t on[6];
    const int count = mesh_.nodes(face, on), corners = mesh_.corner_count();
    MeshPoint middle{0.0, 0.0, 0.0};
    for (int k = 0; k < corners; ++k) {
      const MeshPoint p = M_.point(on[k]);
      for (size_t j = 0; j < 3; ++j) middle[j] += p[j] / corners;
    }
    std::array<double, 3> n = mesh_.normal(face, M_.CORD);
    if (M_.NETIP == 2) n[2] = 0.0;
    const double size = std::hypot(n[0], n[1], n[2]);
    if (!(size > 0.0)) return;
    const MeshPoint centre = row_centre(M_, face.element, face.piece);
    double depth = 0.0;
    for (size_t j = 0; j < 3; ++j) depth += (middle[j] - centre[j]) * n[j] / size;
    if (depth == 0.0) return;
    MeshPoint q;
    for (size_t j = 0; j < 3; ++j) q[j] = middle[j] + kOutside * depth * n[j] / size;
    const int other = search.element_at(q, face.element);
    if (other == 0 || baffle(on, count, other)) return;
    UnmatchedFace f;
    f.kind = UnmatchedFace::Kind::INSIDE;
    f.element = face.element;
    f.corners = face.corners;
    f.other = other;
    f.point = q;
    keep(f);
  }

  // The face of nodes ON is one side of a baffle: all held as walls, and
  // element OTHER has a face of nodes at the same places.
  bool baffle(const int32_t* on, int count, int other) const {
    for (int k = 0; k < count; ++k)
      if (!W_[size_t(on[k])]) return false;
    const std::array<int32_t, 4> mine = place_key(on, mesh_.corner_count(), P_);
    std::array<int32_t, 4> faces[12];
    const int n = row_faces(M_, other, faces);
    for (int f = 0; f < n; ++f)
      if (place_key(faces[f].data(), 4, P_) == mine) return true;
    return false;
  }

  const MeshGroup& M_;
  const NodePlaces& P_;
  const std::vector<char>& W_;
  const MeshFaces mesh_;
  UnmatchedFace found_;
};

}  // namespace

UnmatchedFace find_unmatched_face(const MeshGroup& M, const NodePlaces& PLACES,
                                  const std::vector<char>& WALLS) {
  if (M.shape() == RowShape::NONE) return {};
  return FaceSearch(M, PLACES, WALLS).run();
}

}  // namespace zirf
