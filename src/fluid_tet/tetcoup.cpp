#include "fluid_tet/tetcoup.h"

#include <memory>

#include "common/records.h"
#include "elements/fluid_material.h"
#include "elements/prescribed_nodes.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_element.h"
#include "fluid_tet/tet_face_loads.h"
#include "fluid_tet/tet_group.h"
#include "heart/ion_current.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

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

// One call's coupled tetrahedra: a fluid row is gathered and formed with
// the heat words of its material.
class TetCoupKernel {
 public:
  explicit TetCoupKernel(const LOOPARGSTET& LA)
      : LA_(LA),
        faces_(LA.NGPSIL, LA.MAXSIL, LA.NET),
        held_(LA.GNODE, LA.NZAD, LA.NUMZAD, LA.NP),
        W_(std::make_unique<TetCoupWork>()),
        E_(W_->E),
        S_(tet_flow_settings(LA)),
        M{LA.GUSM, LA.CC, LA.AKT, LA.AMI},
        packed(W_->PACKED) {}

  int pieces(int IEL) {
    tet_gather(E_, IEL, LA_.NDIM, LA_.NEL, LA_.CCORD, LA_.GNODE, LA_.ID);
    if (solid_row(E_.DOMAIN)) return 0;
    // Every tetrahedral card gives the domain word, so 0 there is no material.
    const int m = fluid_material(E_.DOMAIN, IEL, LA_.IIZLAZ, ZeroDomainWord::WRONG);
    // Density and viscosity stay the list's for every element: the family
    // takes only the heat words of the element's material.
    M.AKT = FLUMTAB.CONDUC[m];
    M.CC = FLUMTAB.SPECH[m];
    S_.AKT = M.AKT;
    S_.CC = M.CC;
    return 1;
  }

  ElementSystem form(int IEL, int) {
    const int NE = E_.NE;
    double PHELD[4];
    for (int q = 0; q < 4; ++q) PHELD[q] = held_.value(4, E_.nodes[q]);
    const TetFaces faces{faces_, LA_.NGPSIL, LA_.CCORD, PHELD};
    tet_coupled_element(S_, E_, &faces, W_->SUMS, W_->K, W_->F, W_->REP);
    // The recovery variable of the tissue model is never advanced during an
    // analysis, so it stays at its start value 0 (the driver's array at this
    // place of the list holds mesh velocities, not the model's state). Under
    // buoyancy kind 5 is a temperature that drives the flow: the current's
    // kick of the first iteration would throw the velocities far off, and
    // Newton's iterations diverge from there, so such models take none.
    if (LA_.ITER == 0 && !buoyant_) IONCURR(W_->F, E_.U0, nullptr, LA_.NEL, E_.N, IEL);
    return {W_->K, W_->F, E_.LM, NE};
  }

  void after(int, const ElementSystem& s, const AssemblyTarget& target) {
    // The sparse solver's runs leave the nodal forces alone.
    if (!target.sparse()) tet_add_nodal_forces(E_, s.K, LA_.NDVEC, LA_.NETIP);
  }

 private:
  const LOOPARGSTET& LA_;
  const SurfaceIndex faces_;
  const PrescribedNodes held_;  // the pressures the listed faces hold
  std::unique_ptr<TetCoupWork> W_;
  TetElement& E_;
  TetFlowSettings S_;
  const bool buoyant_ = S_.BETA != 0.0 && (S_.FB2 != 0.0 || S_.FB3 != 0.0);

 public:
  FluidMaterial M;  // the list's, with the heat words of the last fluid element
  double* packed;
};

}  // namespace

FluidMaterial TETCOUP(const LOOPARGSTET& LA, int /*METOD*/, int /*NPASS*/) {
  const AssemblyTarget target = begin_assembly({SOLPTR.ISPARS, LA.IKEEPK, LA.ISYMSK, LA.ITER},
                                               LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
  if (LA.NET < 1) return FluidMaterial{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  tet_require_kind(LA.NDIM, LA.IIZLAZ);
  TetCoupKernel k(LA);
  element_loop(target, LA.NET, k);
  return k.M;
}

}  // namespace zirf
