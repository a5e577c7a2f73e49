#pragma once
// The equilibrium iterations of the heart-material solid steps: the update of
// the solid velocities and translations after every solve, the convergence
// test with its report line, and the listing of the converged displacements.
#include <cstdint>

namespace zirf {

// The reference norm of the current step: the norm of the step's first
// solution, set by SOLCONV at iteration 0 and read at the later iterations.
extern double REFNORM;

// Results of SOLCONV.
inline constexpr int kSolidNotConverged = 0;
inline constexpr int kSolidConverged = 1;
inline constexpr int kSolidDiverged = -1;  // a norm is not a number

// For every node I with ISOLF(I) not 0 and every component k with an equation
// q = IDS(k, I) > 0: VELOS(k, I) += X(q), TRANS(k, I) = VELOS(k, I) DT +
// TRANS0(k, I). NEQS is not read.
void SOLUPD(double* TRANS, const double* TRANS0, double* VELOS, const int32_t* ISOLF,
            const int32_t* IDS, const double* X, int NEQS, double DT, int NP);

// Iteration 0 sets REFNORM to the norm of USOL and writes the header and the
// first row; later iterations compare the norm of X with REFNORM (converged
// when REFNORM < 1.0E-10, when both are at most 1.0E-6, or when the norm is at
// most EPSTR REFNORM) and write their row. Rows go to the console and then to
// channel IUNIT. CONV receives one of the results above; a norm that is not a
// number gives kSolidDiverged. NDOF is not read.
void SOLCONV(const double* USOL, const double* X, int& CONV, int ITER, double EPSTR, int IUNIT,
             int NDOF, int KKORAK, int NEQS);

// The table " DISPLACEMENTS OF SOLID" on channel IUNIT: TRANS and VELOS of
// every node with ISOLF not 0. NDOF is the number of reals per node of both.
void PRTSOLDISP(const double* TRANS, const double* VELOS, const int32_t* ISOLF, int NP, int KKORAK,
                int NDOF, double TIME, int IUNIT);

}  // namespace zirf
