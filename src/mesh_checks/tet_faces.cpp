/*
 * Refuses a mesh of tetrahedra at the card of the lowest-numbered element with a finding. One pass
 * over the faces, grouped by their corners, treats each by how many tetrahedra meet there: single
 * faces are collected, pairs may have their mid-edge nodes compared, and larger groups are
 * overlaps. The collected faces are then searched for crossing cuts, which needs the complete
 * list. Both stages report through found(), which keeps one finding, so the refusal has to wait
 * until they are done.
 */
#include "mesh_checks/tet_faces.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/card_input.h"
#include "common/card_places.h"
#include "fluid_tet/split_rows.h"
#include "mesh_checks/mesh_faces.h"

namespace zirf {
namespace {

// A boundary face under one of its edges (U < V) with its third node W.
struct EdgeOf {
  int32_t u, v, w;
  // Edge first, then third node: the faces on one edge stand together, as the scan in
  // find_crossing_cuts needs.
  bool operator<(const EdgeOf& o) const {
    return u != o.u ? u < o.u : v != o.v ? v < o.v : w < o.w;
  }
};

std::string nodes_text(const int32_t* n, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) s += (k ? " " : "") + std::to_string(n[k]);
  return s;
}

constexpr const char* kAdvice =
    "cut every shared face along one diagonal on both sides (the hexahedron splits of zirf-tools "
    "turn the hexahedra that need it)";
constexpr const char* kPrismAdvice =
    "a prism row cuts its side face of the corners wi and wj (i < j, of w1-w3) along the diagonal "
    "from wi to the corner above wj: list the corners of neighbouring prisms so that they agree";

class FaceCheck {
 public:
  FaceCheck(const int32_t* NEL, int NET, int NDIM, bool SPLIT)
      : mesh_(NEL, NET, 3, NDIM, SPLIT),
        NDIM_(NDIM),
        split_(SPLIT),
        midsides_(!SPLIT && NDIM >= 10) {}

  void run() {
    std::vector<MeshFace> boundary;
    mesh_.for_each_shared([&](auto first, auto last) {
      if (last - first == 1) boundary.push_back(*first);
      if (last - first == 2 && midsides_) compare_midsides(first[0], first[1]);
      if (last - first > 2) overlapping(first, last);
    });
    find_crossing_cuts(boundary);
    if (worst_E_ > 0) {
      const CardPlace p = element_card(worst_E_);
      refuse_at(p.file, p.line, worst_);
    }
  }

 private:
  using Faces = std::vector<MeshFace>::const_iterator;

  std::string element_text(int E) const {
    return "element " + std::to_string(E) + " (nodes " + nodes_text(mesh_.row(E), NDIM_) + ")";
  }

  // Keeps the finding of the lowest element: the one refused.
  template <class Text>
  void found(int E, Text text) {
    // A tie keeps the earlier finding, and TEXT is called only for a finding that replaces the one
    // held.
    if (worst_E_ == 0 || E < worst_E_) {
      worst_E_ = E;
      worst_ = element_text(E) + ": " + text();
    }
  }

  void overlapping(Faces from, Faces to) {
    // The last face of the group is named: elements 4, 9 and 12 in that order name 12, with a
    // count of 3 and "4, 9" as the others.
    const MeshFace& f = *(to - 1);
    found(f.element, [&] {
      std::string others;
      for (Faces k = from; k + 1 != to; ++k)
        others += (k != from ? ", " : "") + std::to_string(k->element);
      return "its face " + nodes_text(f.corners.data(), 3) + " is a face of " +
             std::to_string(to - from) + " tetrahedra (of elements " + others +
             " too): the elements overlap there, where a face is shared by two at most";
    });
  }

  // The node in the middle of the edge A-B of the tetrahedron of FACE.
  int32_t midside(const MeshFace& face, int32_t a, int32_t b) const {
    // A and B must both be corners of this tetrahedron; one that is not would give index 4, past
    // its corners.
    const std::array<int32_t, 4> c = mesh_.tetrahedron(face);
    const int i = int(std::find(c.begin(), c.end(), a) - c.begin());
    const int j = int(std::find(c.begin(), c.end(), b) - c.begin());
    return mesh_.row(face.element)[MeshFaces::tet_edge_word(i, j)];
  }

