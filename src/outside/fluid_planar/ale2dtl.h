#pragma once
// The second form of the moving-mesh planar loop, which the analysis does not
// call: ALE2D's elements with convection relative to the mesh, and the
// operator of the start-of-step configuration with the values of the step
// before subtracted once more.
#include "elements/fluid_material.h"
#include "fluid_planar/ale2d.h"

namespace zirf {

// What ALE2D assembles and leaves beside the system (the nodal vector, the
// wall shear, the trace lines), with two differences: the current velocity is
// convected by its part relative to the mesh velocity M.VMESH, and every
// element is also integrated on the start-of-step coordinates M.CORDST with
// the previous values as its current ones, M.VMESH0 as its mesh velocity and
// M.VPREV as its previous velocities; the velocity and pressure rows of that
// residual, without side tractions or temperature rows, are added to the
// element's residual. Returns the list's material words.
FluidMaterial ALE2DTL(const LOOPARGS2D& L, const AleArrays& M);

}  // namespace zirf
