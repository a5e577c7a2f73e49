#pragma once
// Convergence tests of the equilibrium iterations and the increment update of
// the coupled scheme. U is the iteration vector, X the solution of the last
// solve, both indexed by equation number; ID holds the equation numbers in
// rows of NROW words per node.
#include <cstdint>

namespace zirf {

// Values of the pass flag written by CONVCHK and CONVCHKR.
constexpr int kNotConverged = 0;
constexpr int kConverged = 1;
// A norm that is not a finite number: the iteration has diverged and more
// iterations cannot bring it back.
constexpr int kDiverged = -1;

// Adds X to the current level of DOF kinds 1 to 5 of every node that has an
// equation for the kind.
void ADDINCR(double* GNODE, const double* X, const int32_t* ID, int NP);

// The assigning counterpart of ADDINCR: the current level of DOF kinds 1 to 5
// of every node with an equation e for the kind becomes X(e).
void NODSET(double* GNODE, const double* X, const int32_t* ID, int NP);

// Passes DOF kind KIND when norm(X) <= TOL norm(U) over the kind's equations,
// or when norm(U) < 1.0E-10; reports both norms on the console (ILANG 1
// English, 0 Serbian, other values silent).
void CONVCHK(const double* U, const double* X, int& IFLAG, int KIND, const int32_t* ID, int ITER,
             int NP, double TOL, int NROW);

// The test of the segregated scheme: X is scaled by 1 - RELAX and the kind
// passes when |X| / norm(U) < TOL strictly (or norm(U) < 1.0E-10); |X| is
// always the root of the sum of squares, also below 1.0E-10. The
// report goes to channel 99 (ILANG 0, Serbian) or to the console and
// channel 99 (ILANG 1, English).
void CONVCHKR(const double* U, const double* X, int& IFLAG, int KIND, const int32_t* ID, int ITER,
              int NP, double TOL, int NROW, double RELAX);

}  // namespace zirf
