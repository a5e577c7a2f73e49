#pragma once
// A residual loop in the family of the planar segregated loop that the
// analysis does not call: for one velocity component it adds each element's
// diagonal residual at an equation the caller gives per element, then
// corrects a per-element value with those residuals through the caller's
// coefficient and divisor tables.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

struct SEGR2DDIAGARGS {
  double* X;  // out: the residuals; LENX entries, at least NET and at
              // least the equations of component K in ID
  int LENX = 0;
  double* Q;             // per element, corrected in place
  const int32_t* IELEQ;  // per element: equation of its residual, 0 or less none
  int ISW = 0;           // 0: form the residuals; otherwise X stays cleared
  const double* DIV;     // 2 per equation: the divisor of component 1, of 2
  const double* COEF;    // 8 per element: corners 1..4 of component 1, then of 2
  int K = 1;             // the velocity component
};

// With S = M / DT + C + K of the element's scalar transport of component K
// (weighted with the shape functions, the convecting velocity relative to
// VMESH when IALE is 1), X is cleared once and every element adds
// -sum_i S(i, i) u_K(i) at its equation; then for every element e and corner
// j whose word K of ID is an equation m: Q(e) -= COEF(j, K, e) / DIV(K, m) X(m).
// L.NBREL follows the element (NET + 1 at the end). Elements of other than 4
// nodes, or an X shorter than NET and the equations, stop the run.
void SEGR2DDIAG(LOOPARGS2D& L, const double* VMESH, int IALE, const SEGR2DDIAGARGS& a);

}  // namespace zirf
