#pragma once
// Element loop of the coupled velocity-pressure-kind-5 scheme and of the
// penalty formulation for a group of tetrahedra of 4, 5, 8, 10 or 11
// functions (NDIM), called once per equilibrium iteration.
#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// Reads of the list: GNODE, NEL, ID, NGPSIL, MAXA, CCORD, NDVEC, GUSM, NETIP,
// IIZLAZ, AMI, BETA, TETAO, FB2, FB3, NDIM, MAXSIL, NET, PENALT, NSTAC, DT,
// ALFA, IKEEPK, ISYMSK, ITER, NZAD, NUMZAD, NP; with SOLPTR.ISPARS,
// ELCTL.INDFL and FLUMTAB.
// Writes SKYA, SKYL and RHSX (or the sparse assembler, which it starts itself
// when ISPARS is 1); adds the elements' momentum rows times their current
// values to NDVEC (NETIP per node) on the skyline paths. Returns the list's
// material words with CC and AKT those of the last element's material.
//
// Every element of the group is formed, except solid rows (domain word 2) of
// fluid-solid problems (INDFL 3); the domain word of the others is their fluid
// material, and one outside 1..NMATT stops the run with a message. The element
// system has 4 NDIM + NP4 unknowns (55 for 11 functions, more than NDES), so
// its matrix lives in the loop's own work area, not in SKE. In iteration 0 the
// kind-5 rows receive the ionic current of the excitable-tissue model at the
// previous-step values. A face of NGPSIL is an open outlet (tet_face_loads.h)
// at the pressures prescribed at its nodes, which the driver has written into
// GNODE. METOD and NPASS do not change the element.
FluidMaterial TETCOUP(const LOOPARGSTET& LA, int METOD, int NPASS);

}  // namespace zirf
