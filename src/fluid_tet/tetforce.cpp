#include "fluid_tet/tetforce.h"

#include <memory>

#include "common/array_utils.h"
#include "common/records.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_element.h"
#include "fluid_tet/tet_group.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

struct TetForceWork {
  TetElement E;
  TetFlowSums SUMS;
  double K[kTetMaxUnknowns * kTetMaxUnknowns];
  TetDetReport REP;
};

}  // namespace

FluidMaterial TETFORCE(const LOOPARGSTET& LA, int METOD, int /*NPASS*/) {
  // The element loop's own nodal forces of the last iteration are still in
  // the array on the skyline paths; the solid must get this pass's only.
  CLEAR(LA.NDVEC, LA.NETIP * LA.NP);
  FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  if (LA.NET < 1) return M;
  tet_require_kind(LA.NDIM, LA.IIZLAZ);

  auto W = std::make_unique<TetForceWork>();
  TetElement& E = W->E;
  TetFlowSettings S = tet_flow_settings(LA);
  S.COUPLE = METOD == 1;

  for (int IEL = 1; IEL <= LA.NET; ++IEL) {
    const int32_t* row = LA.NEL + static_cast<int64_t>(IEL - 1) * (LA.NDIM + 1);
    if (row[LA.NDIM] != 1) continue;
    M.AKT = FLUMTAB.CONDUC[1];
    M.CC = FLUMTAB.SPECH[1];
    S.AKT = M.AKT;
    S.CC = M.CC;
    tet_gather(E, IEL, LA.NDIM, LA.NEL, LA.CCORD, LA.GNODE, nullptr);
    tet_coupled_element(S, E, nullptr, W->SUMS, W->K, nullptr, W->REP);
    if (LA.ISYMSK == 1) symmetric_part(W->K, E.NE);
    tet_add_nodal_forces(E, W->K, LA.NDVEC, LA.NETIP);
  }
  // The rows give the force the boundary exerts on the fluid; the fluid
  // exerts the opposite force on its wall, as the hexahedral wall-force pass
  // has it, and that is what the solid is loaded with and the result files show.
  for (int k = 0; k < LA.NETIP * LA.NP; ++k) LA.NDVEC[k] = -LA.NDVEC[k];
  return M;
}

}  // namespace zirf
