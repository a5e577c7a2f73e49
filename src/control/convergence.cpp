/*
 * Adds a solution to the node values, equation e reading X[e - 1], 0 meaning none.
 */
#include "control/convergence.h"

#include "common/node_rows.h"

namespace zirf {

void ADDINCR(double* GNODE, const double* X, const int32_t* ID, int NP) {
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 5; ++k) {
      const int e = IDROW(ID, k, i);
      if (e != 0) CURVAL(GNODE, k, i) += X[e - 1];
    }
}

}  // namespace zirf
