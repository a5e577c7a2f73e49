/*
 * Forms the cross product in locals before storing it, so C may overlay A or B.
 */
#include "elements/tet_geometry.h"

namespace zirf {

void CROSS3(const double* A, const double* B, double* C) {
  const double c0 = A[1] * B[2] - A[2] * B[1];
  const double c1 = A[2] * B[0] - A[0] * B[2];
  const double c2 = A[0] * B[1] - A[1] * B[0];
  C[0] = c0;
  C[1] = c1;
  C[2] = c2;
}

}  // namespace zirf
