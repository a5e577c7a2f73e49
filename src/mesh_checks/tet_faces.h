#pragma once
// Tetrahedral meshes whose faces do not match, refused at the connectivity
// card of an element. Two hexahedra cut into tetrahedra along crossing
// diagonals of their shared face leave the four halves of that face each
// met by one tetrahedron: the mesh has a slit there, and the flow passes
// through it with a wrong result and a normal end. Every face met by two
// tetrahedra is a face of the mesh; one met by one lies on its boundary,
// unless it and three other such faces close around four nodes that no
// element fills (the crossing cut). A face met by three or more means
// overlapping elements, and on a shared face of 10- or 11-node rows both
// elements must have the same node in the middle of each edge.
#include <cstdint>

namespace zirf {

// The rows of a group (NDIM node words and a domain word each; SPLIT: rows cut
// into tetrahedra, whose tetrahedra are the ones checked); groups of other
// elements pass. The faces are sorted by their corners: a few hundred
// thousand elements take a fraction of a second.
void check_tet_faces(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT);

}  // namespace zirf
