#pragma once
// The mesh of an element group against the faults that leave a wrong result
// with a normal end, refused at the connectivity card of an element: an
// element given twice (mesh_checks/twin_elements.h), two nodes at one place that
// are no wall (a crack, mesh_checks/node_places.h), and faces that do not match
// (mesh_checks/unmatched_faces.h), and once the face cards are read, a hole of a
// flow mesh (mesh_checks/mesh_holes.h). Each message names the file and line of the
// card, the element and its nodes, and what is wrong; the run stops with the
// input status. Quadrilaterals of 4 or 9 nodes, hexahedra of 8 or 9 and
// tetrahedral rows, fluid and solid alike, are checked; other rows pass.
#include <cstdint>

#include "mesh_checks/mesh_group.h"

namespace zirf {

// An element given twice. The copy shares the element's faces (and, as 5-node
// rows are copied, its bubble node): the checks of faces and of bubble nodes
// would take it for overlapping elements or for a bubble node of two rows and
// ask for a change that does not mend it, so this check runs before them.
void check_twin_elements(const MeshGroup& M);

// The rest, on a mesh without twins. ID2: the node cards' codes (11 per node,
// 1 for held); INDFL the problem switch (3: fluid-solid, whose solid codes
// count for a wall); NP nodes.
void check_mesh_topology(const MeshGroup& M, int NP, const int32_t* ID2, int INDFL);

// A hole of a flow run (mesh_checks/mesh_holes.h), refused at the card of the
// element of its first face, naming its first faces: nothing held there (a
// velocity code of the node cards, ID2), nor loaded by a face card (NGPSIL:
// NUMST cards of 8 words, the element and four nodes first). Heat-only runs
// (INDFL 2) pass: their velocities are all fixed, and the hole is insulated.
void check_mesh_holes(const MeshGroup& M, int NP, const int32_t* ID2, int INDFL,
                      const int32_t* NGPSIL, int NUMST);

}  // namespace zirf
