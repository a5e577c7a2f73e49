/*
 * Checks that the tetrahedra of a mesh meet face to face, and refuses the lowest-numbered element
 * with a finding. The rows are cut into tetrahedra, whose faces are sorted by their nodes so that
 * the same face from several elements stands in one run. The length of a run then decides: one is
 * a boundary candidate, two are compared in their midside nodes, more are an overlap. The boundary
 * candidates are searched last for groups of four that close around no element, the trace of
 * crossing diagonals.
 */
#include "input/tet_faces.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/card_input.h"
#include "common/card_places.h"
#include "fluid_tet/split_rows.h"

namespace zirf {
namespace {

using Triple = std::array<int32_t, 3>;

struct Tet {
  int32_t E;
  std::array<int32_t, 4> corners;
};

// A face of tetrahedron TET: its corners ascending, and the corner (0..3)
// of the tetrahedron that is not on it.
struct Face {
  Triple nodes;
  // Index into tets_, not an element number; the pieces of a split row share one element.
  int32_t tet;
  int32_t skip;
};

// A boundary face under one of its edges (U < V) with its third node W.
struct EdgeOf {
  int32_t u, v, w;
  // Ordering by u, v and then w puts all third nodes of an edge side by side, which the edge
  // search below relies on.
  bool operator<(const EdgeOf& o) const {
    return u != o.u ? u < o.u : v != o.v ? v < o.v : w < o.w;
  }
};

// Two elements may list a shared face in different orders; (7,3,5) and (5,7,3) both become (3,5,7)
// and so compare equal.
Triple sorted(int32_t a, int32_t b, int32_t c) {
  Triple t{a, b, c};
  std::sort(t.begin(), t.end());
  return t;
}

std::string nodes_text(const int32_t* n, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) s += (k ? " " : "") + std::to_string(n[k]);
  return s;
}

// The row word of the node in the middle of the edge between corners I and J
// of a 10- or 11-node row (edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4).
int midside_word(int i, int j) {
  // The entries are zero-based words: corners 0 and 3 give 7, the eighth word. A corner has no
  // edge with itself, and the -1 there must not be used as an index.
  static constexpr int kEdge[4][4] = {{-1, 4, 6, 7}, {4, -1, 5, 8}, {6, 5, -1, 9}, {7, 8, 9, -1}};
  return kEdge[i][j];
}

constexpr const char* kAdvice =
    "cut every shared face along one diagonal on both sides (the hexahedron splits of zirf-tools "
    "turn the hexahedra that need it)";
constexpr const char* kPrismAdvice =
    "a prism row cuts its side face of the corners wi and wj (i < j, of w1-w3) along the diagonal "
    "from wi to the corner above wj: list the corners of neighbouring prisms so that they agree";

class FaceCheck {
 public:
  // Elements are taken in ascending order, so a higher index in tets_ never means a lower element;
  // the choice of the reported element rests on this.
  FaceCheck(const int32_t* NEL, int NET, int NDIM, bool SPLIT)
      : NEL_(NEL), NDIM_(NDIM), split_(SPLIT), midsides_(!SPLIT && NDIM >= 10) {
    for (int E = 1; E <= NET; ++E) {
      int32_t pieces[3][4];
      const int count = row_tetrahedra(row(E), NDIM, SPLIT, pieces);
      for (int k = 0; k < count; ++k)
        tets_.push_back({E, {pieces[k][0], pieces[k][1], pieces[k][2], pieces[k][3]}});
    }
  }

