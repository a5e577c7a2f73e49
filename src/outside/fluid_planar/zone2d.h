#pragma once
// A planar flow-heat element loop with an electric potential at every node
// (DOF kind 6, div(sigma grad phi) = 0) whose Joule heating sigma |grad phi|^2
// enters the heat equation, and materials fixed by zones of element numbers.
// It is the coupled loop COUP2D in all else (same list, increment form, same
// assembly), except that the boundary-side list carries a traction load on
// the velocity rows instead of a heat flux. Nothing in the analysis calls it.
//
// Element unknowns (NDES = 4N + 4): u, v of the N nodes, p of the 4 corners,
// T and phi of the N nodes; IDROW word 6 and NODVAL kind 6 hold phi.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// The zone of element IEL: density, specific heat, thermal and electric
// conductivity. Elements 1-360, 361-570, 571-600 and 601-NET form the four
// zones; any other number leaves the four values as they were.
void ZONEMAT(double& DENS, double& SPECH, double& CONDUC, double& SIGMA, int IEL, int NET);

// Assembles every element's Newton matrix and residual as COUP2D does, with
// the zone's material (the viscosity stays L.AMI), the potential block and
// the Joule term. The pressure coupling is integrated once: at the full rule
// when PENALT < 1, at the reduced one with the penalty terms when PENALT >= 1.
// A boundary-side entry of NGPSIL whose word 1 is the element and whose words
// 2 and 3 are the ends of a side loads the side with its traction (viscous
// normal derivative minus pressure) times word 4 in x and word 5 in y; word 4
// equal to 3 switches the entry off. L.NDES other than 4N + 4 stops the run
// with a message. Returns the last element's density, specific heat and
// conductivity with L.AMI (the list's words when there is no element).
FluidMaterial ZONE2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA, int IKEEPK,
                     int ISYMSK);

}  // namespace zirf
