#pragma once
// Ionic (membrane) current of the two-variable excitable-tissue model. The
// potential of the tissue is solved in DOF kind 5 of the coupled tetrahedral
// flow loop; the current enters that equation as a source, evaluated at the
// previous-step potential and the recovery variable w:
//   b = u + 0.085 (shift to the resting potential)
//   I(b, w) = 2600 b (0.13 - b / 0.12) (1 - b / 0.12) + 1000 w b
// (single-precision model constants widened to double), and every routine
// subtracts I from its entry. The recovery array WREC holds three reals per
// node, w being the first.
#include <cstdint>

namespace zirf {

// The current of one node.
double ionic_current(double u, double w);

// Element right-hand side R: the kind-5 entry of each element node i = 1..NDIM
// (position 3 NDIM + NP4 + i, NP4 = 11 for 11 functions, else 4) loses the
// current at the element value U of the same position and w of the node
// NEL(i, NLM). Element rows hold NDIM + 1 words. A null WREC stands for a
// recovery variable at its start value 0 everywhere.
void IONCURR(double* R, const double* U, const double* WREC, const int32_t* NEL, int NDIM, int NLM);

// R(i) loses the current of node i = 1..NP at its previous-step kind-5 value
// (GNODE, 22 reals per node).
void IONCURRND(double* R, const double* GNODE, const double* WREC, int NP);

// One explicit Euler step of dw/dt = 13.2 (v - w) towards the normalised
// current potential v = (u + 0.085) / 0.12 of every node; INIT 1 first clears
// the first two reals of every node's record.
void IONWUPD(double* WREC, int NP, const double* GNODE, int INIT, double DT);

}  // namespace zirf
