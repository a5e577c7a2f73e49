#pragma once
// Coupled loops of hexahedra with one constant pressure per element, which
// the analysis does not call (it assembles hexahedra with FLUHEX8 and
// FLUHEX9). A test or a later driver calls them with the hexahedral list and
// the solver switches, like FLUHEX8:
//
//   FLUHEXP0  (list, ALFA, IKEEPK, ISYMSK, ITER, IFLAG)   IFLAG := -1
//   FLUHEXP0S (list, ALFA, IKEEPK, ISYMSK, ITER)
//
// One pass over every element of the group (no domain word is skipped), rows
// of 8 to 21 nodes (hex_older_loops.h: a 9-node row is its eight corners and
// a centre that holds the pressure). Per element: the prescribed values of its
// nodes are written from their time functions (FLUHEXP0 into both levels of
// NODVAL, FLUHEXP0S into the current one), then the Newton-linearised
// velocity-pressure-temperature system of the element is built with the plain
// shape routine HEXSHP and assembled by the path of the solver switches
// (solvers/element_assembly.h; sparse when SOLPTR.ISPARS is 1).
//
// Terms: convection (relative to VMESH when IALE is 1), viscosity, mass
// (NSTAC 0), convection and heat Newton terms, conduction, body forces FB2 and
// FB3 times rho (1 + BETA TETAO), the velocity-pressure coupling with the
// shape routine's first weighting function W_1 (PENALT below 1), the penalty
// PENALT (dN_i/dx_a)(dN_j/dx_b) on the reduced rule (PENALT above 0), and, for
// ELCTL.INDFL 1, the traction of the current solution on the element's loaded
// faces. One material for every element: GUSM, CC, AKT and AMI of the list.
// FLUHEXP0S adds 5.0E-4 h |v| to the viscosity under the upwind switch (h the
// distance of nodes 1 and 7) and integrates the coupling and the faces on the
// reduced rule, so that with NGAUSS 1 it has neither. After each element the
// wall shear of its wall faces is added to VNOD3 (WALLSHR3D) as FLUHEX8 does.
//
// The run stops, naming the routine and the value, for NGAUSS outside 1..5,
// rows outside 8..21 nodes, NDES below 4 NDIM + 1, and a free velocity or
// temperature equation of the centre of a 9-node row.
#include "common/loop_args.h"

namespace zirf {

void FLUHEXP0(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER, int& IFLAG);
void FLUHEXP0S(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER);

}  // namespace zirf
