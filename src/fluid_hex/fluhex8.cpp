/*
 * Runs the element loop of an implicit fluid iteration: node values are gathered into one element
 * record, integrated to a matrix and residual, and assembled. The assembly target is set up once
 * before the loop, and the work areas are shared by all elements, so an element's results must be
 * used before the next one starts. Rows marked solid are passed over.
 */
#include "fluid_hex/fluhex8.h"

#include <algorithm>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/fluid_material.h"
#include "elements/gauss_rules.h"
#include "elements/wall_face_counts.h"
#include "elements/wall_shear.h"
#include "fluid_hex/hex8_element.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// Coordinates, location vector, both value levels and mesh velocities of the
// eight nodes of row `row`.
void gather(const LOOPARGS3D& LA, const int32_t* row, Hex8Data& D, int32_t* LM) {
  for (int i = 1; i <= kHexNodes; ++i) {
    const int n = row[i - 1];
    for (int c = 1; c <= 3; ++c) {
      D.X[(c - 1) * 21 + (i - 1)] = XYZ(LA.CCORD, c, n);
      if (LA.IALE == 1) D.VM[(c - 1) * kHexNodes + (i - 1)] = XYZ(LA.VMESH, c, n);
    }
    for (int k = 1; k <= 5; ++k) {
      // hex_unknown counts from 1. The equation number and both value levels go to the same place
      // p, so that row p of the element system belongs to them.
      const int p = hex_unknown(k, i) - 1;
      LM[p] = IDROW(LA.ID, k, n);
      D.U[p] = CURVAL(LA.GNODE, k, n);
      D.U0[p] = PREVVAL(LA.GNODE, k, n);
    }
  }
}

}  // namespace

FluidMaterial FLUHEX8(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER) {
  // The element matrix is the caller's NDES x NDES array; it must hold the
  // 40 unknowns of the element (NDES is 45 for every 3D group).
  if (LA.NDES < kHexUnknowns) {
    for (std::ostream* os : {&console(), &chan(LA.IIZLAZ)})
      fline(*os, {"FLUHEX8: ELEMENT ARRAYS OF ", LA.NDES, " TERMS CANNOT HOLD ", kHexUnknowns,
                  " UNKNOWNS"});
    stop_run(kStopFailure);
  }
  LOCVEC(LA.NEL, LA.INDEL, LA.NET, LA.NP, LA.NDIM, LA.ID);
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, ITER}, LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);

  Hex8Settings S{flow_constants(LA, ALFA)};
  S.NEL = LA.NEL;
  S.NDIM = LA.NDIM;
  S.IALE = LA.IALE;

  const HexFaceLoadInput loads{LA.NEL, LA.NDIM, LA.NGPSIL, LA.TABF, LA.ITFMAX,
                               LA.NTABFT, LA.TIME, LA.IIZLAZ, LA.IASSEM};
  const SurfaceIndex index(LA.NGPSIL, LA.MAXSIL, LA.NET);

  const int ND = LA.NDES;
  std::vector<double> FE(ND);
  std::vector<int32_t> LM(ND);
  std::vector<double> work(assembly_work_size(ND));
  Hex8Data D;
  Hex8Work W;
  // The list's own words are the result if the loop finds no fluid row.
  FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};

  for (int J = 1; J <= LA.NET; ++J) {
    // A row is NDIM node numbers and then a material word: with NDIM 8, element 3 starts at word
    // 18, its nodes are row[0] to row[7] and its material is row[8].
    const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
    const int m = row[LA.NDIM];
    if (solid_row(m)) continue;
    const int mat = fluid_material(m, J, LA.IIZLAZ);
    M = material_words(mat);

    // Clearing leaves the mesh velocities at zero when IALE is not 1, since gather then skips
    // them. LM needs it as well: gather sets 40 entries, and with NDES 45 the last five must stay
    // 0.
    D = Hex8Data{};
    std::fill(LM.begin(), LM.end(), 0);
    gather(LA, row, D, LM.data());
    D.RHO = M.GUSM;
    D.CP = M.CC;
    D.COND = M.AKT;
    D.AMI = M.AMI;
    hex8_element(S, J, D, &loads, &index, W, LA.SKE, ND, FE.data());
    // The integration may have changed the viscosity by its law; the wall shear below and the
    // returned material take the changed value.
    M.AMI = D.AMI;

    WALLSHR3D(LA.NEL, LA.NDIM, LA.ID, D.X, W.PT, D.U, M.AMI, ILANG, LA.IIZLAZ, LA.IASSEM,
              GAUSPACK.XG, GAUSPACK.NOFF, LA.NGAUSS, LA.VNOD3, LA.INDEL, J);

    assemble_element(target, LA.SKE, FE.data(), LM.data(), ND, work.data());
  }
  return M;
}

}  // namespace zirf
