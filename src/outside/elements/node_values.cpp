/*
 * Both routines write into the current level of GNODE in place, and node numbers count from 1.
 */
#include "outside/elements/node_values.h"

#include "common/node_rows.h"

namespace zirf {

void SOLNODE(double* GNODE, const double* X, const int32_t* ID, int NP) {
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 5; ++k) {
      // Equation numbers start at 1, so equation 1 reads X[0]; 0 leaves the value alone.
      const int eq = IDROW(ID, k, i);
      if (eq != 0) CURVAL(GNODE, k, i) = X[eq - 1];
    }
}

void SETVNOD(double* GNODE, const int32_t* NODES, const double* VEC, int N) {
  for (int j = 0; j < N; ++j)
    for (int k = 1; k <= 3; ++k) CURVAL(GNODE, k, NODES[j]) = VEC[3 * j + k - 1];
}

}  // namespace zirf
