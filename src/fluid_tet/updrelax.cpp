/*
 * Blends a pass's solution into the current node values in place, leaving kinds without an
 * equation as they were.
 */
#include "fluid_tet/updrelax.h"

#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

void relax_node_values(double* GNODE, const double* X, const int32_t* ID, int NP, double KEEP) {
  const double take = 1.0 - KEEP;
  for (int n = 1; n <= NP; ++n)
    for (int K = 1; K <= 5; ++K) {
      const int e = IDROW(ID, K, n);
      if (e == 0) continue;
      double& v = CURVAL(GNODE, K, n);
      // With KEEP 0.999, a current value 1 and a solution 2 give 1.001.
      v = take * X[e - 1] + KEEP * v;
    }
}

void UPDRELAX(double* GNODE, const double* X, const int32_t* ID, int NP, int /*IPMASK*/) {
  ELCTL.RELAXF = 0.999;
  relax_node_values(GNODE, X, ID, NP, ELCTL.RELAXF);
}

}  // namespace zirf
