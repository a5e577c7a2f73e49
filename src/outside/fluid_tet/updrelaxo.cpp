/*
 * Sets the shared relaxation factor on every pass, then either blends old and new nodal values or
 * takes the solution outright.
 */
#include "outside/fluid_tet/updrelaxo.h"

#include "common/records.h"
#include "fluid_tet/updrelax.h"
#include "outside/elements/node_values.h"

namespace zirf {

void UPDRELAXO(double* GNODE, const double* X, const int32_t* ID, int NP, int IPMASK) {
  ELCTL.RELAXF = 0.99;
  if (IPMASK == 0) relax_node_values(GNODE, X, ID, NP, ELCTL.RELAXF);
  else SOLNODE(GNODE, X, ID, NP);
}

}  // namespace zirf
