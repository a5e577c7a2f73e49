#include "fluid_hex/hex_flow_terms.h"

#include <cmath>
#include <cstring>

namespace zirf {

namespace {

// Balancing diffusion per unit of element size and speed; no density factor.
constexpr double kBalancing = 2.5e-5;

// SKE(r, c), 1-based, leading dimension ND.
inline double& ske(double* SKE, int ND, int r, int c) { return SKE[(c - 1) * ND + (r - 1)]; }

}  // namespace

void HexFlowBlocks::clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

double HexFlowBlocks::body_force(int A, int I, const double* U) const {
  if (A == 1) return 0.0;
  double f = A == 2 ? BV[I - 1] : BW[I - 1];
  const double g = GT[A - 2];
  if (g != 0.0)
    for (int j = 1; j <= kHexNodes; ++j) f -= g * M[blk(I, j)] * U[hex_unknown(5, j) - 1];
  return f;
}

void hex_volume_terms(HexFlowBlocks& B, const HexPoint& PT, double VX, double VY, double VZ,
                      double W, double AMI, const HexFlowProps& P) {
  const double speed = std::sqrt(VX * VX + VY * VY + VZ * VZ);
  double mueff = AMI;
  if (P.IUPW == 1 && speed > 1.0e-15) mueff = AMI + kBalancing * P.HDIAG * speed;

  // Derivative of each function along the convecting velocity.
  double conv[kHexNodes];
  for (int j = 1; j <= kHexNodes; ++j)
    conv[j - 1] = VX * PT.pj(1, j) + VY * PT.pj(2, j) + VZ * PT.pj(3, j);

  const double rho = P.RHO;
  const double rhoc = P.RHO * P.CP;
  for (int j = 1; j <= kHexNodes; ++j) {
    const double Nj = PT.H[j - 1];
    for (int i = 1; i <= kHexNodes; ++i) {
      const double Ni = PT.H[i - 1];
      const double NN = Ni * Nj * W;
      const double gg =
          (PT.pj(1, i) * PT.pj(1, j) + PT.pj(2, i) * PT.pj(2, j) + PT.pj(3, i) * PT.pj(3, j)) * W;
      const int e = blk(i, j);
      B.C[e] += rho * Ni * conv[j - 1] * W;
      B.V[e] += mueff * gg;
      B.M[e] += rho * NN;
      for (int ab = 0; ab < 9; ++ab) B.NB[ab][e] += rho * PT.DV[ab] * NN;
      B.KT[e] += P.COND * gg;
      for (int b = 0; b < 3; ++b) B.HB[b][e] += rhoc * PT.DT[b] * NN;
    }
  }

  // With the constant interpolation the eight pressure columns receive the
  // same terms, so the element sees the sum of its eight pressures.
  if (P.PENALT < 1.0) {
    B.coupled = true;
    for (int a = 1; a <= 3; ++a)
      for (int i = 1; i <= kHexNodes; ++i) {
        const double g = W * PT.pj(a, i);
        for (int k = 1; k <= kHexNodes; ++k)
          B.G[a - 1][blk(i, k)] -= P.SHAPE_PRESSURE ? g * PT.W[k - 1] : g;
      }
  }

  // The Boussinesq body force rho g (1 - BETA (T - TETAO)): its part at T = 0
  // here, the part that falls with T through the mass block.
  B.GT[0] = P.BETA * P.FB2;
  B.GT[1] = P.BETA * P.FB3;
  const double lift = rho * W * (1.0 + P.BETA * P.TETAO);
  for (int i = 1; i <= kHexNodes; ++i) {
    B.BV[i - 1] += PT.H[i - 1] * P.FB2 * lift;
    B.BW[i - 1] += PT.H[i - 1] * P.FB3 * lift;
  }
}

void hex_penalty_terms(HexFlowBlocks& B, const HexPoint& PT, double W, double PENALT) {
  B.penalised = true;
  const double f = PENALT * W;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      double* Pab = B.P[3 * (a - 1) + (b - 1)];
      for (int j = 1; j <= kHexNodes; ++j) {
        const double dj = f * PT.pj(b, j);
        for (int i = 1; i <= kHexNodes; ++i) Pab[blk(i, j)] += PT.pj(a, i) * dj;
      }
    }
}

