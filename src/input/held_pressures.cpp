#include "input/held_pressures.h"

#include <algorithm>
#include <array>

#include "common/card_input.h"
#include "common/card_places.h"
#include "common/node_rows.h"
#include "mesh_checks/mesh_faces.h"

namespace zirf {

namespace {

// An open face: a boundary face and the first of its nodes whose velocity
// across it is free.
struct OpenFace {
  MeshFace face;
  int32_t node;
  int axis;  // 1..3
};

// Loops that load the faces of face cards: their traction is the load, not
// the zero traction of an open boundary. The split-step loop puts its face
// loads in the pressure equation only, and the rows cut into tetrahedra take
// face cards of four nodes, which name no triangle.
bool loads_face_cards(ElementLoop l) {
  return l == ElementLoop::FLUHEX8 || l == ElementLoop::FLUHEX9 || l == ElementLoop::FLUHEXALE ||
         l == ElementLoop::TETCOUP;
}

// What drives the flow instead, for the loop L.
std::string instead(ElementLoop l) {
  const std::string start = "Hold the velocities of the inlet instead (its profile), or ";
  if (l == ElementLoop::TETCOUP)
    return start +
           "list the face on a boundary-face card: a listed face of tetrahedra takes the "
           "pressure held at its nodes as its load.";
  if (l == ElementLoop::FLUHEX8 || l == ElementLoop::FLUHEX9)
    return start +
           "load the face with the pressure on a boundary-face card (word 6: its time "
           "function), and leave the pressures of an element with an open face free.";
  if (l == ElementLoop::FLUHEXALE) return start + "load the face on a boundary-face card.";
  return start +
         "drive the flow by a body force (the gravity on the fluid card) with the pressures of "
         "the open ends free or held at 0.";
}

bool centre_pressures(const HeldPressureModel& M) {
  return M.NETIP == 3 && M.NDIM == 9 && !M.SPLIT;
}

// Whether a prescribed value holds a pressure other than 0, or under 9-node
// hexahedra any centre pressure is held: only then are the faces sorted.
bool holds_any(const HeldPressureModel& M) {
  for (int i = 1; i <= M.NUMZAD; ++i) {
    const int32_t* z = M.NZAD + 3 * int64_t{i - 1};
    if (z[1] == 4 && IDROW(M.ID, 4, z[0]) == 0 && M.ZADVR[i - 1] != 0.0) return true;
  }
  for (int E = 1; centre_pressures(M) && E <= M.NET; ++E)
    if (IDROW(M.ID, 4, M.NEL[int64_t{M.NDIM + 1} * (E - 1) + 8]) == 0) return true;
  return false;
}

class HeldCheck {
 public:
  explicit HeldCheck(const HeldPressureModel& M)
      : M_(M), mesh_(M.NEL, M.NET, M.NETIP, M.NDIM, M.SPLIT), centres_(centre_pressures(M)) {}

  void run() {
    find_open_faces();
    if (open_.empty()) return;
    int cards = 0, card = 0;
    for (int i = 1; i <= M_.NUMZAD; ++i) {
      const int32_t* z = M_.NZAD + 3 * int64_t{i - 1};
      const int node = z[0];
      if (z[1] != 4 || IDROW(M_.ID, 4, node) != 0) continue;
      // A centre pressure is refused at any value, a pressure on a face at
      // any but 0.
      const bool centre = centre_of(node) > 0;
      if (centre) carded_.push_back(node);
      if (open_face_of(node) < 0 || (!centre && M_.ZADVR[i - 1] == 0.0)) continue;
      ++cards;
      if (card == 0) card = i;
    }
    std::sort(carded_.begin(), carded_.end());
    int codes = 0, uncarded = 0;  // the least centre node held by its code alone
    for (const int32_t c : held_centres_) {
      if (std::binary_search(carded_.begin(), carded_.end(), c)) continue;
      ++codes;
      if (uncarded == 0 || c < uncarded) uncarded = c;
    }
    if (cards + codes == 0) return;
    std::string more;
    if (cards + codes > 1)
      more = " (In all " + (cards == 0 ? "" : std::to_string(cards) + " prescribed values") +
             (cards > 0 && codes > 0 ? " and " : "") +
             (codes == 0 ? "" : std::to_string(codes) + " node cards") + " hold such pressures.)";
    if (card > 0) {
      const int32_t* z = M_.NZAD + 3 * int64_t{card - 1};
      refuse_at(M_.FILE, M_.LINES[size_t(card - 1)],
                "prescribed value " + std::to_string(card) +
                    " holds the pressure (DOF kind 4) of node " + std::to_string(z[0]) + " at " +
                    value_text(M_.ZADVR[card - 1]) + ", " + why(z[0]) + more);
    }
    const CardPlace p = node_card(uncarded);
    refuse_at(p.file, p.line,
              "node " + std::to_string(uncarded) +
                  " holds its pressure (DOF kind 4) at 0 by its code, " + why(uncarded) + more);
  }

