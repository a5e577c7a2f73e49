#pragma once
#include <cstdint>

namespace zirf {

// In-place inverse of the N x N matrix A (column by column) by Gauss-Jordan
// elimination with full pivoting; D receives the determinant, 0 for a singular
// matrix (A is then left partly transformed). L and M are N-word work vectors.
void MINV(double* A, int N, double& D, int32_t* L, int32_t* M);

// The same elimination with the loop bounds taken at run time for every N
// (MINV fixes them at compile time for the small orders the element routines
// use); no console line. Gives the same bits as MINV.
void minv_any_order(double* A, int N, double& D, int32_t* L, int32_t* M);

}  // namespace zirf
