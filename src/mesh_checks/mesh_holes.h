#pragma once
// Holes in a flow mesh: a closed boundary inside the mesh (elements removed
// from its inside) on which nothing is held, loaded or given. Its faces are
// free, so the equations leave them without traction and the fluid leaves
// through them: one element removed inside a channel of planar rows or
// hexahedra ran with a normal end and its velocities 0.1 to 1 of the peak
// off. A hole whose walls are held is an obstacle, and sound; so is any hole
// of a heat-only run (insulated), which the caller does not ask about.
#include <array>
#include <cstdint>
#include <vector>

#include "mesh_checks/mesh_group.h"

namespace zirf {

struct HoleFace {
  int element = 0;
  std::array<int32_t, 4> corners{0, 0, 0, 0};  // ascending, zeros after them
};

// The closed inner boundary found: its faces (sides of planar rows) by
// element, the first few of them, and how many it has; none when FACES is
// empty.
struct MeshHole {
  std::vector<HoleFace> faces;
  int count = 0;
};

// The boundary faces of the fluid rows of M (FLUID_SOLID: rows of domain word
// 2 are solid and are left out) fall into closed surfaces, joined where they
// share a node; a surface inside the mesh is told from an outer one by the
// volume it encloses, taken with the normals out of its elements (negative
// round a hole). HELD: per node (1..NP), whether anything is held, loaded or
// given there; a surface with such a node is sound. Returns the inner surface
// whose first face has the lowest element, with its first FIRST faces.
MeshHole find_mesh_hole(const MeshGroup& M, int NP, bool FLUID_SOLID, const std::vector<char>& HELD,
                        int FIRST = 3);

}  // namespace zirf
