#pragma once
// The volume of the fluid of a fluid-solid model and the integral of its
// pressure, measured on a mesh as the step files show it: the row of the
// pressure-volume table of a step.
#include <cstdint>

namespace zirf {

struct FluidVolume {
  double VOL = 0.0;   // the summed volume of the fluid elements
  double PVOL = 0.0;  // the integral of the pressure over them
};

// Over the rows of NEL (NDIM + 1 words each) whose domain word is 1, at the
// positions CCORD (3 per node) and with the current nodal pressures of GNODE
// (22 reals per node): 4- and 5-node rows as the tetrahedron of their first
// four nodes with the pressure linear between them; 8-node rows as the
// trilinear hexahedron with the trilinear pressure of its corners; 9-node
// rows as the trilinear hexahedron with its element pressure, the pressure
// of its centre node (word 9). Each element counts with its volume whatever
// the order of its corners. Rows of other node counts add nothing.
FluidVolume fluid_volume(const int32_t* NEL, int NDIM, int NET, const double* CCORD,
                         const double* GNODE);

}  // namespace zirf
