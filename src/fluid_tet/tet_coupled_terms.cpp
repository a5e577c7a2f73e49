#include "fluid_tet/tet_coupled_terms.h"

#include <algorithm>

#include "common/double_pair.h"

namespace zirf {

void clear_flow_integrals(TetFlowIntegrals& W, int N) {
  auto clear = [N](double(&m)[11][11]) {
    for (int i = 0; i < N; ++i) std::fill_n(m[i], N, 0.0);
  };
  clear(W.C);
  clear(W.KMU);
  clear(W.KTH);
  clear(W.M);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) clear(W.NAB[a][b]);
  std::fill_n(W.B2, N, 0.0);
  std::fill_n(W.B3, N, 0.0);
}

void add_flow_integrals(TetFlowIntegrals& W, const TetPoint& P, int N, double wJ, double GUSM,
                        double AMI, double AKT, double F2, double F3) {
  // The point's values in plain local arrays: the compiler may not assume that
  // storing a sum leaves them unchanged otherwise.
  double dx[kTetMaxFunctions], dy[kTetMaxFunctions], dz[kTetMaxFunctions];
  double h[kTetMaxFunctions], conv[kTetMaxFunctions], g[9];
  for (int j = 0; j < N; ++j) {
    dx[j] = tet_pj(P.PJ, 1, j + 1);
    dy[j] = tet_pj(P.PJ, 2, j + 1);
    dz[j] = tet_pj(P.PJ, 3, j + 1);
    h[j] = P.H[j];
    conv[j] = P.VX * dx[j] + P.VY * dy[j] + P.VZ * dz[j];
  }
  std::copy(P.G, P.G + 9, g);
  const double gw = GUSM * wJ, mw = AMI * wJ, kw = AKT * wJ, f2 = F2 * wJ, f3 = F3 * wJ;
  for (int i = 0; i < N; ++i) {
    const double Hi = h[i], xi = dx[i], yi = dy[i], zi = dz[i];
    W.B2[i] += f2 * Hi;
    W.B3[i] += f3 * Hi;
    const double gwh = gw * Hi;
    double* const C = W.C[i];
    double* const KMU = W.KMU[i];
    double* const KTH = W.KTH[i];
    double* const M = W.M[i];
    for_pairs(N, [&](auto value, int j) {
      using T = decltype(value);
      const T grad =
          xi * load_values<T>(dx + j) + yi * load_values<T>(dy + j) + zi * load_values<T>(dz + j);
      const T mass = gwh * load_values<T>(h + j);
      store_values(C + j, load_values<T>(C + j) + gwh * load_values<T>(conv + j));
      store_values(KMU + j, load_values<T>(KMU + j) + mw * grad);
      store_values(KTH + j, load_values<T>(KTH + j) + kw * grad);
      store_values(M + j, load_values<T>(M + j) + mass);
#pragma GCC unroll 9
      for (int ab = 0; ab < 9; ++ab) {
        double* const nab = W.NAB[ab / 3][ab % 3][i] + j;
        store_values(nab, load_values<T>(nab) + g[ab] * mass);
      }
    });
  }
}

