/*
 * Writes listed values into a three-per-node array, taking node and kind from three-word entries
 * whose third word is not read.
 */
#include "outside/tools/prescribed_scatter.h"

namespace zirf {

void ZADSCAT(double* X, int NP, const double* V, const int32_t* K, int N) {
  for (int I = 1; I <= N; ++I) {
    const int32_t node = K[3 * int64_t{I - 1}];
    const int32_t kind = K[3 * int64_t{I - 1} + 1];
    if (node < 1 || node > NP || kind < 1 || kind > 3) continue;
    X[3 * int64_t{node - 1} + (kind - 1)] = V[I - 1];
  }
}

}  // namespace zirf
