#include "fluid_tet/tetcoup.h"

#include <memory>

#include "common/records.h"
#include "elements/fluid_material.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_element.h"
#include "fluid_tet/tet_face_loads.h"
#include "fluid_tet/tet_group.h"
#include "heart/ion_current.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// Work areas of one call, sized for the largest kind (11 functions).
struct TetCoupWork {
  TetElement E;
  TetFlowSums SUMS;
  double K[kTetMaxUnknowns * kTetMaxUnknowns];
  double F[kTetMaxUnknowns];
  double PACKED[assembly_work_size(kTetMaxUnknowns)];
  TetDetReport REP;
};

}  // namespace

FluidMaterial TETCOUP(const LOOPARGSTET& LA, int /*METOD*/, int /*NPASS*/) {
  const AssemblyTarget target = begin_assembly({SOLPTR.ISPARS, LA.IKEEPK, LA.ISYMSK, LA.ITER},
                                                LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
  FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  if (LA.NET < 1) return M;
  tet_require_kind(LA.NDIM, LA.IIZLAZ);

  const SurfaceIndex faces(LA.NGPSIL, LA.MAXSIL, LA.NET);
  auto W = std::make_unique<TetCoupWork>();
  TetElement& E = W->E;
  TetFlowSettings S = tet_flow_settings(LA);

  for (int IEL = 1; IEL <= LA.NET; ++IEL) {
    tet_gather(E, IEL, LA.NDIM, LA.NEL, LA.CCORD, LA.GNODE, LA.ID);
    if (solid_row(E.DOMAIN)) continue;
    // Every tetrahedral card gives the domain word, so 0 there is no material.
    const int m = fluid_material(E.DOMAIN, IEL, LA.IIZLAZ, ZeroDomainWord::WRONG);
    // Density and viscosity stay the list's for every element: the family
    // takes only the heat words of the element's material.
    M.AKT = FLUMTAB.CONDUC[m];
    M.CC = FLUMTAB.SPECH[m];
    S.AKT = M.AKT;
    S.CC = M.CC;

    const int NE = E.NE;
    tet_coupled_element(S, E, &faces, LA.NGPSIL, LA.CCORD, W->SUMS, W->K, W->F, W->REP);
    // The recovery variable of the tissue model is never advanced during an
    // analysis, so it stays at its start value 0 (the driver's array at this
    // place of the list holds mesh velocities, not the model's state).
    if (LA.ITER == 0) IONCURR(W->F, E.U0, nullptr, LA.NEL, E.N, IEL);

    assemble_element(target, W->K, W->F, E.LM, NE, W->PACKED);
    // The sparse solver's runs leave the nodal forces alone.
    if (!target.sparse()) tet_add_nodal_forces(E, W->K, LA.NDVEC, LA.NETIP);
  }
  return M;
}

}  // namespace zirf
