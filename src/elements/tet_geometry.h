#pragma once
// The cross product of two space vectors.
namespace zirf {

// C := A x B.
void CROSS3(const double* A, const double* B, double* C);

}  // namespace zirf
