#include "fluid_tet/tetsplit.h"

#include "elements/wall_face_counts.h"
#include "fluid_tet/prism_wall.h"
#include "fluid_tet/split_rows.h"
#include "fluid_tet/tetelem.h"

namespace zirf {

namespace {

FluidMaterial split_row_loop(const LOOPARGSTET& LA, int METOD, int NDIM) {
  TetElemCall call(LA, METOD);
  auto corners = [&](int e, int32_t* W8) {
    split_row_corners(LA.NEL + static_cast<int64_t>(e - 1) * (NDIM + 1), NDIM, W8);
    return split_row_is_prism(W8);
  };
  count_hex_wall_faces(LA.NET, LA.NP, LA.ID, LA.INDEL, corners);
  // A pass that numbers no unknown (the pressures with IPENAL 1) has nothing
  // to assemble; its wall pass still runs.
  const bool assemble = LA.NEQ > 0;
  for (int IEL = 1; IEL <= LA.NET; ++IEL) {
    int32_t W8[8];
    if (!corners(IEL, W8)) {
      if (assemble) TETELEM(call, IEL, W8);
      continue;
    }
    int32_t tets[3][4];
    prism_tetrahedra(W8, tets);
    if (assemble)
      for (const auto& t : tets) TETELEM(call, IEL, t);
    PRISMWALL(LA, IEL, W8, LA.INDEL);
  }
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
