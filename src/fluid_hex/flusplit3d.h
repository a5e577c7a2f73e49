#pragma once
// One whole time step of the explicit-implicit split-step scheme (METOD 2) on
// 8-node hexahedra, in four sub-steps over all elements:
//   2  explicit viscous, pressure-gradient and body-force update from the
//      start-of-step state, with the lumped nodal volumes;
//   3  explicit convection of the start-of-step velocities by the velocity of
//      sub-step 2 (relative to the mesh velocity VMESH);
//   4  the pressure Poisson equation, assembled into the nonsymmetric skyline
//      and solved here: its solution becomes the current pressure;
//   5  the update of sub-step 2 applied to the velocities of sub-step 3 with
//      the new pressure.
// The velocities leave the equation system (IDSPL holds 3 words per node:
// non-zero where the component is free); IDROW word 4 numbers the pressures.
// Temperatures are not advanced. The console gets "ISTEP= " and the sub-step
// after each sub-step.
//
// Reads of the list: GNODE, NEL, ID, NGPSIL, MAXA, CCORD, NGAUSS, GUSM,
// IIZLAZ, AMI, BETA, TETAO, FB2, FB3, NP, NDIM, MAXSIL, NEQ, NWK, NET, NDES,
// PENALT, DT, IASSEM (the upwind switch); with the global word ILANG.
// Writes: the current velocities and pressures of GNODE, AMASS (the
// lumped nodal volumes, rebuilt from zero), and as work storage SKYA, SKYL,
// RHSX, VSPL (3 reals per node) and SKE. Rows must have 8 nodes.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

void FLUSPLIT3D(const LOOPARGS3D& LA, double* AMASS, const double* VMESH, double* VSPL,
                const int32_t* IDSPL);

}  // namespace zirf
