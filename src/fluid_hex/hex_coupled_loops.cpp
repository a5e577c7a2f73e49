#include "fluid_hex/hex_coupled_loops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/gauss_rules.h"
#include "elements/wall_face_counts.h"
#include "elements/wall_shear.h"
#include "solvers/element_assembly.h"

namespace zirf {

Hex9PressureModes HEX9MODES;

namespace {

constexpr const char* kLoopName[] = {"FLUHEX8", "FLUHEX9", "FLUHEXALE"};

// Prescribes the increment DP of the element pressure (position PR of the
// element's unknowns): its row becomes a scaled identity, and its column
// moves into the residual of the other rows.
void pin_pressure(double* SKE, double* FE, int ND, int PR, double DP) {
  auto ske = [&](int r, int c) -> double& { return SKE[static_cast<int64_t>(c) * ND + r]; };
  double d = 0.0;
  for (int c = 0; c < ND; ++c) d = std::max(d, std::fabs(ske(PR, c)));
  if (d == 0.0) d = 1.0;
  for (int r = 0; r < ND; ++r) {
    if (r != PR) FE[r] -= ske(r, PR) * DP;
    ske(r, PR) = 0.0;
    ske(PR, r) = 0.0;
  }
  ske(PR, PR) = d;
  FE[PR] = d * DP;
}

FluidMaterial hex_loop(HexLoop L, const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK,
                       int ITER) {
  // The element matrix is the caller's NDES x NDES array; it must hold the
  // 40 unknowns of the element (NDES is 45 for every 3D group).
  if (LA.NDES < kHexUnknowns) {
    for (std::ostream* os : {&console(), &chan(LA.IIZLAZ)})
      fline(*os, {kLoopName[static_cast<int>(L)], ": ELEMENT ARRAYS OF ", LA.NDES,
                  " TERMS CANNOT HOLD ", kHexUnknowns, " UNKNOWNS"});
    stop_run(kStopFailure);
  }
  LOCVEC(LA.NEL, LA.INDEL, LA.NET, LA.NP, LA.NDIM, LA.ID);
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, ITER}, LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
  const Hex8Settings S = hex_loop_settings(L, LA, ALFA);
  const bool moving = L == HexLoop::FLUHEXALE;
  const bool mesh = moving || LA.IALE == 1;

  HexFaceLoadInput loads{LA.NEL, LA.NDIM, LA.NGPSIL, LA.TABF, LA.ITFMAX,
                         LA.NTABFT, LA.TIME, LA.IIZLAZ, LA.IASSEM};
  if (moving) loads.KIND = HexFaceLoad::DIRECTIONS;
  const SurfaceIndex index(LA.NGPSIL, LA.MAXSIL, LA.NET);

  const int ND = LA.NDES;
  std::vector<double> FE(ND);
  std::vector<int32_t> LM(ND);
  std::vector<double> work(assembly_work_size(ND));
  Hex8Data D;
  Hex8Work W;
  FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};

  // 9-node rows: the pressure modes that no free velocity sees are pinned,
  // and the continuity residuals lose their components along them.
  Hex9PressureModes& Z = HEX9MODES;
  const bool pin = L == HexLoop::FLUHEX9 && (hex9_find_modes(LA, Z), Z.K > 0);
  const int PR = hex_unknown(4, 1) - 1;
  std::vector<double> pins, residual;
  if (pin) {
    pins = hex9_pin_increments(Z, LA);
    residual.assign(Z.element.size(), 0.0);
  }

