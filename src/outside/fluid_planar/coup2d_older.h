#pragma once
// An older element loop of the coupled planar scheme (flow with heat transfer
// on 4- and 9-node quadrilaterals, planar or axisymmetric), kept beside
// COUP2D; the analysis does not call it. It differs from COUP2D in that it
// takes the material words of its list for every element, couples velocity
// and pressure over the full rule in the mixed form (PENALT < 1; over the
// reduced rule as well when PENALT > 0), loads the boundary sides of NGPSIL
// with the traction of the current solution, evaluates its points with
// SHP2D2 (whose first pressure function of 4-node elements is the constant
// 1), and assembles a Laplace equation of DOF kind 6 beside the flow.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// The element system has 4 NDIM + 4 unknowns: u, v, the corner pressures,
// T, then kind 6 at the nodes (ID word 6). A side record (element, two
// corner nodes, switch of the x and of the y traction) adds switch x the
// traction over the side; a switch 3 of x marks a heat side, which adds
// nothing. Assembly as COUP2D (symmetric part with ISYMSK 1, residual only
// with IKEEPK 1 and ITER > 0). L.NBREL follows the element (NET + 1 at the
// end). Returns the list's material words.
FluidMaterial COUP2DO(LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA, int IKEEPK,
                      int ISYMSK);

}  // namespace zirf
