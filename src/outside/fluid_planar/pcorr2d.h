#pragma once
// Element loop and sub-step controller of an older segregated scheme for
// planar flow on 4-node quadrilaterals: pressure correction with one constant
// pressure per element, a diagonal approximation D of the momentum operator
// and one system per velocity component. The analysis does not call it; the
// older step driver does.
//
// One step is six sub-steps (ISTEP):
//   0  pressure prediction: element-pressure system, solved here
//   1  momentum system of u          (returned to the caller to solve)
//   2  momentum system of v          (returned to the caller to solve)
//   3  pressure correction from the divergence, solved here
//   4  velocity correction of u, 5 of v: nodal updates
// The caller sets ISTEP 0 and calls; after the return with ISTEP 1 it solves
// the nonsymmetric skyline system of equations ID(1, node) (numbered 1..NEQ1
// in that column alone), stores the solution as the current u, sets ISTEP 2
// and calls; after the return with 2 it does the same for v, sets 3 and calls;
// the return with ISTEP 5 ends the step.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

// The scheme's tables, kept by the caller from step to step.
struct PCORRTABLES {
  int32_t* IPELEQ;   // per element: equation of its pressure (its own number), 0 none
  double* PELEM;     // 2 per element: previous pressure (the correction after
                     // sub-step 3), current pressure
  double* DIAGM;     // 2 per node: D of u and of v
  double* PCPCOUP;   // 8 per element: B1 of its 4 nodes, then B2
  int32_t* MHT;      // work: NP + 1 column heights
  int64_t LENA = 0;  // room of L.SKYA and L.SKYL
  int LENR = 0;      // room of L.RHSX; L.MAXA holds LENR + 1
};

// Terms that the skyline arrays of a mesh of NET 4-node rows (NEL, 5 words)
// over NP nodes must hold for every system of the scheme: the node system of
// the diagonal and the element-pressure system.
int64_t pcorr_matrix_room(const int32_t* NEL, int NET, int NP);

// B1(i) and B2(i) are w dH_i/dx and w dH_i/dy times the pressure function of
// corner 1, summed over the reduced rule; A = M / DT + C + K of the element.
// The momentum systems (A + D) u = B p + F + M u0 / DT - A ubar + D u carry the
// body forces, the previous-step velocities and the lifting of prescribed
// velocities ubar as well as the pressure, so that a fixed point of a step is
// a steady flow. L.NBREL follows the element being formed. NDIM other than 4,
// or tables too small for the systems, stop the run with a message. The lines
// "RESE=", "PRITIS 1,2= " and "I, GNODE(2,1,I)= " go to L.IIZLAZ every step.
void PCORR2D(LOOPARGS2D& L, const double* VMESH, int IALE, const PCORRTABLES& T, int& ISTEP);

// D of velocity component K from the current velocities: every node numbered
// as its own equation in ID column 4 (cleared again on return), A of all
// elements assembled into L.SKYA / L.SKYL, and D(K, i) the absolute diagonal
// plus the absolute off-diagonal terms of column i of the upper and row i of
// the lower triangle within the profile.
void PCDIAG2D(LOOPARGS2D& L, const double* VMESH, int IALE, const PCORRTABLES& T, int K);

}  // namespace zirf
