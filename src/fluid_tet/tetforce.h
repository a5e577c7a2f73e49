#pragma once
// Force pass of fluid-solid problems on tetrahedra: from the converged node
// values of a step, the fluid's nodal forces for the solid.
#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// NDVEC (NETIP x NP) receives the force of the fluid on its nodes: the
// negative of the sum, over every fluid element (domain word 1), of the three
// momentum row blocks of the element matrix of TETCOUP applied to the
// element's current values; the velocity-pressure coupling enters only when
// METOD is 1. Returns the list's material words with CC
// and AKT those of material 1 when an element is fluid. NPASS is not read.
FluidMaterial TETFORCE(const LOOPARGSTET& LA, int METOD, int NPASS);

}  // namespace zirf
