#pragma once
// Convergence tests of a solution against the iteration vector, kind by kind:
// the equilibrium iterations and the small systems solved inside a step. U is
// the iteration vector, X the solution of the last solve, both indexed by
// equation number; ID holds the equation numbers in rows of NROW words per
// node.
#include <cstdint>

namespace zirf {

// Values of the pass flag written by CONVCHK and CONVCHKR.
constexpr int kNotConverged = 0;
constexpr int kConverged = 1;
// A norm that is not a finite number: the iteration has diverged and more
// iterations cannot bring it back.
constexpr int kDiverged = -1;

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
