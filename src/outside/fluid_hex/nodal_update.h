#pragma once
// The solution of a linear solve carried straight into the current level of
// the node values, without relaxation: the unrelaxed twin of the segregated
// update. The analysis adds its increments itself; this serves drivers that
// solve for values, for increments or for pressure corrections.
#include <cstdint>

namespace zirf {

// For node i = 1..NP and DOF kind k = 1..5 in this order, n = IDROW word k of
// node i; where n is above 0, by MODE:
//   0      current value of kind k := X(n)
//   4      current pressure (kind 4) += X(n), current kind 5 := X(n)
//   other  current value of kind k += X(n)
// X is indexed by equation number from 1. Kinds 6 to 11 and the previous
// level are never touched.
void NODUPDATE(double* GNODE, const double* X, const int32_t* ID, int NP, int MODE);

}  // namespace zirf
