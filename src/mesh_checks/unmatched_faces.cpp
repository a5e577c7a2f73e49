#include "mesh_checks/unmatched_faces.h"

#include <algorithm>
#include <cmath>

#include "mesh_checks/element_search.h"
#include "mesh_checks/mesh_faces.h"

namespace zirf {

namespace {

// How far outside a face its point lies, as a share of the depth of the
// face's element (from the face to the element's centre): where the mesh goes
// on beyond the face, the point lies in an element there however the mesh is
// graded, and across a gap of the mesh (a hole, the boundary) it stays in the
// gap unless the gap is a thousand times thinner than the element.
constexpr double kOutside = 1.0e-3;

// Two boundary faces facing each other across a gap below this share of the
// smaller of their elements' heights are a crack that does not close: a node
// plane across a channel duplicated and moved by 1E-3 or 1E-2 of an edge cut
// the flow with a normal end. Points at these shares of the face's height
// beyond it look for the element across such a gap; a gap thinner than the
// first is found as overlapping elements (kOutside).
constexpr double kGap = 0.1;
constexpr double kGapProbes[] = {2.0e-3, 5.0e-3, 1.0e-2, 2.0e-2, 5.0e-2, 0.1};

// A boundary face as the gap search reads it: its middle, its unit normal out
// of its element and its element's height over it (the farthest corner).
struct FaceSide {
  MeshPoint middle{0.0, 0.0, 0.0};
  std::array<double, 3> out{0.0, 0.0, 0.0};
  double height = 0.0;
};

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
    std::vector<MeshFace>& lone = lone_;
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
      by_element_ = lone;
      std::sort(by_element_.begin(), by_element_.end(),
                [](const MeshFace& a, const MeshFace& b) { return a.element < b.element; });
      const ElementSearch search(M_);
      for (const MeshFace& face : lone)
        if (found_.element == 0 || face.element < found_.element) beyond(face, search);
      // A gap is looked for where nothing else is wrong: a mesh that overlaps
      // leaves gaps beside the overlap too, and the overlap is the cause.
      const bool sound = found_.element == 0;
      for (const MeshFace& face : open_)
        if (sound && (found_.element == 0 || face.element < found_.element))
          across_a_gap(face, search);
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

  FaceSide side(const MeshFace& face) const {
    int32_t on[6];
    mesh_.nodes(face, on);
    const int corners = mesh_.corner_count();
    FaceSide s;
    for (int k = 0; k < corners; ++k) {
      const MeshPoint p = M_.point(on[k]);
      for (size_t j = 0; j < 3; ++j) s.middle[j] += p[j] / corners;
    }
    std::array<double, 3> n = mesh_.normal(face, M_.CORD);
    if (M_.NETIP == 2) n[2] = 0.0;
    const double size = std::hypot(n[0], n[1], n[2]);
    if (!(size > 0.0)) return s;
    int32_t c[8];
    int count = 4;
    if (M_.shape() == RowShape::TETRAHEDRAL) {
      const std::array<int32_t, 4> t = mesh_.tetrahedron(face);
      std::copy(t.begin(), t.end(), c);
    } else {
      count = row_corners(M_, face.element, c);
    }
    double low = 0.0, high = 0.0;  // the corners' heights along the normal
    for (int k = 0; k < count; ++k) {
      const MeshPoint p = M_.point(c[k]);
      double h = 0.0;
      for (size_t j = 0; j < 3; ++j) h += (p[j] - s.middle[j]) * n[j] / size;
      low = std::min(low, h);
      high = std::max(high, h);
    }
    // The element lies on the side of its corners' larger reach.
    const double sign = -low > high ? 1.0 : -1.0;
    for (size_t j = 0; j < 3; ++j) s.out[j] = sign * n[j] / size;
    s.height = std::max(-low, high);
    return s;
  }

  // A face met by one element: the point just outside it, and the element
  // that holds that point, if any.
  void beyond(const MeshFace& face, const ElementSearch& search) {
    int32_t on[6];
    const int count = mesh_.nodes(face, on);
    const FaceSide s = side(face);
    if (!(s.height > 0.0)) return;
    const MeshPoint centre = row_centre(M_, face.element, face.piece);
    double depth = 0.0;
    for (size_t j = 0; j < 3; ++j) depth += (s.middle[j] - centre[j]) * s.out[j];
    if (!(depth > 0.0)) return;
    const MeshPoint q = ahead(s, kOutside * depth);
    const int other = search.element_at(q, face.element);
    if (other == 0) {
      if (!held(on, count)) open_.push_back(face);
      return;
    }
    if (baffle(on, count, other)) return;
    UnmatchedFace f;
    f.kind = UnmatchedFace::Kind::INSIDE;
    f.element = face.element;
    f.corners = face.corners;
    f.other = other;
    f.point = q;
    keep(f);
  }

  static MeshPoint ahead(const FaceSide& s, double distance) {
    MeshPoint q;
    for (size_t j = 0; j < 3; ++j) q[j] = s.middle[j] + distance * s.out[j];
    return q;
  }

  bool held(const int32_t* on, int count) const {
    for (int k = 0; k < count; ++k)
      if (!W_[size_t(on[k])]) return false;
    return true;
  }

  // A face, not held, met by one element: the element beyond it across a gap
  // thinner than kGap of either element's height, and that element's boundary
  // face facing it there.
  void across_a_gap(const MeshFace& face, const ElementSearch& search) {
    const FaceSide s = side(face);
    for (double share : kGapProbes) {
      const int other = search.element_at(ahead(s, share * s.height), face.element);
      if (other == 0) continue;
      auto at = std::lower_bound(by_element_.begin(), by_element_.end(), other,
                                 [](const MeshFace& a, int E) { return a.element < E; });
      for (; at != by_element_.end() && at->element == other; ++at) {
        const FaceSide t = side(*at);
        double facing = 0.0, gap = 0.0;
        for (size_t j = 0; j < 3; ++j) {
          facing += s.out[j] * t.out[j];
          gap += (t.middle[j] - s.middle[j]) * s.out[j];
        }
        if (facing > -0.5 || gap < 0.0 || !(gap < kGap * std::min(s.height, t.height))) continue;
        UnmatchedFace f;
        f.kind = UnmatchedFace::Kind::GAP;
        f.element = face.element;
        f.corners = face.corners;
        f.other = other;
        f.theirs_face = at->corners;
        f.gap = gap;
        f.share = gap / std::min(s.height, t.height);
        keep(f);
        return;
      }
    }
  }

  // The face of nodes ON is one side of a baffle: all held as walls, and
  // element OTHER has a face of nodes at the same places.
  bool baffle(const int32_t* on, int count, int other) const {
    if (!held(on, count)) return false;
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
  std::vector<MeshFace> lone_, by_element_;  // faces met by one element
  std::vector<MeshFace> open_;               // of them, those not held nor beside another
  UnmatchedFace found_;
};

}  // namespace

UnmatchedFace find_unmatched_face(const MeshGroup& M, const NodePlaces& PLACES,
                                  const std::vector<char>& WALLS) {
  if (M.shape() == RowShape::NONE) return {};
  return FaceSearch(M, PLACES, WALLS).run();
}

}  // namespace zirf
