#pragma once
// Element loop of the coupled implicit scheme (METOD 1) for 3D groups of
// 8-node hexahedra, mixed (PENALT below 1.0) and penalty (PENALT 1.0 or more)
// forms alike: once per equilibrium iteration it builds every fluid element's
// matrix and residual from the current node values and assembles them.
#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// Reads of the list: GNODE, NEL, ID, NGPSIL, MAXA, CCORD, SKE, NGAUSS, ITFMAX,
// TABF, IIZLAZ, INDAMI, BETA, TETAO, FB2, FB3, NP, NDIM, MAXSIL, NET, NDES,
// NTABFT, PENALT, NSTAC, TIME, DT, IASSEM (the upwind switch), VMESH (IALE 1),
// IALE; with the global words SOLPTR.ISPARS, ELCTL.INDFL, FLUMTAB, OUTLET and
// ILANG. Writes: SKYA, SKYL, RHSX (or the sparse assembler, which it starts
// itself when ISPARS is 1), VNOD3 (wall shear), INDEL (wall-face counts).
// Returns the last element's material (AMI after its viscosity law), the
// list's words when no element is fluid. IKEEPK 1 with ITER above 0 adds right-hand sides only; ISYMSK 1
// assembles the symmetric part of every element matrix into the symmetric
// skyline.
FluidMaterial FLUHEX8(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER);

}  // namespace zirf
