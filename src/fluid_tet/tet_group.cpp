/*
 * Stops the run when a group's node count is no tetrahedral kind, and otherwise lets the loop copy
 * its group-wide constants, density and viscosity from the argument list into the settings.
 */
#include "fluid_tet/tet_group.h"

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "fluid_tet/tet_element.h"

namespace zirf {

void tet_require_kind(int NDIM, int IUNIT) {
  if (tet_kind_known(NDIM)) return;
  for (std::ostream* os : {&console(), &chan(IUNIT)})
    fline(*os, {"TETRAHEDRAL GROUP WITH ", NDIM, " NODES PER ELEMENT: NOT 4, 5, 8, 10 OR 11"});
  stop_run(kStopInput);
}

TetFlowSettings tet_flow_settings(const LOOPARGSTET& LA) {
  TetFlowSettings S{flow_constants(LA, LA.ALFA)};
  S.GUSM = LA.GUSM;
  S.AMI = LA.AMI;
  return S;
}

}  // namespace zirf