namespace {

// Adds the point's rho c (dT/dx_b) N_i N_j, the current kind-5 values of E
// giving the gradient.
void add_heat_newton(TetFlowSums& W, const TetPoint& P, const TetElement& E, double wJ,
                     double rhoc) {
  const int N = E.N;
  const double* theta = E.U + tet_theta(N, 1) - 1;
  double grad[3] = {0.0, 0.0, 0.0};
  for (int j = 0; j < N; ++j)
    for (int b = 0; b < 3; ++b) grad[b] += tet_pj(P.PJ, b + 1, j + 1) * theta[j];
  for (int b = 0; b < 3; ++b) {
    const double f = rhoc * grad[b] * wJ;
    for (int i = 0; i < N; ++i) {
      const double fi = f * P.H[i];
      for (int j = 0; j < N; ++j) W.HT[b][i][j] += fi * P.H[j];
    }
  }
}

void first_pass(const TetFlowSettings& S, const TetElement& E, TetFlowSums& W, TetDetReport& REP) {
  const int N = E.N;
  const double buoy = S.GUSM * (1.0 + S.BETA * S.TETAO);
  const double rhoc = S.GUSM * S.CC;
  // Under buoyancy the temperature drives the flow that carries it, and
  // Newton's iterations need both couplings; otherwise the temperature
  // follows the flow an iteration behind, as it always has.
  W.heat = rhoc != 0.0 && S.BETA != 0.0 && (S.FB2 != 0.0 || S.FB3 != 0.0);
  if (W.heat)
    for (int b = 0; b < 3; ++b)
      for (int i = 0; i < N; ++i) std::fill_n(W.HT[b][i], N, 0.0);
  TetPoint P;
  for (int k = 1; k <= tet_rule_size(N, 1); ++k) {
    double r, s, t, w;
    tet_rule_point(N, 1, k, r, s, t, w);
    tet_volume_point(E, r, s, t, P, REP);
    const double wJ = w * P.DET;
    add_flow_integrals(W, P, N, wJ, S.GUSM, S.AMI, S.AKT, buoy * S.FB2, buoy * S.FB3);
    if (W.heat) add_heat_newton(W, P, E, wJ, rhoc);
  }
}

// Penalty blocks (PENALT > 0) or the velocity-pressure coupling (mixed form
// of the 4- and 5-function kinds); nothing for the other cases.
void second_pass(const TetFlowSettings& S, const TetElement& E, TetFlowSums& W, TetDetReport& REP) {
  const int N = E.N;
  const bool penalty = S.PENALT > 0.0;
  const bool coupling = !penalty && S.COUPLE && (N == 4 || N == 5);
  if (!penalty && !coupling) return;
  TetPoint P;
  for (int k = 1; k <= tet_rule_size(N, 2); ++k) {
    double r, s, t, w;
    tet_rule_point(N, 2, k, r, s, t, w);
    tet_volume_point(E, r, s, t, P, REP);
    const double wJ = w * P.DET;
    if (penalty) {
      const double pw = S.PENALT * wJ;
      for (int i = 0; i < N; ++i)
        for (int a = 0; a < 3; ++a) {
          const double pwd = pw * tet_pj(P.PJ, a + 1, i + 1);
          for (int b = 0; b < 3; ++b)
            for (int j = 0; j < N; ++j) W.PAB[a][b][i][j] += pwd * tet_pj(P.PJ, b + 1, j + 1);
        }
    } else {
      const double hp[4] = {P.HP[0], P.HP[1], P.HP[2], P.HP[3]};
      for (int i = 0; i < N; ++i)
        for (int a = 0; a < 3; ++a) {
          const double wd = wJ * tet_pj(P.PJ, a + 1, i + 1);
          double* const g = W.G[a][i];
          g[0] -= wd * hp[0];
          g[1] -= wd * hp[1];
          g[2] -= wd * hp[2];
          g[3] -= wd * hp[3];
        }
    }
  }
}

}  // namespace

void tet_coupled_element(const TetFlowSettings& S, const TetElement& E, const TetFaces* FACES,
                         TetFlowSums& W, double* K, double* F, TetDetReport& REP) {
  const int N = E.N;
  clear_flow_integrals(W, N);
  if (S.PENALT > 0.0)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int i = 0; i < N; ++i) std::fill_n(W.PAB[a][b][i], N, 0.0);
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < N; ++i) std::fill_n(W.G[a][i], 4, 0.0);
  W.FACE.listed = false;
  first_pass(S, E, W, REP);
  second_pass(S, E, W, REP);
  if (FACES != nullptr) tet_face_loads(E, *FACES, S.AMI, W.FACE, REP);
  tet_coupled_system(S, E, W, true, K, F);
}