  for (int J = 1; J <= LA.NET; ++J) {
    const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
    const int m = row[LA.NDIM];
    if (solid_row(m)) continue;
    const int mat = fluid_material(m, J, LA.IIZLAZ);
    M = material_words(mat);

    hex_gather(L, LA, row, mesh, M, D, LM.data(), ND);
    hex8_element(S, J, D, &loads, &index, W, LA.SKE, ND, FE.data());
    M.AMI = D.AMI;
    // The fluid's force on the nodes is the element's momentum residual
    // before the loads on its faces.
    if (moving)
      for (int i = 1; i <= kHexNodes; ++i)
        for (int a = 1; a <= 3; ++a) XYZ(LA.NDVEC, a, row[i - 1]) += FE[hex_unknown(a, i) - 1];
    add_face_loads(W, FE.data());
    if (pin) {
      const int q = Z.position[J - 1];
      if (Z.equation[q] != 0) residual[q] = FE[PR];
      if (Z.pinned[q] >= 0) pin_pressure(LA.SKE, FE.data(), ND, PR, pins[Z.pinned[q]]);
    }

    WALLSHR3D(LA.NEL, LA.NDIM, LA.ID, D.X, W.PT, D.U, M.AMI, LA.IIZLAZ, LA.IASSEM,
              GAUSPACK.XG, GAUSPACK.NOFF, LA.NGAUSS, LA.VNOD3, LA.INDEL, J);

    assemble_element(target, LA.SKE, FE.data(), LM.data(), ND, work.data());
  }
  if (pin) {
    const std::vector<double> d = hex9_residual_corrections(Z, residual);
    for (size_t q = 0; q < d.size(); ++q)
      if (Z.equation[q] != 0 && Z.pinned[q] < 0) LA.RHSX[Z.equation[q] - 1] += d[q];
  }
  return M;
}

}  // namespace

Hex8Settings hex_loop_settings(HexLoop L, const LOOPARGS3D& LA, double ALFA) {
  const bool moving = L == HexLoop::FLUHEXALE;
  Hex8Settings S{flow_constants(LA, moving ? 1.0 : ALFA)};
  S.NEL = LA.NEL;
  S.NDIM = LA.NDIM;
  S.IALE = moving ? 1 : LA.IALE;
  if (moving) {
    S.INDAMI = 0;
    S.FB2 = 0.0;
    S.FB3 = 0.0;
    S.BALANCE = false;
    S.SHAPE_PRESSURE = true;
  }
  return S;
}

void hex_gather(HexLoop L, const LOOPARGS3D& LA, const int32_t* row, bool MESH,
                const FluidMaterial& M, Hex8Data& D, int32_t* LM, int ND) {
  D = Hex8Data{};
  std::fill(LM, LM + ND, 0);
  D.RHO = M.GUSM;
  D.CP = M.CC;
  D.COND = M.AKT;
  D.AMI = M.AMI;
  for (int i = 1; i <= kHexNodes; ++i) {
    const int n = row[i - 1];
    for (int c = 1; c <= 3; ++c) {
      D.X[(c - 1) * 21 + (i - 1)] = XYZ(LA.CCORD, c, n);
      if (MESH) D.VM[(c - 1) * kHexNodes + (i - 1)] = XYZ(LA.VMESH, c, n);
    }
    for (int k = 1; k <= 5; ++k) {
      if (k == 4 && L == HexLoop::FLUHEX9) continue;
      const int p = hex_unknown(k, i) - 1;
      LM[p] = IDROW(LA.ID, k, n);
      D.U[p] = CURVAL(LA.GNODE, k, n);
      D.U0[p] = PREVVAL(LA.GNODE, k, n);
    }
  }
  if (L == HexLoop::FLUHEX9) {
    const int centre = row[kHexNodes];
    const int p = hex_unknown(4, 1) - 1;
    LM[p] = IDROW(LA.ID, 4, centre);
    D.U[p] = CURVAL(LA.GNODE, 4, centre);
    D.U0[p] = PREVVAL(LA.GNODE, 4, centre);
  }
}

FluidMaterial FLUHEX8(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER) {
  return hex_loop(HexLoop::FLUHEX8, LA, ALFA, IKEEPK, ISYMSK, ITER);
}

FluidMaterial FLUHEX9(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER) {
  return hex_loop(HexLoop::FLUHEX9, LA, ALFA, IKEEPK, ISYMSK, ITER);
}

FluidMaterial FLUHEXALE(const LOOPARGS3D& LA, int IKEEPK, int ISYMSK, int ITER) {
  return hex_loop(HexLoop::FLUHEXALE, LA, 1.0, IKEEPK, ISYMSK, ITER);
}

}  // namespace zirf
