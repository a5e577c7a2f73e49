#pragma once
// The element loop of the moving-mesh scheme (IALE 2) for planar and
// axisymmetric flow with heat transfer on 4- and 9-node quadrilaterals: each
// element on the current coordinates, convection linearised by the current
// velocity, the mesh-motion terms of ALEPT2D subtracted from the residual.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// The nodal arrays of the moving mesh, 3 doubles per node.
struct AleArrays {
  const double* VMESH;   // mesh velocity of the step
  const double* CCORD;   // current coordinates (the element geometry)
  const double* CORDST;  // coordinates at the start of the step (ALE2D does not read them)
  const double* VMESH0;  // mesh velocity of the step before (the driver keeps none: zeros)
  const double* VPREV;   // velocities at the start of the step before (ALE2D does not read them)
  int32_t* INDEL;        // receives the wall sides at every node (the wall-shear divisor)
};

// Adds every element's matrix and residual (the list's material words, no
// time-integration factor) into the nonsymmetric skyline arrays and L.RHSX.
// The part of the mesh-motion terms that convects the velocity by the mesh
// is in the matrix too; those terms read no values of the steps before.
// Also: the wall shear of the elements' wall sides into L.VNOD3, as the coupled
// planar loop gives it (its divisors counted into M.INDEL first); the momentum rows times the
// element values, less the mass times the previous values over DT when transient (the inertia M (U
// - U0) / DT), divided by 2 pi when INDAX is 1, subtracted from L.NDVEC (x, y per node); one line
// "NBREL= ", element, "TAU= ", 0.0 on the listing per point of every surface
// record of the element. Returns the list's material words.
FluidMaterial ALE2D(const LOOPARGS2D& L, const AleArrays& M);

}  // namespace zirf
