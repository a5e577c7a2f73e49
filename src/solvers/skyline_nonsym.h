#pragma once
// Nonsymmetric skyline system (columns end at their diagonal, addresses from
// MAXATE): element assembly and the active-column L U solver.
//
//   term (r, c), r <= c, of the upper triangle: AUPP(MAXA(c) - (c - r))
//   term (r, c), r >= c, of the lower triangle: ALOW(MAXA(r) - (r - c))
// All arrays are pointers to their first item, indices 1-based as above.
#include <cstdint>

#include "solvers/pivot_stop.h"

namespace zirf {

// Adds the element vector FE into RHS and, when KMATR is non-zero, the N x N
// element matrix SKE (column-major, SKE(j, i) = SKE[(i-1)*N + (j-1)]) into AUPP
// and ALOW. Location entries LM(i) of 0 are skipped.
void ADDSTF(double* AUPP, double* RHS, double* ALOW, const double* SKE, const double* FE,
            const int32_t* MAXA, const int32_t* LM, int N, int KMATR);

// KKK = 1 factorises AUPP/ALOW in place into L U (unit diagonal of L, stored as
// 1.0 in ALOW), by blocks of columns (skyline_blocks.h), with the terms, pivots
// and zero-pivot record of the column-by-column order; KKK = 2 reduces RHS and back-substitutes,
// leaving the solution in RHS. Pivots of magnitude 1.0E-20 or less are not divided by: an equation
// whose row and column are empty keeps its right-hand side. The first zero
// pivot whose row or column holds a term goes to LASTPIVOT (pivot_stop.h),
// with its equation's node and kind when OWNERS is given.
void UACTCL(double* AUPP, double* ALOW, double* RHS, const int32_t* MAXA, int NEQ, int KKK,
            const EquationOwners* OWNERS = nullptr);

}  // namespace zirf
