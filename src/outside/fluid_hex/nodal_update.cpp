#include "outside/fluid_hex/nodal_update.h"

#include "common/node_rows.h"

namespace zirf {

void NODUPDATE(double* GNODE, const double* X, const int32_t* ID, int NP, int MODE) {
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 5; ++k) {
      const int n = IDROW(ID, k, i);
      if (n <= 0) continue;  // no equation (negative words index nothing either)
      const double x = X[n - 1];
      if (MODE == 0) {
        CURVAL(GNODE, k, i) = x;
      } else if (MODE == 4) {
        // Every numbered kind of the node feeds the pressure; kind 5 keeps the
        // entry of the last of them.
        CURVAL(GNODE, 4, i) += x;
        CURVAL(GNODE, 5, i) = x;
      } else {
        CURVAL(GNODE, k, i) += x;
      }
    }
}

}  // namespace zirf
