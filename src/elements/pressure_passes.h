#pragma once
// Pressure passes after the equilibrium iterations: the penalty pressure at the
// points of the 4-point tetrahedron rule, and the element-to-node pressures.
#include <cstdint>

namespace zirf {

// Element kinds (node words per row) the Gauss-point penalty pass can evaluate:
// 4, 8 and 10. The input refuses penalty runs on other 3D tetrahedral rows.
bool penalty_pass_handles(int NDIM);

// For every element (rows of NEL: NDIM + 1 words) and every point of GAUSTET4:
// p = -PENALT div v from the current velocities of GNODE and the coordinates
// CCORD, written to channel IIZLAZ as (2I10,E13.5) with the element and point.
// PRESEL((e - 1) IDPRIT + 1) receives the mean of the element's point values,
// replacing what it held (the other values of the block stay). A point without
// derivatives (degenerate element) is skipped: nothing written, not in the
// mean; an element without any usable point gets 0. NDIM outside
// penalty_pass_handles stops the run with a console message.
void PENPRESGP(const double* GNODE, const int32_t* NEL, const double* CCORD, double* PRESEL,
               int NET, int NDIM, int IDPRIT, double PENALT, int IIZLAZ);

// Nodal pressures (current level of DOF kind 4 in GNODE) from the elements:
//  - PENALT > 1.0: the mean over the elements at each node of the pressure
//    each has there (element_node_pressures, from its IDPRIT values of
//    PRESEL); INDEL(1..NP) receives the element count of every node.
//  - PENALT < 1.0, NETIP 3, NDIM 9: the corners of every 9-node hexahedron
//    receive the mean of the centre pressures (node word 9) of the elements
//    that share them; centre nodes keep their pressures.
//  With ELCTL.INDFL 3 both means (and INDEL) take the fluid elements (domain
//  word 1) alone; a node of solid elements only gets 0.
//  - otherwise nothing changes.
void NODPRS9(double* GNODE, int32_t* INDEL, int NP, int NDIM, double PENALT, const double* PRESEL,
             int IDPRIT, const int32_t* NEL, int NET, int NETIP);

}  // namespace zirf
