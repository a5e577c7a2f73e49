/*
 * Runs the mesh checks and turns the first fault found into a message that stops the run. Each
 * check asks a finder, which returns a plain record with an empty state for no fault; the refuse
 * functions then put the record into words and pass it to refuse_at with the place of an element's
 * card. They do not return, so a later finder runs only on a mesh that the earlier ones have
 * passed. The order between the checks is up to the caller: twins first, then the topology, and
 * holes once the face cards are read.
 */
#include "mesh_checks/mesh_topology.h"

#include <string>

#include "common/card_input.h"
#include "common/card_places.h"
#include "common/node_rows.h"
#include "mesh_checks/mesh_holes.h"
#include "mesh_checks/node_places.h"
#include "mesh_checks/twin_elements.h"
#include "mesh_checks/unmatched_faces.h"

namespace zirf {

namespace {

// The element decides which card the message points to, so callers pass the one whose card the
// user should look at first.
[[noreturn]] void refuse(int E, const std::string& what) {
  const CardPlace p = element_card(E);
  refuse_at(p.file, p.line, what);
}

std::string element_text(const MeshGroup& M, int E) {
  return "element " + std::to_string(E) + " (nodes " + M.row_text(E) + ")";
}

// In the plane z is left out, since MeshGroup::point sets it to 0 there and it is no input of the
// user.
std::string point_text(const MeshGroup& M, const MeshPoint& p) {
  std::string s = "(" + value_text(p[0]) + ", " + value_text(p[1]);
  if (M.NETIP == 3) s += ", " + value_text(p[2]);
  return s + ")";
}

// What a face of the group's elements is called.
const char* face_word(const MeshGroup& M) { return M.NETIP == 2 ? "side" : "face"; }

// Skips the zeros that fill up a short face: {4, 9, 0, 0} in the plane reads "side 4 9".
std::string face_text(const MeshGroup& M, const std::array<int32_t, 4>& corners) {
  std::string s = face_word(M);
  for (int32_t n : corners)
    if (n != 0) s += " " + std::to_string(n);
  return s;
}

[[noreturn]] void refuse_twins(const MeshGroup& M, const TwinElements& t) {
  refuse(t.second, element_text(M, t.second) + " has the corners of " + element_text(M, t.first) +
                       ": one element given twice, under two numbers, enters the equations "
                       "twice, each of its terms doubled; remove one of the two cards");
}

[[noreturn]] void refuse_crack(const MeshGroup& M, const NodePlaces& P, const Crack& c) {
  // The finder reports nodes, but a refusal needs an element: user gives one that has the node.
  // The card named is that of the element at the node called other.
  const int E = P.user[size_t(c.other)], F = P.user[size_t(c.node)];
  refuse(E, element_text(M, E) + ": its node " + std::to_string(c.other) + " lies at " +
                point_text(M, M.point(c.other)) + ", the place of node " + std::to_string(c.node) +
                " of " + element_text(M, F) +
                ", and the two are not one node: the mesh is cut along the faces of such "
                "nodes, the elements on each side taking one of them, and nothing passes "
                "between the two sides (a crack); give the elements one node at each place "
                "(zirf-tools nodmerge merges coincident nodes), or, where the slit is a wall, "
                "hold every velocity of both nodes");
}

[[noreturn]] void refuse_face(const MeshGroup& M, const UnmatchedFace& f) {
  const std::string face = "its " + face_text(M, f.corners);
  const std::string head = element_text(M, f.element) + ": ";
  // OVERLAP, MIDSIDE and GAP end in their own refusal. INSIDE leaves the switch for the message
  // below it, and NONE is not passed in by check_mesh_topology. The refusal after the switch also
  // keeps the promise not to return on each path.
  switch (f.kind) {
    case UnmatchedFace::Kind::OVERLAP:
      refuse(f.element, head + face + " is met by " + std::to_string(f.elements) +
                            " elements (element " + std::to_string(f.other) +
                            " among them): the elements overlap there, where a " + face_word(M) +
                            " is shared by two at most");
    case UnmatchedFace::Kind::MIDSIDE:
      refuse(f.element, head + "on " + face + ", shared with element " + std::to_string(f.other) +
                            ", its mid-side node " + std::to_string(f.mine) + " is not the node " +
                            std::to_string(f.theirs) +
                            " that element has there: the sides do not match");
    case UnmatchedFace::Kind::GAP:
      refuse(f.element,
             head + face + " is met by no other element, and " + value_text(f.gap) +
                 " beyond it (" + value_text(f.share) + " of the elements' size across it) " +
                 element_text(M, f.other) + " has its " + face_text(M, f.theirs_face) +
                 ", met by no other either: the mesh is cut there and nothing passes across "
                 "the gap (a crack); give the elements on the two sides one node at each place "
                 "(zirf-tools nodmerge merges nodes closer than its tolerance), or, where the "
                 "slit is a wall, hold every velocity of the nodes on both sides");
    case UnmatchedFace::Kind::INSIDE:
    case UnmatchedFace::Kind::NONE:
      break;
  }
  refuse(f.element,
         head + face + " is met by no other element, yet the point " + point_text(M, f.point) +
             " just outside it lies inside " + element_text(M, f.other) +
             ": the mesh goes on beyond that " + face_word(M) +
             ", but no element shares it, so the elements there overlap and leave a slit that "
             "the flow passes through (a node of a row listed in place of another); give the "
             "elements on the two sides of each " +
             face_word(M) + " the same nodes on it");
}

}  // namespace

void check_twin_elements(const MeshGroup& M) {
  if (M.shape() == RowShape::NONE) return;
  const TwinElements twins = find_twin_elements(M);
  // Element numbers start at 1, so 0 in second stands for no twins.
  if (twins.second != 0) refuse_twins(M, twins);
}

void check_mesh_topology(const MeshGroup& M, int NP, const int32_t* ID2, int INDFL) {
  if (M.shape() == RowShape::NONE) return;
  // Both finders below share these places and wall marks, so a slit whose nodes count as a wall is
  // judged alike by the two.
  const NodePlaces places = find_node_places(M, NP);
  const std::vector<char> walls = wall_nodes(ID2, NP, M.NETIP, INDFL);
  const Crack crack = find_crack(places, walls);
  // Nodes at one place are refused before the faces are compared, so that the user is told of the
  // two nodes and not just of a face without a neighbour.
  if (crack.other != 0) refuse_crack(M, places, crack);
  const UnmatchedFace face = find_unmatched_face(M, places, walls);
  if (face.kind != UnmatchedFace::Kind::NONE) refuse_face(M, face);
}

void check_mesh_holes(const MeshGroup& M, int NP, const int32_t* ID2, int INDFL,
                      const int32_t* NGPSIL, int NUMST) {
  if (M.shape() == RowShape::NONE || INDFL == 2) return;
  // Indexed by node number from 1; entry 0 is unused.
  std::vector<char> held(size_t(NP) + 1, 0);
  // One held velocity is enough to mark a node, even if the others are free. In ID2 a nonzero code
  // means held, the reverse of the ID that MeshFaces::free_crossing reads, where 0 means fixed.
  for (int N = 1; N <= NP; ++N)
    for (int k = 1; k <= M.NETIP; ++k) held[size_t(N)] = held[size_t(N)] || IDROW(ID2, k, N) != 0;
  for (int c = 0; c < NUMST; ++c)
    for (int k = 1; k <= 4; ++k) {
      // Word 0 of a card is the element and words 1 to 4 are its nodes: the third card (c = 2) is
      // read at 17 to 20. The 64-bit product keeps the offset from overflowing.
      const int32_t n = NGPSIL[8 * int64_t{c} + k];
      // Words that name no node, such as a 0, are passed over; the test also keeps the write
      // inside held.
      if (n >= 1 && n <= NP) held[size_t(n)] = 1;
    }
  // Only in a fluid-solid run (INDFL 3) does domain word 2 mark a solid row to leave out. FIRST
  // stays at its default of 3, the number the message below counts on.
  const MeshHole hole = find_mesh_hole(M, NP, INDFL == 3, held);
  if (hole.faces.empty()) return;
  std::string faces;
  // Joins the faces as a sentence does: "A", "A and B", "A, B and C". The first is tested before
  // the last, so that a single face gets no "and".
  for (size_t k = 0; k < hole.faces.size(); ++k)
    faces += std::string(k == 0                       ? ""
                         : k + 1 == hole.faces.size() ? " and "
                                                      : ", ") +
             face_text(M, hole.faces[k].corners) + " of element " +
             std::to_string(hole.faces[k].element);
  // The finder sorts a hole's faces by element, so this is the lowest element on the hole.
  const int E = hole.faces[0].element;
  // Says "among" when the hole has more faces than are listed: one quadrilateral missing leaves
  // four sides, of which three are named, "among 4 sides in all".
  refuse(E, element_text(M, E) + ": its " + faces + (hole.count > 3 ? ", among " : ", ") +
                std::to_string(hole.count) + " " + face_word(M) +
                "s in all, close a hole inside the mesh on which nothing is held or loaded: "
                "the equations leave such " +
                face_word(M) +
                "s without traction, so the fluid leaves through them; hold the velocities "
                "of the hole's nodes where it is an obstacle, load its " +
                face_word(M) + "s by face cards, or fill it with elements");
}

}  // namespace zirf
