#pragma once
// Carries the solid's motion across the fluid-solid interface to the fluid
// nodes of the interface list.
#include <cstdint>

namespace zirf {

// For each item j = 1..NCONN of LIST (pairs of 4-byte integers; the second
// word g is the fluid node moved), with e = JEQ(j, k) (NPS rows, one column
// per component; 0 = no equation, else a position in DISP and VEL):
// X(k, g) = X0(k, g) + DISP(e) (0 where e is 0) for k = 1..NDOF, and in mode 0
// the current value of kind k of node g in GNODE becomes VEL(e) (0 where e is
// 0). Every item is checked first: a node g outside 1..NP, an equation outside
// 1..NEQS, NDOF above 3 or NPS below NCONN stops the run with nothing changed.
void IFCNODMOVE(const int32_t* LIST, double* GNODE, const int32_t* JEQ, const double* VEL,
                const double* DISP, double* X, const double* X0, int NCONN, int NPS, int NDOF,
                int MODE, int NP, int NEQS);

}  // namespace zirf