void hex_element_system(const HexFlowBlocks& B, const double* U, const double* U0, const double* VM,
                        double ALFA, double RDT, double CP, double* SKE, int NDES, double* FE) {
  std::memset(SKE, 0, sizeof(double) * NDES * NDES);
  std::memset(FE, 0, sizeof(double) * NDES);
  auto u = [&](int kind, int j) { return U[hex_unknown(kind, j) - 1]; };
  // The velocity that convects the temperature: relative to the mesh when
  // the momentum's is.
  auto c = [&](int kind, int j) {
    return VM ? u(kind, j) - VM[hex_unknown(kind, j) - 1] : u(kind, j);
  };
  auto u0 = [&](int kind, int j) { return U0[hex_unknown(kind, j) - 1]; };
  constexpr int T = 5;
  constexpr int PR = 4;

  for (int i = 1; i <= kHexNodes; ++i) {
    for (int j = 1; j <= kHexNodes; ++j) {
      const int e = blk(i, j);
      const double cv = B.C[e] + B.V[e];
      for (int a = 1; a <= 3; ++a) {
        const int r = hex_unknown(a, i);
        for (int b = 1; b <= 3; ++b) {
          const int ab = 3 * (a - 1) + (b - 1);
          double k = B.NB[ab][e];
          if (B.penalised) k += B.P[ab][e];
          if (a == b) k += cv;
          double& s = ske(SKE, NDES, r, hex_unknown(b, j));
          s = ALFA * k;
          if (a == b) s += RDT * B.M[e];
        }
        // Residual of the velocity rows.
        double f = cv * u(a, j);
        if (RDT != 0.0) f += B.M[e] * (u(a, j) - u0(a, j)) * RDT;
        if (B.penalised)
          for (int b = 1; b <= 3; ++b) f += B.P[3 * (a - 1) + (b - 1)][e] * u(b, j);
        FE[r - 1] -= f;
      }
      // The buoyancy's derivative: the body force falls as the temperature
      // rises. Like the planar loops', these blocks are not scaled by ALFA.
      ske(SKE, NDES, hex_unknown(2, i), hex_unknown(T, j)) = B.GT[0] * B.M[e];
      ske(SKE, NDES, hex_unknown(3, i), hex_unknown(T, j)) = B.GT[1] * B.M[e];
      // Temperature rows.
      const int rt = hex_unknown(T, i);
      for (int b = 1; b <= 3; ++b) ske(SKE, NDES, rt, hex_unknown(b, j)) = ALFA * B.HB[b - 1][e];
      ske(SKE, NDES, rt, hex_unknown(T, j)) = ALFA * (B.KT[e] + CP * B.C[e]) + CP * RDT * B.M[e];
      double f =
          B.HB[0][e] * c(1, j) + B.HB[1][e] * c(2, j) + B.HB[2][e] * c(3, j) + B.KT[e] * u(T, j);
      if (RDT != 0.0) f += CP * B.M[e] * (u(T, j) - u0(T, j)) * RDT;
      FE[rt - 1] -= f;
    }
  }

  if (B.coupled) {
    for (int a = 1; a <= 3; ++a)
      for (int i = 1; i <= kHexNodes; ++i)
        for (int k = 1; k <= kHexNodes; ++k) {
          const double g = B.G[a - 1][blk(i, k)];
          ske(SKE, NDES, hex_unknown(a, i), hex_unknown(PR, k)) = ALFA * g;
          ske(SKE, NDES, hex_unknown(PR, k), hex_unknown(a, i)) = ALFA * g;
          FE[hex_unknown(a, i) - 1] -= g * u(PR, k);
          FE[hex_unknown(PR, k) - 1] -= g * u(a, i);
        }
  }

  for (int i = 1; i <= kHexNodes; ++i) {
    FE[hex_unknown(2, i) - 1] += B.body_force(2, i, U);
    FE[hex_unknown(3, i) - 1] += B.body_force(3, i, U);
  }
}

}  // namespace zirf
