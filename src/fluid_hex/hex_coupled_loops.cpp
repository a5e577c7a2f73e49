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
#include "solvers/element_loop.h"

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

// One call's coupled hexahedra: a fluid row is gathered and formed, on
// 9-node rows with its pressure pinned, into SKE and FE.
class HexKernel {
 public:
  HexKernel(HexLoop L, const LOOPARGS3D& LA, double ALFA)
      : L_(L),
        LA_(LA),
        S_(hex_loop_settings(L, LA, ALFA)),
        moving_(L == HexLoop::FLUHEXALE),
        mesh_(moving_ || LA.IALE == 1),
        loads_{LA.NEL,    LA.NDIM, LA.NGPSIL, LA.TABF,  LA.ITFMAX,
               LA.NTABFT, LA.TIME, LA.IIZLAZ, LA.IASSEM},
        index_(LA.NGPSIL, LA.MAXSIL, LA.NET),
        ND_(LA.NDES),
        FE_(ND_),
        LM_(ND_),
        work_(assembly_work_size(ND_)),
        M{LA.GUSM, LA.CC, LA.AKT, LA.AMI},
        packed(work_.data()) {
    if (moving_) loads_.KIND = HexFaceLoad::DIRECTIONS;
    // 9-node rows: the pressure modes that no free velocity sees are pinned,
    // and the continuity residuals lose their components along them and
    // along those that held pressures fix.
    modes_ = L == HexLoop::FLUHEX9 && (hex9_find_modes(LA, Z_), Z_.K + Z_.Y.columns() > 0);
    if (modes_) {
      pins_ = hex9_pin_increments(Z_, LA);
      residual_.assign(Z_.element.size(), 0.0);
    }
  }

  int pieces(int J) {
    row_ = LA_.NEL + static_cast<int64_t>(J - 1) * (LA_.NDIM + 1);
    const int m = row_[LA_.NDIM];
    if (solid_row(m)) return 0;
    const int mat = fluid_material(m, J, LA_.IIZLAZ);
    M = material_words(mat);
    return 1;
  }

  ElementSystem form(int J, int) {
    const int32_t* row = row_;
    hex_gather(L_, LA_, row, mesh_, M, D_, LM_.data(), ND_);
    hex8_element(S_, J, D_, &loads_, &index_, W_, LA_.SKE, ND_, FE_.data());
    M.AMI = D_.AMI;
    // The fluid's force on the nodes is the element's internal force, as the
    // wall-force passes give it: its momentum residual without the loads,
    // those on its faces and its weight (buoyancy included).
    if (moving_)
      for (int i = 1; i <= kHexNodes; ++i)
        for (int a = 1; a <= 3; ++a)
          XYZ(LA_.NDVEC, a, row[i - 1]) += FE_[hex_unknown(a, i) - 1] - W_.B.body_force(a, i, D_.U);
    add_face_loads(W_, FE_.data());
    if (modes_) {
      const int q = Z_.position[J - 1];
      residual_[q] = FE_[PR_];
      if (Z_.pinned[q] >= 0) pin_pressure(LA_.SKE, FE_.data(), ND_, PR_, pins_[Z_.pinned[q]]);
    }

    WALLSHR3D(LA_.NEL, LA_.NDIM, LA_.ID, D_.X, W_.PT, D_.U, M.AMI, LA_.IIZLAZ, LA_.IASSEM,
              GAUSPACK.XG, GAUSPACK.NOFF, LA_.NGAUSS, LA_.VNOD3, LA_.INDEL, J);
    return {LA_.SKE, FE_.data(), LM_.data(), ND_};
  }

  // The continuity residuals of the 9-node rows without their components
  // along the modes.
  void correct_residuals() const {
    if (!modes_) return;
    const std::vector<double> d = hex9_residual_corrections(Z_, residual_);
    for (size_t q = 0; q < d.size(); ++q)
      if (Z_.equation[q] != 0 && Z_.pinned[q] < 0) LA_.RHSX[Z_.equation[q] - 1] += d[q];
  }

 private:
  const HexLoop L_;
  const LOOPARGS3D& LA_;
  const Hex8Settings S_;
  const bool moving_;
  const bool mesh_;
  HexFaceLoadInput loads_;
  const SurfaceIndex index_;
  const int ND_;
  std::vector<double> FE_;
  std::vector<int32_t> LM_;
  std::vector<double> work_;
  Hex8Data D_;
  Hex8Work W_;
  Hex9PressureModes& Z_ = HEX9MODES;
  bool modes_ = false;
  const int PR_ = hex_unknown(4, 1) - 1;
  std::vector<double> pins_, residual_;
  const int32_t* row_ = nullptr;

 public:
  FluidMaterial M;  // the last fluid element's (the list's when none)
  double* packed;
};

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
  HexKernel k(L, LA, ALFA);
  element_loop(target, LA.NET, k);
  k.correct_residuals();
  return k.M;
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
