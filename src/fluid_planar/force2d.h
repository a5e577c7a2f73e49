#pragma once
// The planar nodal force pass that runs after the equilibrium iterations of a
// 2D step: the momentum part of the element equations at the current state,
// as forces on the nodes.
#include "common/loop_args.h"

namespace zirf {

// For every element, F = (momentum rows of the element matrix) times the
// current element values, with the time difference to the previous step when
// NSTAC is 0, is subtracted, divided by 2 pi when INDAX is 1, from L.NDVEC
// (x and y per node). Density and viscosity are L.GUSM and L.AMI as they
// stand; pressure terms at the full order when PENALT < 1, penalty terms at
// one order less when PENALT > 0. The array is not cleared. With IALE 1 the
// convecting velocity is relative to VMESH.
void FORCE2D(const LOOPARGS2D& L, const double* VMESH, int IALE);

}  // namespace zirf