void tet_coupled_system(const TetFlowSettings& S, const TetElement& E, const TetFlowSums& W,
                        bool NEWTON, double* K, double* F) {
  const int N = E.N, NE = E.NE;
  std::fill(K, K + NE * NE, 0.0);
  const bool transient = S.NSTAC == 0;
  const double a = S.ALFA, rdt = transient ? 1.0 / S.DT : 0.0;
  const bool penalty = S.PENALT > 0.0;

  // Column c, row r (from 0) of K, and the first row of each block: velocity
  // component p (from 0) at p N, the pressures at 3 N, kind 5 at tet_theta - 1.
  auto at = [K, NE](int r, int c) -> double& { return K[c * NE + r]; };
  const int P0 = 3 * N, T0 = tet_theta(N, 1) - 1;
  double diagonal[11][11];  // the part that every velocity component shares
  for (int j = 0; j < N; ++j)
    for (int i = 0; i < N; ++i) {
      const double C = W.C[i][j], KMU = W.KMU[i][j], M = W.M[i][j];
      at(T0 + i, T0 + j) = a * (S.CC * C + W.KTH[i][j]) + S.CC * M * rdt;
      // The face loads grow with the velocities of their own component.
      const double face = W.FACE.listed ? W.FACE.DU[i][j] : 0.0;
      diagonal[i][j] = a * (C + KMU - face) + M * rdt;
    }
  // Block (p, q) of the velocities, column by column, its parts added in turn
  // (the Newton part, the shared diagonal part, the penalty part).
  for (int q = 0; q < 3; ++q)
    for (int p = 0; p < 3; ++p)
      for (int j = 0; j < N; ++j) {
        double* const column = &at(p * N, q * N + j);
        if (NEWTON)
          for (int i = 0; i < N; ++i) column[i] = a * W.NAB[p][q][i][j];
        else std::fill_n(column, N, 0.0);
        if (p == q)
          for (int i = 0; i < N; ++i) column[i] += diagonal[i][j];
        if (penalty)
          for (int i = 0; i < N; ++i) column[i] += a * W.PAB[p][q][i][j];
      }
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < N; ++i)
      for (int q = 0; q < 4; ++q) {
        const double g = a * W.G[p][i][q];
        at(p * N + i, P0 + q) = g;
        at(P0 + q, p * N + i) = g;
      }
  // The convection of kind 5 by the velocities.
  if (NEWTON && W.heat)
    for (int q = 0; q < 3; ++q)
      for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) at(T0 + i, q * N + j) = a * W.HT[q][i][j];
  // The Boussinesq body force rho g (1 - BETA (T - TETAO)) falls as the
  // temperature rises: its derivative, unscaled by ALFA as in the planar loops.
  const double buoyancy[3] = {0.0, S.BETA * S.FB2, S.BETA * S.FB3};
  for (int p = 1; p < 3; ++p)
    if (buoyancy[p] != 0.0)
      for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) at(p * N + i, T0 + j) = buoyancy[p] * W.M[i][j];
  if (F == nullptr) return;

  const double* const U = E.U;
  const double* const U0 = E.U0;
  const double* const UP = U + 3 * N;  // the pressures
  std::fill(F, F + NE, 0.0);
  for (int i = 0; i < N; ++i) {
    const double* const C = W.C[i];
    const double* const KMU = W.KMU[i];
    const double* const KTH = W.KTH[i];
    const double* const M = W.M[i];
    for (int p = 0; p < 3; ++p) {
      const double* const u = U + p * N;
      const double* const u0 = U0 + p * N;
      double r = 0.0;
      for (int j = 0; j < N; ++j) {
        r -= (C[j] + KMU[j]) * u[j];
        r -= M[j] * (u[j] - u0[j]) * rdt;
        if (penalty)
          for (int q = 0; q < 3; ++q) r -= W.PAB[p][q][i][j] * U[q * N + j];
      }
      for (int q = 0; q < 4; ++q) r -= W.G[p][i][q] * UP[q];
      if (buoyancy[p] != 0.0)
        for (int j = 0; j < N; ++j) r -= buoyancy[p] * M[j] * U[T0 + j];
      if (W.FACE.listed) r += W.FACE.T[p * N + i];
      if (p == 1) r += W.B2[i];
      if (p == 2) r += W.B3[i];
      F[p * N + i] = r;
    }
    const double* const theta = U + T0;
    const double* const theta0 = U0 + T0;
    double r = 0.0;
    for (int j = 0; j < N; ++j) {
      r -= (S.CC * C[j] + KTH[j]) * theta[j];
      r -= S.CC * M[j] * (theta[j] - theta0[j]) * rdt;
    }
    F[T0 + i] = r;
  }
  for (int q = 0; q < 4; ++q) {
    double r = 0.0;
    for (int j = 0; j < N; ++j)
      for (int p = 0; p < 3; ++p) r -= W.G[p][j][q] * U[p * N + j];
    F[P0 + q] = r;
  }
}

}  // namespace zirf