  void compare_midsides(const MeshFace& s, const MeshFace& t) {
    const auto& n = s.corners;
    for (const auto& edge : {std::pair{n[0], n[1]}, {n[1], n[2]}, {n[0], n[2]}}) {
      const int32_t a = edge.first, b = edge.second;
      // Both lookups go by node number, so the two elements may list their corners in different
      // orders.
      const int32_t mine = midside(t, a, b), theirs = midside(s, a, b);
      if (mine == theirs) continue;
      found(t.element, [&] {
        return "on its face " + nodes_text(n.data(), 3) + ", shared with element " +
               std::to_string(s.element) + ", its node " + std::to_string(mine) +
               " in the middle of the edge " + std::to_string(a) + "-" + std::to_string(b) +
               " is not the node " + std::to_string(theirs) +
               " that element has there: the faces do not match";
      });
      return;
    }
  }

  // A face met by one tetrahedron lies on the boundary, unless the three
  // other faces of its corners and a fourth node D, none of them the
  // tetrahedron's, are met by one each too: four faces closing around no
  // element, the two halves of a face cut along one diagonal on one side
  // and the two of the other diagonal on the other.
  void find_crossing_cuts(const std::vector<MeshFace>& boundary) {
    std::vector<EdgeOf> edges;
    edges.reserve(3 * boundary.size());
    for (const MeshFace& f : boundary) {
      const auto& n = f.corners;
      edges.push_back({n[0], n[1], n[2]});
      edges.push_back({n[1], n[2], n[0]});
      edges.push_back({n[0], n[2], n[1]});
    }
    std::sort(edges.begin(), edges.end());
    auto on_boundary = [&](int32_t p, int32_t q, int32_t r) {
      const int32_t three[3] = {p, q, r};
      // face_key brings the corners into the order of the stored faces: nodes 5, 9 and 4 are
      // looked up as 4, 5, 9. The search needs BOUNDARY sorted by corners, and it is so only
      // through the order in which for_each_shared hands over the groups.
      const MeshFace key{face_key(three, 3), 0, 0, 0};
      return std::binary_search(
          boundary.begin(), boundary.end(), key,
          [](const MeshFace& x, const MeshFace& y) { return x.corners < y.corners; });
    };
    for (const MeshFace& f : boundary) {
      // found() would drop such a finding anyway, so the search is spared.
      if (worst_E_ > 0 && f.element >= worst_E_) continue;
      const int32_t a = f.corners[0], b = f.corners[1], c = f.corners[2];
      // The tetrahedron's own fourth node is ruled out below: an element standing alone has all
      // four faces on the boundary and would pass for a crossing cut.
      const int32_t own = mesh_.tetrahedron(f)[size_t(f.local)];
      // Four faces that close around a, b, c and D include a-b-D, so scanning this one edge is
      // enough; W = 0 starts before its first entry. With a side 1 2 3 4 cut along 1-3 by one
      // element and along 2-4 by the other, face 1 2 3 meets 4 under the edge 1-2, then 1 3 4 and
      // 2 3 4 are found on the boundary too.
      for (auto e = std::lower_bound(edges.begin(), edges.end(), EdgeOf{a, b, 0});
           e != edges.end() && e->u == a && e->v == b; ++e) {
        const int32_t d = e->w;
        if (d == c || d == own) continue;
        if (!on_boundary(a, c, d) || !on_boundary(b, c, d)) continue;
        found(f.element, [&] {
          const int32_t four[4] = {a, b, c, d};
          return "its face " + nodes_text(f.corners.data(), 3) +
                 " is met by no other element, and neither are the other faces of the nodes " +
                 nodes_text(four, 4) +
                 ", which no element fills: the elements on the two sides of these four nodes "
                 "cut the face they share along crossing diagonals, so that the halves of it do "
                 "not match and the flow would pass through the slit between them; " +
                 std::string(split_ ? kPrismAdvice : kAdvice);
        });
        break;
      }
    }
  }

  const MeshFaces mesh_;
  int NDIM_;
  bool split_, midsides_;
  int worst_E_ = 0;
  std::string worst_;
};

}  // namespace

void check_tet_faces(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT) {
  if (!tetrahedral_rows(NETIP, NDIM, SPLIT)) return;
  FaceCheck(NEL, NET, NDIM, SPLIT).run();
}

}  // namespace zirf