 private:
  // Marks the nodes of the open faces that no face card loads, and under
  // 9-node hexahedra the elements with such a face and their held centres.
  void find_open_faces() {
    const bool cards = loads_face_cards(M_.loop);
    std::vector<std::array<int32_t, 4>> loaded;
    for (int k = 0; cards && k < M_.NUMST; ++k)
      loaded.push_back(face_key(M_.NGPSIL + 8 * int64_t{k} + 1, 4));
    std::sort(loaded.begin(), loaded.end());
    const int axes = M_.NETIP == 2 ? 2 : 3;
    node_face_.assign(size_t(M_.NP) + 1, -1);
    if (centres_) element_face_.assign(size_t(M_.NET) + 1, -1);
    mesh_.for_each_shared([&](auto first, auto last) {
      if (last - first != 1) return;
      const MeshFace& f = *first;
      if (std::binary_search(loaded.begin(), loaded.end(), f.corners)) return;
      const auto [free, axis] = mesh_.free_crossing(f, M_.CORD, M_.ID, axes);
      if (free == 0) return;
      int32_t nodes[6];
      mark(f, nodes, mesh_.nodes(f, nodes), free, axis);
    });
    std::sort(centre_element_.begin(), centre_element_.end());
  }

  void mark(const MeshFace& f, const int32_t* nodes, int count, int32_t free, int axis) {
    const int index = static_cast<int>(open_.size());
    open_.push_back({f, free, axis});
    for (int k = 0; k < count; ++k)
      if (node_face_[size_t(nodes[k])] < 0) node_face_[size_t(nodes[k])] = index;
    if (!centres_ || element_face_[size_t(f.element)] >= 0) return;
    element_face_[size_t(f.element)] = index;
    const int32_t centre = mesh_.row(f.element)[8];
    centre_element_.emplace_back(centre, f.element);
    if (IDROW(M_.ID, 4, centre) == 0) held_centres_.push_back(centre);
  }

  // The element whose centre NODE is, when it has an open face; else 0.
  int centre_of(int32_t node) const {
    const auto it = std::lower_bound(centre_element_.begin(), centre_element_.end(),
                                     std::pair<int32_t, int32_t>{node, 0});
    return it != centre_element_.end() && it->first == node ? it->second : 0;
  }

  // The open face NODE lies on, or the open face of the element it is the
  // centre of; -1 for none.
  int open_face_of(int32_t node) const {
    if (const int E = centre_of(node); E > 0) return element_face_[size_t(E)];
    return node_face_[size_t(node)];
  }

  std::string face_text(const MeshFace& f) const {
    int32_t nodes[6];
    mesh_.nodes(f, nodes);
    std::string s = mesh_.corner_count() == 2 ? "the side of nodes " : "the face of nodes ";
    for (int k = 0; k < mesh_.corner_count(); ++k)
      s += (k == 0 ? "" : mesh_.corner_count() == 2 ? " and " : " ") + std::to_string(nodes[k]);
    return s;
  }

  // Where NODE is and why a pressure held there gives a wrong flow.
  std::string why(int32_t node) const {
    const int E = centre_of(node);
    const OpenFace& o = open_[size_t(open_face_of(node))];
    const std::string open =
        " meets no other element, and the velocity across it is free at node " +
        std::to_string(o.node) + " (" + "XYZ"[o.axis - 1] + "). ";
    if (E > 0)
      return "and node " + std::to_string(node) + " is the centre of element " + std::to_string(E) +
             ", a 9-node hexahedron whose " + face_text(o.face).substr(4) + open +
             "The element's one pressure lies at its centre, not on the face, and the face "
             "carries zero traction (-p n + mu dv/dn = 0) unless a load is given there: a "
             "pressure held in such an element, at any value, takes the place of its continuity "
             "and makes it a source of fluid, and the run would end normally with a wrong flow. " +
             instead(M_.loop);
    return "and node " + std::to_string(node) + " lies on an open boundary: " + face_text(o.face) +
           " of element " + std::to_string(o.face.element) + open +
           "Such a boundary carries zero traction (-p n + mu dv/dn = 0) unless a load is given "
           "there, since the element equations integrate the pressure term by parts: a pressure "
           "held on it at a value other than 0 contradicts that (or holds nothing where the node "
           "has no pressure unknown, as in the penalty form), and the run would end normally "
           "with a wrong flow. " +
           instead(M_.loop);
  }

  const HeldPressureModel& M_;
  const MeshFaces mesh_;
  const bool centres_;  // 9-node hexahedra: a pressure per element, at its centre
  std::vector<OpenFace> open_;
  std::vector<int> node_face_;     // per node, its first open face, or -1
  std::vector<int> element_face_;  // per 9-node hexahedron, its first open face, or -1
  std::vector<std::pair<int32_t, int32_t>> centre_element_;  // (centre, element), sorted
  std::vector<int32_t> held_centres_;                        // the held centres of those elements
  std::vector<int32_t> carded_;  // the held centres a prescribed value names
};

}  // namespace

void check_held_pressures(const HeldPressureModel& M) {
  if (holds_any(M)) HeldCheck(M).run();
}

}  // namespace zirf
