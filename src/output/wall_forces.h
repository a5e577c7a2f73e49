#pragma once
// The fluid's forces on the nodes of hexahedral groups after the iterations of
// a fluid-solid step, for the solid step and the result files, and of a step
// of the moving-mesh loop, for the result files: NDVEC (NETIP reals per node)
// receives the force of the fluid on each node, positive along the outward
// normal of the fluid region (the fluid pressing on its wall). The passes add
// into NDVEC (the driver clears it first); the two wall-force passes of
// fluid-solid steps fill a shear-force array of their own (3 reals per node,
// cleared first) and print the six total lines "total force Fx= " ... "total
// SHEAR force Fz= " on the listing.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

// 9-node rows: every wall face of a fluid element (a face whose four corners
// have no velocity equation, ID words 1-3, and no prescribed velocity value
// in NZAD) gives each of its corners a quarter of (p n + tau) A, with p the
// element pressure on the centre node, n and A the unit outward normal and
// the area of the face's vector area (half the cross product of its
// diagonals: exact on plane faces, defined with a collapsed edge; a face of
// zero area adds nothing), tau the mean of WSHEAR over its corners. SHEAR
// receives the tau parts. Rows of NEL have NDIM + 1 words; solid rows of
// fluid-solid problems (domain word 2, INDFL 3) are skipped.
void WFORCE9(const double* GNODE, const int32_t* NEL, const int32_t* ID, const double* CCORD,
             int NETIP, int IIZLAZ, double* NDVEC, int NUMZAD, int NP, int NDIM, int NET,
             const double* WSHEAR, const int32_t* NZAD, double* SHEAR, int INDFL);

// Every node of a fluid element of 8-node rows, or of 8- and 9-node rows
// under IALE 2, receives in NDVEC the element's internal force at the
// current state: its momentum residual without face loads and body force, as
// the element loop of the iterations builds it (FLUHEX8, or FLUHEXALE under
// IALE 2, whose rows' ninth node takes no part) but without the balancing
// diffusion: the element's own material and viscosity law, convection
// relative to VMESH under IALE 1 and 2, the mass term on the change over the
// step. Solid rows (domain word 2, INDFL 3) are skipped. Reads of the list:
// GNODE, NEL, ID, CCORD, NDVEC, NGAUSS, IIZLAZ, INDAMI, NP, NDIM, NET, NDES,
// PENALT, NSTAC, DT, IASSEM (the shape routine's upwind switch), VMESH, IALE,
// NETIP.
void hex_internal_forces(const LOOPARGS3D& LA, int INDFL);

// 8-node rows of fluid-solid steps: the internal forces above; SHEAR is
// cleared and stays 0.
void WFORCE8(const LOOPARGS3D& LA, int INDFL, double* SHEAR);

}  // namespace zirf
