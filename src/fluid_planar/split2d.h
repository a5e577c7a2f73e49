#pragma once
// One time step of the split-step (explicit-implicit) scheme of planar flow on
// 4-node quadrilaterals: an explicit predictor, an explicit convection
// sub-step, the pressure equation solved on the skyline of the split-step
// numbering, and the explicit correction. The velocities are advanced node by
// node with a lumped mass; only free velocity components change.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

// The nodal arrays of the scheme.
struct SplitArrays {
  double* XMASS;         // lumped nodal mass, 1 per node (rebuilt in sub-step 2)
  const double* VMESH;   // mesh velocity, 3 per node (convection is relative to it)
  const double* CCORD;   // current coordinates
  double* FNOD;          // nodal vector of the explicit sub-steps, 3 per node
  const int32_t* IDSPL;  // velocity flags of the split-step numbering, 3 per node
};

// Sub-steps 2 to 5 with the material words of the list (rho = GUSM, mu = AMI):
//   2  u~ = u0 + M^-1 (DT/rho) (f - A u0 + G p0), and the lumped mass M;
//   3  uc = u0 - M^-1 (DT/rho) C(u~) u0;
//   4  L p = g - (rho/DT) G^T uc, solved (L.SKYA, L.SKYL, L.RHSX, L.MAXA, L.NEQ
//      equations), p written as the current pressure of the nodes with an equation;
//   5  u = uc + M^-1 (DT/rho) (f - A uc + G p).
// The body forces f and g carry (1 + BETA TETAO). One trace line "NBREL= ",
// element, "TAU= ", 0.0 on the listing per point of every surface record of an
// element in every sub-step; "ISTEP= " and the sub-step on the console.
void SPLIT2D(const LOOPARGS2D& L, const SplitArrays& S);

}  // namespace zirf
