#pragma once
// Faces (sides of planar rows) that do not match. In a sound mesh a face is
// met by two elements, one on each side of it, or by one on the mesh's
// boundary. A face met by three or more belongs to overlapping elements. A
// face met by one element while the mesh goes on beyond it (a point just
// outside it lies inside another element) is a face whose neighbour lists
// other nodes there: a corner of one element replaced by a node beyond it
// leaves such faces, its element overlapping its neighbours and a slit
// beside them, and the flow passed through with a normal end (a planar
// channel's velocities 0.4 of the peak off). A zero-thickness wall (a
// baffle) is sound: its two sides are faces of nodes at one place, every
// velocity held at them. Two faces each met by one element, facing each other
// across a gap much thinner than the elements (below a tenth of their
// heights), are a crack that does not close: nothing passes between them
// (a node plane across a channel duplicated and moved along the flow by 1E-3
// or 1E-2 of an edge cut the flow, with a normal end). Held on both sides it
// is a baffle of some thickness, and sound.
#include <array>
#include <cstdint>
#include <vector>

#include "mesh_checks/mesh_group.h"
#include "mesh_checks/node_places.h"

namespace zirf {

struct UnmatchedFace {
  enum class Kind { NONE, OVERLAP, MIDSIDE, INSIDE, GAP };
  Kind kind = Kind::NONE;
  int element = 0;                             // the element named
  std::array<int32_t, 4> corners{0, 0, 0, 0};  // the face, ascending, zeros after them
  // OVERLAP: the lowest other element on the face (ELEMENTS of them in all);
  // MIDSIDE: the element that shares the side; INSIDE: the element that holds
  // the point just outside the face; GAP: the element across the gap.
  int other = 0;
  int elements = 0;
  int32_t mine = 0, theirs = 0;    // MIDSIDE: the two mid-side nodes of the side
  MeshPoint point{0.0, 0.0, 0.0};  // INSIDE: the point
  // GAP: the face of OTHER across the gap, its width and its share of the
  // smaller of the two elements' heights over their faces.
  std::array<int32_t, 4> theirs_face{0, 0, 0, 0};
  double gap = 0.0, share = 0.0;
};

// The unmatched face of the lowest-numbered element, by the first of the
// kinds in the order above. PLACES and WALLS (node_places.h) tell a baffle:
// a face met by one element is one when its nodes are held as walls and the
// element beyond it has a face of nodes at the same places; a face across a
// gap is found where not every node of the face probed is held. 9-node
// quadrilaterals sharing a side must share its mid-side node too (the
// tetrahedra's mid-edge nodes are mesh_checks/tet_faces.h's). The faces are sorted
// by their corners and the point is looked for by cells (element_search.h).
UnmatchedFace find_unmatched_face(const MeshGroup& M, const NodePlaces& PLACES,
                                  const std::vector<char>& WALLS);

}  // namespace zirf
