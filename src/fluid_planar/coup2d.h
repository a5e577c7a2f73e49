#pragma once
// The coupled element loop of planar and axisymmetric flow with heat transfer
// on 4- and 9-node quadrilaterals, mixed (PENALT < 1) or penalty (PENALT > 0)
// form, assembled into the skyline system of one equilibrium iteration.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// Builds the element matrix (into L.SKE, NDES x NDES) and the residual of every
// element and adds them into the skyline arrays and L.RHSX: the symmetric
// skyline (symmetrised element matrix) when ISYMSK is 1, else the
// nonsymmetric one; with IKEEPK 1 and ITER > 0 only the residual. Returns the
// last element's material words (the list's when there is no element), adds the wall shear of wall
// sides into L.VNOD3 (3 per node; INDEL receives the wall sides at every node first,
// count_quad_wall_sides). With IALE 1 the convecting velocity is relative to VMESH.
FluidMaterial COUP2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
                     int32_t* INDEL, int IKEEPK, int ISYMSK);

}  // namespace zirf
