#pragma once
// Node values set from a solution or from a list, for a caller that solves
// for values rather than increments.
#include <cstdint>

namespace zirf {

// Current value of every DOF kind 1..5 of node i (GNODE, 22 reals per node)
// with a non-zero IDROW word k := X(word k). The previous level and kinds 6 to
// 11 are never touched.
void SOLNODE(double* GNODE, const double* X, const int32_t* ID, int NP);

// Current values of kinds 1..3 of node NODES(j) := VEC(1..3, j), j = 1..N;
// nothing when N is 0 or less.
void SETVNOD(double* GNODE, const int32_t* NODES, const double* VEC, int N);

}  // namespace zirf
