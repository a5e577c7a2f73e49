/*
 * Runs one pass of the segregated scheme over the planar elements and adds them to the global
 * system. SEGR2D sets up the prescribed values and the assembly, then hands a kernel to
 * element_loop. For each element the kernel's pieces gathers the data and form integrates it and
 * builds the matrix and vector, so pieces has to come first. The elements share one work area and
 * L.SKE, so a system returned by form lasts only until the next one is formed.
 */
#include "fluid_planar/segr2d.h"

#include <memory>

#include "common/records.h"
#include "elements/prescribed_nodes.h"
#include "elements/surface_index.h"
#include "fluid_planar/segr2d_element.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

namespace zirf {

namespace {

// One call's segregated planar elements, all of the list's material.
class Segr2dKernel {
 public:
  // The packed pointer refers to this object's own PACKED_, so the kernel has to stay where it was
  // built.
  Segr2dKernel(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA, int IPMASK,
               const PrescribedNodes& fixed)
      : L_(L),
        VMESH_(VMESH),
        IALE_(IALE),
        fixed_(fixed),
        sides_(L.NGPSIL, L.MAXSIL, L.NET),
        S_{flow_constants(L, ALFA)},
        N_(L.NDIM),
        ND_(3 * N_ + 4),
        W_(std::make_unique<Segr2dElement>()),
        packed(PACKED_) {
    S_.point = point_setup(L);
    S_.IALE = IALE;
    S_.IPMASK = IPMASK;
  }

  int pieces(int iel) {
    gather_planar(W_->E, L_.NEL, iel, N_, L_.ID, L_.CORD, L_.GNODE, VMESH_, IALE_);
    return 1;
  }

  // The system step comes last because it reads both the prescribed values and the integrals.
  ElementSystem form(int, int) {
    segr2d_prescribed(*W_, fixed_);
    segr2d_integrate(*W_, S_, sides_, L_.NGPSIL);
    segr2d_system(*W_, S_, L_.SKE, ND_, F_);
    return {L_.SKE, F_, W_->E.LM, ND_};
  }

 private:
  const LOOPARGS2D& L_;
  const double* VMESH_;
  const int IALE_;
  const PrescribedNodes& fixed_;
  const SurfaceIndex sides_;
  Segr2dSettings S_;
  const int N_;
  const int ND_;
  std::unique_ptr<Segr2dElement> W_;
  double F_[kPlanarMaxDofs];
  double PACKED_[assembly_work_size(kPlanarMaxDofs)];

 public:
  double* packed;
};

}  // namespace

FluidMaterial SEGR2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
                     const int32_t* /*INDEL*/, int IKEEPK, int ISYMSK, const int32_t* NZAD,
                     const double* ZADVR, int IPMASK, int /*NPASS*/, int /*METOD*/) {
  const FluidMaterial M{L.GUSM, L.CC, L.AKT, L.AMI};
  // Built before the NEQ test and before any gather, so the elements read GNODE with the
  // prescribed values already in place.
  const PrescribedNodes fixed(L.GNODE, NZAD, ZADVR, L.NUMZAD, L.TABF, L.ITFMAX, L.NTABFT, L.TIME,
                              L.IIZLAZ, L.NP);
  // A pass that numbers no unknown of the group (that of the third velocity
  // component) has nothing to assemble.
  if (L.NEQ == 0) return M;
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, L.ITER}, L.SKYA, L.SKYL, L.RHSX, L.MAXA);
  Segr2dKernel k(L, VMESH, IALE, ALFA, IPMASK, fixed);
  element_loop(target, L.NET, k);
  return M;
}

}  // namespace zirf
