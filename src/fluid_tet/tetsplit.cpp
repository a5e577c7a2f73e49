#include "fluid_tet/tetsplit.h"

#include "elements/wall_face_counts.h"
#include "fluid_tet/prism_wall.h"
#include "fluid_tet/split_rows.h"
#include "fluid_tet/tetelem.h"

namespace zirf {

namespace {

// The corners of row e of NDIM node words into W8; true for a prism.
bool row_corners(const LOOPARGSTET& LA, int NDIM, int e, int32_t* W8) {
  split_row_corners(LA.NEL + static_cast<int64_t>(e - 1) * (NDIM + 1), NDIM, W8);
  return split_row_is_prism(W8);
}

// One call's split rows: a tetrahedral row is one tetrahedron, a prism three,
// followed by the prism's wall pass; a pass that numbers no unknown (the
// pressures with IPENAL 1) forms none, and its wall pass still runs.
class SplitRowKernel {
 public:
  SplitRowKernel(TetElemCall& call, int NDIM)
      : call_(call), NDIM_(NDIM), assemble_(call.LA.NEQ > 0), packed(call.packed) {}

  int pieces(int IEL) {
    prism_ = row_corners(call_.LA, NDIM_, IEL, W8_);
    if (prism_) prism_tetrahedra(W8_, tets_);
    if (!assemble_) return 0;
    return prism_ ? 3 : 1;
  }

  ElementSystem form(int IEL, int p) { return TETELEM(call_, IEL, prism_ ? tets_[p] : W8_); }

  void end_row(int IEL) {
    if (prism_) PRISMWALL(call_.LA, IEL, W8_, call_.LA.INDEL);
  }

 private:
  TetElemCall& call_;
  const int NDIM_;
  const bool assemble_;
  int32_t W8_[8];
  int32_t tets_[3][4];
  bool prism_ = false;

 public:
  double* packed;
};

FluidMaterial split_row_loop(const LOOPARGSTET& LA, int METOD, int NDIM) {
  TetElemCall call(LA, METOD);
  count_hex_wall_faces(LA.NET, LA.NP, LA.ID, LA.INDEL,
                       [&](int e, int32_t* W8) { return row_corners(LA, NDIM, e, W8); });
  SplitRowKernel k(call, NDIM);
  element_loop(call.target, LA.NET, k);
  return FluidMaterial{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
}

}  // namespace

FluidMaterial TETSPLIT8(const LOOPARGSTET& LA, int /*KKORAK*/, int /*NPASS*/, int METOD) {
  return split_row_loop(LA, METOD, 8);
}

FluidMaterial TETSPLIT6(const LOOPARGSTET& LA, int /*KKORAK*/, int /*NPASS*/, int METOD) {
  return split_row_loop(LA, METOD, 6);
}

}  // namespace zirf