  void run() {
    std::vector<Face> faces;
    faces.reserve(4 * tets_.size());
    for (size_t t = 0; t < tets_.size(); ++t) {
      const auto& c = tets_[t].corners;
      for (int skip = 0; skip < 4; ++skip) {
        int32_t n[3], k = 0;
        for (int i = 0; i < 4; ++i)
          if (i != skip) n[k++] = c[size_t(i)];
        faces.push_back({sorted(n[0], n[1], n[2]), static_cast<int32_t>(t), skip});
      }
    }
    // Ties go by tetrahedron, so the last face of a run belongs to the highest element in it.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
      return a.nodes != b.nodes ? a.nodes < b.nodes : a.tet < b.tet;
    });
    std::vector<Face> boundary;
    for (size_t i = 0; i < faces.size();) {
      size_t j = i + 1;
      while (j < faces.size() && faces[j].nodes == faces[i].nodes) ++j;
      if (j - i == 1) boundary.push_back(faces[i]);
      if (j - i == 2 && midsides_) compare_midsides(faces[i], faces[i + 1]);
      if (j - i > 2) overlapping(faces, i, j);
      i = j;
    }
    // The candidates were gathered in sorted order, which the binary search needs. Coming last,
    // the search can pass over elements that could no longer be the lowest finding.
    find_crossing_cuts(boundary);
    if (worst_E_ > 0) {
      const CardPlace p = element_card(worst_E_);
      refuse_at(p.file, p.line, worst_);
    }
  }

 private:
  const int32_t* row(int E) const { return NEL_ + int64_t{NDIM_ + 1} * (E - 1); }

  std::string element_text(int E) const {
    return "element " + std::to_string(E) + " (nodes " + nodes_text(row(E), NDIM_) + ")";
  }

  // Keeps the finding of the lowest element: the one refused.
  template <class Text>
  void found(int E, Text text) {
    // On a tie the earlier finding stays, and the text is built only for a finding that is kept.
    if (worst_E_ == 0 || E < worst_E_) {
      worst_E_ = E;
      worst_ = element_text(E) + ": " + text();
    }
  }

  void overlapping(const std::vector<Face>& faces, size_t from, size_t to) {
    // With a face in elements 4, 9 and 12 the finding goes to 12 and names 4, 9 as the others.
    const Face& f = faces[to - 1];
    found(tets_[size_t(f.tet)].E, [&] {
      std::string others;
      for (size_t k = from; k + 1 < to; ++k)
        others += (k > from ? ", " : "") + std::to_string(tets_[size_t(faces[k].tet)].E);
      return "its face " + nodes_text(f.nodes.data(), 3) + " is a face of " +
             std::to_string(to - from) + " tetrahedra (of elements " + others +
             " too): the elements overlap there, where a face is shared by two at most";
    });
  }

  int32_t midside(const Tet& t, int32_t a, int32_t b) const {
    const auto& c = t.corners;
    // A and B must be corners of T; a node not found would give index 4, past the table.
    const int i = int(std::find(c.begin(), c.end(), a) - c.begin());
    const int j = int(std::find(c.begin(), c.end(), b) - c.begin());
    return row(t.E)[midside_word(i, j)];
  }

  void compare_midsides(const Face& f, const Face& g) {
    // F stands before G in the run, so the finding goes to the later element T; the first edge
    // that differs is enough.
    const Tet &s = tets_[size_t(f.tet)], &t = tets_[size_t(g.tet)];
    const auto& n = f.nodes;
    for (const auto& edge : {std::pair{n[0], n[1]}, {n[1], n[2]}, {n[0], n[2]}}) {
      const int32_t a = edge.first, b = edge.second;
      const int32_t mine = midside(t, a, b), theirs = midside(s, a, b);
      if (mine == theirs) continue;
      found(t.E, [&] {
        return "on its face " + nodes_text(n.data(), 3) + ", shared with element " +
               std::to_string(s.E) + ", its node " + std::to_string(mine) +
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
  void find_crossing_cuts(std::vector<Face>& boundary) {
    std::vector<EdgeOf> edges;
    edges.reserve(3 * boundary.size());
    for (const Face& f : boundary) {
      const auto& n = f.nodes;
      edges.push_back({n[0], n[1], n[2]});
      edges.push_back({n[1], n[2], n[0]});
      edges.push_back({n[0], n[2], n[1]});
    }
    std::sort(edges.begin(), edges.end());
    auto on_boundary = [&](const Triple& t) {
      return std::binary_search(boundary.begin(), boundary.end(), Face{t, 0, 0},
                                [](const Face& a, const Face& b) { return a.nodes < b.nodes; });
    };
    for (const Face& f : boundary) {
      const Tet& t = tets_[size_t(f.tet)];
      if (worst_E_ > 0 && t.E >= worst_E_) continue;
      const int32_t a = f.nodes[0], b = f.nodes[1], c = f.nodes[2];
      const int32_t own = t.corners[size_t(f.skip)];
      // One edge is enough to search, since each of the four faces shares every edge with another
      // of them; w = 0 sorts before any node number.
      for (auto e = std::lower_bound(edges.begin(), edges.end(), EdgeOf{a, b, 0});
           e != edges.end() && e->u == a && e->v == b; ++e) {
        const int32_t d = e->w;
        // A quadrilateral 1 2 3 4 cut along 1-3 on one side and 2-4 on the other leaves the faces
        // 123, 134, 124 and 234. For 123 the edge 1-2 also gives D = 4, and 134 and 234 are on the
        // boundary, so the cut is found. The tetrahedron's own fourth corner is passed over, since
        // the four faces of one that stands alone would match as well.
        if (d == c || d == own) continue;
        const Triple acd = sorted(a, c, d), bcd = sorted(b, c, d);
        if (!on_boundary(acd) || !on_boundary(bcd)) continue;
        found(t.E, [&] {
          const int32_t four[4] = {a, b, c, d};
          return "its face " + nodes_text(f.nodes.data(), 3) +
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

  const int32_t* NEL_;
  int NDIM_;
  bool split_, midsides_;
  std::vector<Tet> tets_;
  int worst_E_ = 0;
  std::string worst_;
};

}  // namespace

void check_tet_faces(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT) {
  if (!tetrahedral_rows(NETIP, NDIM, SPLIT)) return;
  FaceCheck(NEL, NET, NDIM, SPLIT).run();
}

}  // namespace zirf
