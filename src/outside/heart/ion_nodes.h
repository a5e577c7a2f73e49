#pragma once
// The ionic current of heart/ion_current.h node by node, and the step of the
// model's recovery variable.
namespace zirf {

// R(i) loses the current of node i = 1..NP at its previous-step kind-5 value
// (GNODE, 22 reals per node).
void IONCURRND(double* R, const double* GNODE, const double* WREC, int NP);

// One explicit Euler step of dw/dt = 13.2 (v - w) towards the normalised
// current potential v = (u + 0.085) / 0.12 of every node; INIT 1 first clears
// the first two reals of every node's record.
void IONWUPD(double* WREC, int NP, const double* GNODE, int INIT, double DT);

}  // namespace zirf
