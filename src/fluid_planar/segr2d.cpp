#include "fluid_planar/segr2d.h"

#include <memory>

#include "common/records.h"
#include "elements/prescribed_nodes.h"
#include "elements/surface_index.h"
#include "fluid_planar/segr2d_element.h"
#include "solvers/element_assembly.h"

namespace zirf {

FluidMaterial SEGR2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
                     const int32_t* /*INDEL*/, int IKEEPK, int ISYMSK, const int32_t* NZAD,
                     const double* ZADVR, int IPMASK, int /*NPASS*/, int /*METOD*/) {
  const FluidMaterial M{L.GUSM, L.CC, L.AKT, L.AMI};
  const PrescribedNodes fixed(L.GNODE, NZAD, ZADVR, L.NUMZAD, L.TABF, L.ITFMAX, L.NTABFT, L.TIME,
                              L.IIZLAZ, L.NP);
  // A pass that numbers no unknown of the group (that of the third velocity
  // component) has nothing to assemble.
  if (L.NEQ == 0) return M;
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, L.ITER}, L.SKYA, L.SKYL, L.RHSX, L.MAXA);
  const SurfaceIndex sides(L.NGPSIL, L.MAXSIL, L.NET);
  Segr2dSettings S{flow_constants(L, ALFA)};
  S.point = PointSetup{L.AMI, L.GUSM, L.AKT, L.PENALT, L.INDAX, kPlanarUpwind, L.IIZLAZ};
  S.IALE = IALE;
  S.IPMASK = IPMASK;
  const int N = L.NDIM, ND = 3 * N + 4;
  auto W = std::make_unique<Segr2dElement>();
  double F[kPlanarMaxDofs];
  double PACKED[assembly_work_size(kPlanarMaxDofs)];
  for (int iel = 1; iel <= L.NET; ++iel) {
    gather_planar(W->E, L.NEL, iel, N, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    segr2d_prescribed(*W, fixed);
    segr2d_integrate(*W, S, sides, L.NGPSIL);
    segr2d_system(*W, S, L.SKE, ND, F);
    assemble_element(target, L.SKE, F, W->E.LM, ND, PACKED);
  }
  return M;
}

}  // namespace zirf
