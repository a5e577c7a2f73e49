/*
 * Takes half of an edge's wall shear off each end node, divided by that node's count, which must
 * be nonzero.
 */
#include "outside/elements/wall_edge.h"

#include "common/records.h"

namespace zirf {

void WALLEDGE2D(double* SHEAR, double C, int NA, int NB, const int32_t* NCOUNT) {
  for (int n : {NA, NB}) {
    SHEAR[(n - 1) * 3] -= 0.5 * C * ELCTL.WSH2D1 / NCOUNT[n - 1];
    SHEAR[(n - 1) * 3 + 1] -= 0.5 * C * ELCTL.WSH2D2 / NCOUNT[n - 1];
  }
}

}  // namespace zirf
