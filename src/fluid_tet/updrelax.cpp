#include "fluid_tet/updrelax.h"

#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

namespace {

// current := (1 - KEEP) X + KEEP current over the numbered kinds 1..5; with
// BLEND false the solution replaces the value.
void blend(double* GNODE, const double* X, const int32_t* ID, int NP, double KEEP, bool BLEND) {
  const double take = 1.0 - KEEP;
  for (int n = 1; n <= NP; ++n)
    for (int K = 1; K <= 5; ++K) {
      const int e = IDROW(ID, K, n);
      if (e == 0) continue;
      double& v = CURVAL(GNODE, K, n);
      v = BLEND ? take * X[e - 1] + KEEP * v : X[e - 1];
    }
}

}  // namespace

void UPDRELAX(double* GNODE, const double* X, const int32_t* ID, int NP, int /*IPMASK*/) {
  ELCTL.RELAXF = 0.999;
  blend(GNODE, X, ID, NP, ELCTL.RELAXF, true);
}

void UPDRELAXO(double* GNODE, const double* X, const int32_t* ID, int NP, int IPMASK) {
  ELCTL.RELAXF = 0.99;
  blend(GNODE, X, ID, NP, ELCTL.RELAXF, IPMASK == 0);
}

}  // namespace zirf
