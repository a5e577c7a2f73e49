#pragma once
// The node update of the segregated scheme: the solution of a pass (the new
// values of the kind it numbers, not increments) is blended into the current
// level of the node values, one thousandth of the way per step.
#include <cstdint>

namespace zirf {

// Sets ELCTL.RELAXF to 0.999, then for every node n and DOF kind K = 1..5 with
// an equation e = ID(K, n): current value := 0.0010000000000000009 X(e)
// + 0.999 current value (the weight is 1 - 0.999 in double precision). The
// previous level and kinds 6 to 11 are never touched; IPMASK (the pass mask)
// does not change the update.
void UPDRELAX(double* GNODE, const double* X, const int32_t* ID, int NP, int IPMASK);

// The blend of UPDRELAX with the weight KEEP of the current value:
// current := (1 - KEEP) X(e) + KEEP current over the numbered kinds 1..5.
void relax_node_values(double* GNODE, const double* X, const int32_t* ID, int NP, double KEEP);

}  // namespace zirf
