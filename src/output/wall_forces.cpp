#include "output/wall_forces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/array_utils.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "elements/fluid_material.h"
#include "elements/hex_face.h"
#include "fluid_hex/hex_coupled_loops.h"

namespace zirf {

namespace {

// Corners N, O, P, Q of the six faces, each read from its third corner (the
// order the sums below have always taken); (O - N) x (P - N) points out of an
// element of positive Jacobian.
constexpr std::array<int, 4> kFaces[6] = {hex_face(0, 2), hex_face(1, 2), hex_face(2, 2),
                                          hex_face(3, 2), hex_face(4, 2), hex_face(5, 2)};

// Half the cross product of the diagonals (P - N) and (Q - O) of a face: its
// area along its normal, exact for a plane quadrilateral.
void vector_area(const double* CCORD, const int (&c)[4], double* S) {
  double d1[3], d2[3];
  for (int k = 1; k <= 3; ++k) {
    d1[k - 1] = XYZ(CCORD, k, c[2]) - XYZ(CCORD, k, c[0]);
    d2[k - 1] = XYZ(CCORD, k, c[3]) - XYZ(CCORD, k, c[1]);
  }
  S[0] = 0.5 * (d1[1] * d2[2] - d1[2] * d2[1]);
  S[1] = 0.5 * (d1[2] * d2[0] - d1[0] * d2[2]);
  S[2] = 0.5 * (d1[0] * d2[1] - d1[1] * d2[0]);
}

void print_totals(const double* NDVEC, int NETIP, const double* SHEAR, int NP, int IIZLAZ) {
  double F[3] = {}, T[3] = {};
  for (int i = 0; i < NP; ++i)
    for (int c = 0; c < 3; ++c) {
      if (c < NETIP) F[c] += NDVEC[static_cast<int64_t>(i) * NETIP + c];
      T[c] += SHEAR[3 * static_cast<int64_t>(i) + c];
    }
  fline(IIZLAZ, {"total force Fx= ", F[0]});
  fline(IIZLAZ, {"total force Fy= ", F[1]});
  fline(IIZLAZ, {"total force Fz= ", F[2]});
  fline(IIZLAZ, {"total SHEAR force Fx= ", T[0]});
  fline(IIZLAZ, {"total SHEAR force Fy= ", T[1]});
  fline(IIZLAZ, {"total SHEAR force Fz= ", T[2]});
}

}  // namespace

void WFORCE9(const double* GNODE, const int32_t* NEL, const int32_t* ID, const double* CCORD,
             int NETIP, int IIZLAZ, double* NDVEC, int NUMZAD, int NP, int NDIM, int NET,
             const double* WSHEAR, const int32_t* NZAD, double* SHEAR, int INDFL) {
  CLEAR(SHEAR, 3 * NP);
  // Nodes with a prescribed velocity value are inflow or moving boundaries,
  // never walls.
  std::vector<char> prescribed(static_cast<size_t>(NP) + 1, 0);
  for (int z = 0; z < NUMZAD; ++z) {
    const int node = NZAD[3 * z], kind = NZAD[3 * z + 1];
    if (kind <= 3 && node >= 1 && node <= NP) prescribed[node] = 1;
  }
  auto wall = [&](int n) {
    return !prescribed[n] && IDROW(ID, 1, n) == 0 && IDROW(ID, 2, n) == 0 && IDROW(ID, 3, n) == 0;
  };
  for (int J = 1; J <= NET; ++J) {
    const int32_t* row = NEL + static_cast<int64_t>(J - 1) * (NDIM + 1);
    if (INDFL == 3 && row[NDIM] == 2) continue;
    const double p = CURVAL(GNODE, 4, row[8]);
    bool flag[8];
    for (int j = 0; j < 8; ++j) flag[j] = wall(row[j]);
    for (const auto& face : kFaces) {
      int c[4];
      bool walls = true;
      for (int k = 0; k < 4; ++k) {
        c[k] = row[face[k] - 1];
        walls = walls && flag[face[k] - 1];
      }
      if (!walls) continue;
      double S[3];
      vector_area(CCORD, c, S);
      const double area = std::sqrt(S[0] * S[0] + S[1] * S[1] + S[2] * S[2]);
      if (area == 0.0) continue;
      const double a = 0.25 * area;
      double tau[3] = {};
      for (int n : c)
        for (int k = 1; k <= 3; ++k) tau[k - 1] += 0.25 * XYZ(WSHEAR, k, n);
      for (int n : c)
        for (int k = 1; k <= 3; ++k) {
          if (k <= NETIP)
            NDVEC[static_cast<int64_t>(n - 1) * NETIP + (k - 1)] +=
                (p * S[k - 1] / area + tau[k - 1]) * a;
          XYZ(SHEAR, k, n) += tau[k - 1] * a;
        }
    }
  }
  print_totals(NDVEC, NETIP, SHEAR, NP, IIZLAZ);
}

void hex_internal_forces(const LOOPARGS3D& LA, int INDFL) {
  // The element of the loop that ran the iterations, without the balancing
  // diffusion and the loads.
  const HexLoop L = LA.IALE == 2 ? HexLoop::FLUHEXALE : HexLoop::FLUHEX8;
  Hex8Settings S = hex_loop_settings(L, LA, 1.0);
  S.BALANCE = false;
  S.FB2 = 0.0;
  S.FB3 = 0.0;
  const bool mesh = LA.IALE == 1 || LA.IALE == 2;
  if (mesh) S.IALE = 1;

  const int ND = std::max(LA.NDES, kHexUnknowns);
  std::vector<double> FE(ND), SKE(static_cast<size_t>(ND) * ND);
  std::vector<int32_t> LM(ND);
  Hex8Data D;
  Hex8Work W;
  for (int J = 1; J <= LA.NET; ++J) {
    const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
    const int m = row[LA.NDIM];
    if (INDFL == 3 && m == 2) continue;
    const FluidMaterial M = material_words(fluid_material(m, J, LA.IIZLAZ));
    hex_gather(L, LA, row, mesh, M, D, LM.data(), ND);
    hex8_element(S, J, D, nullptr, nullptr, W, SKE.data(), ND, FE.data());
    for (int i = 1; i <= kHexNodes; ++i)
      for (int a = 1; a <= 3 && a <= LA.NETIP; ++a)
        LA.NDVEC[static_cast<int64_t>(row[i - 1] - 1) * LA.NETIP + (a - 1)] +=
            FE[hex_unknown(a, i) - 1];
  }
}

void WFORCE8(const LOOPARGS3D& LA, int INDFL, double* SHEAR) {
  CLEAR(SHEAR, 3 * LA.NP);
  hex_internal_forces(LA, INDFL);
  print_totals(LA.NDVEC, LA.NETIP, SHEAR, LA.NP, LA.IIZLAZ);
}

}  // namespace zirf
