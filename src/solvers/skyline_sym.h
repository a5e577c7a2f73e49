#pragma once
// Symmetric skyline system (columns start at their diagonal, addresses from
// SKYHGT): packing and assembly of element matrices and the L D L^T solver.
//
//   term (i, j), i <= j: A(MAXA(j) + (j - i));  column j ends at MAXA(j+1) - 1.
// All arrays are pointers to their first item, indices 1-based as above.
#include <cstdint>

#include "solvers/pivot_stop.h"

namespace zirf {

// Packs the upper triangle of the N x N column-major SKE row by row:
// SKE(1,1..N), SKE(2,2..N), ..., SKE(N,N) into PACKED (N(N+1)/2 values).
void PACKUT(const double* SKE, double* PACKED, int N);

// Adds FE into RHS and, when KMATR is non-zero, the packed element matrix into
// the skyline vector A. Location entries LM(i) of 0 or less are skipped; an
// equation that two local DOFs share receives their mirrored terms too.
void ADDSKY(double* A, const int32_t* MAXA, double* RHS, const double* PACKED, const double* FE,
            const int32_t* LM, int N, int KMATR);

// KKK < 2 factorises A in place into L D L^T, by blocks of columns
// (skyline_blocks.h); KKK >= 2 reduces RHS and
// back-substitutes, leaving the solution in RHS. NWK is not used. A divisor of
// magnitude 1.0E-15 or less is replaced by 1.0E-15; a pivot that is not
// positive is reported on the console and the factorisation goes on. The
// first zero pivot (pivot_stop.h) whose column holds a term or that a later
// term is divided by goes to LASTPIVOT, with its equation's node and kind when
// OWNERS is given.
void SKYLDL(double* A, double* RHS, const int32_t* MAXA, int NEQ, int NWK, int KKK,
            const EquationOwners* OWNERS = nullptr);

// The plane solid solver's names for the same solver.
inline void SKYLDL2(double* AK, double* RHS, const int32_t* MAXA, int NEQ, int NWK, int KKK) {
  SKYLDL(AK, RHS, MAXA, NEQ, NWK, KKK);
}
inline void SKYLDL3(double* AK, double* RHS, const int32_t* MAXA, int NEQ, int NWK, int KKK) {
  SKYLDL(AK, RHS, MAXA, NEQ, NWK, KKK);
}

}  // namespace zirf
