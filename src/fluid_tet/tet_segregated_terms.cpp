/*
 * Integrates one tetrahedron into TetSegrSums, then combines these sums with the current, previous
 * and prescribed values into the element system of a pass. The integration order is fixed: the
 * diagonals are row sums of what the first rule gathered, and the pressure operator divides by the
 * diagonals. The integrals do not depend on IPMASK; only the system reads it. PENALT selects the
 * pressure coupling below 1 and the penalty blocks above 0, so a value between them uses both.
 */
#include "fluid_tet/tet_segregated_terms.h"

#include <algorithm>
#include <cmath>

#include "elements/tet_rules.h"
#include "fluid_tet/tet_face_loads.h"

namespace zirf {

namespace {

// Clears the parts of W that an element of N functions and P pressure
// positions uses.
void clear_sums(TetSegrSums& W, int N, int P) {
  clear_flow_integrals(W, N);
  for (int i = 0; i < N; ++i) std::fill_n(W.L[i], N, 0.0);
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b)
      for (int i = 0; i < N; ++i) std::fill_n(W.B[a][b][i], N, 0.0);
    for (int i = 0; i < N; ++i) std::fill_n(W.G[a][i], P, 0.0);
    std::fill_n(W.A[a], N, 0.0);
  }
  // Only the flag is reset. T and DU may still hold an earlier element's loads, so they may be
  // read only while listed is true; tet_face_loads clears them itself before it integrates.
  W.FACE.listed = false;
}

void first_rule(const TetSegrSettings& S, const TetElement& E, TetSegrSums& W, TetDetReport& REP) {
  const int N = E.N, P = E.NP4;
  const bool mixed = S.PENALT < 1.0;
  // No nodal temperature enters this factor: GUSM 1000, BETA 0.001 and TETAO 20 give 1000 * 1.02 =
  // 1020.
  const double buoy = S.GUSM * (1.0 + S.BETA * S.TETAO);
  TetPoint Q;
  for (int q = 1; q <= 4; ++q) {
    double r, s, t, w;
    GAUSTET4(r, s, t, w, q);
    // The result needs no test: a refused point returns zero outputs, so wJ is 0 and the point
    // adds nothing.
    tet_volume_point(E, r, s, t, Q, REP);
    const double wJ = w * Q.DET;
    add_flow_integrals(W, Q, N, wJ, S.GUSM, S.AMI, S.AKT, buoy * S.FB2, buoy * S.FB3);
    if (!mixed) continue;
    const double* psi = N == 11 ? Q.H : Q.HP;
    for (int i = 0; i < N; ++i)
      for (int a = 0; a < 3; ++a)
        for (int k = 0; k < P; ++k) W.G[a][i][k] -= wJ * tet_pj(Q.PJ, a + 1, i + 1) * psi[k];
  }
}

// Sums absolute values, so that entries of opposite sign cannot cancel: C = 3 and KMU = -2 add 5,
// not 1. Without the Newton block the three components get the same diagonal. Inertia, penalty and
// face terms do not enter.
void diagonals(const TetSegrSettings& S, int N, TetSegrSums& W) {
  const bool newton = S.FORM == TetSegrForm::SEGREGATED;
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < N; ++i) {
      double sum = 0.0;
      for (int j = 0; j < N; ++j) {
        sum += std::abs(W.C[i][j]) + std::abs(W.KMU[i][j]);
        if (newton) sum += std::abs(W.NAB[a][a][i][j]);
      }
      W.A[a][i] = sum;
    }
}

// Second rule of the kind (4 points for 4 and 10 functions, 5 for 11).
void penalty_rule(const TetSegrSettings& S, const TetElement& E, TetSegrSums& W,
                  TetDetReport& REP) {
  const int N = E.N;
  TetPoint Q;
  for (int q = 1; q <= tet_rule_size(N, 2); ++q) {
    double r, s, t, w;
    tet_rule_point(N, 2, q, r, s, t, w);
    tet_volume_point(E, r, s, t, Q, REP);
    const double pw = S.PENALT * w * Q.DET;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int i = 0; i < N; ++i) {
          const double di = pw * tet_pj(Q.PJ, a + 1, i + 1);
          for (int j = 0; j < N; ++j) W.B[a][b][i][j] += di * tet_pj(Q.PJ, b + 1, j + 1);
        }
  }
}

// L(k, l) = sum over a and r of G_a(k, r) G_a(l, r) / A_a(r): the pressure
// positions stand in the function index of G.
void pressure_operator(int P, TetSegrSums& W) {
  for (int k = 0; k < P; ++k)
    for (int l = 0; l < P; ++l) {
      double sum = 0.0;
      for (int a = 0; a < 3; ++a)
        for (int r = 0; r < P; ++r)
          if (W.A[a][r] != 0.0) sum += W.G[a][k][r] * W.G[a][l][r] / W.A[a][r];
      W.L[k][l] = sum;
    }
}

}  // namespace

TetSegrSettings tet_segregated_settings(const LOOPARGSTET& LA, int METOD, TetSegrForm FORM) {
  // The braces fill the FlowConstants base; the form and METOD come from the caller, not from the
  // list.
  TetSegrSettings S{flow_constants(LA, LA.ALFA)};
  S.FORM = FORM;
  S.GUSM = LA.GUSM;
  S.AMI = LA.AMI;
  S.AKT = LA.AKT;
  S.CC = LA.CC;
  S.METOD = METOD;
  S.IPMASK = LA.IPMASK;
  return S;
}

void tet_segregated_integrals(const TetSegrSettings& S, const TetElement& E, const TetFaces* FACES,
                              TetSegrSums& W, TetDetReport& REP) {
  const int N = E.N, P = E.NP4;
  clear_sums(W, N, P);
  first_rule(S, E, W, REP);
  diagonals(S, N, W);
  if (S.PENALT > 0.0) penalty_rule(S, E, W, REP);
  if (S.PENALT < 1.0 && S.METOD == 4) pressure_operator(P, W);
  // The library has no face routine of the 11-function kind; its faces load nothing.
  if (FACES != nullptr && N != 11) tet_face_loads(E, *FACES, S.AMI, W.FACE, REP);
}

void tet_prescribed_vector(const TetElement& E, const PrescribedNodes& FIXED, int PRESSURE_NODE,
                           double* UBAR) {
  const int N = E.N;
  // Clears the whole room, so the kind-5 positions stay 0; only velocities and pressures are
  // looked up below.
  std::fill_n(UBAR, kTetVectorRoom, 0.0);
  for (int i = 1; i <= N; ++i)
    for (int a = 1; a <= 3; ++a) UBAR[tet_u(N, a, i) - 1] = FIXED.value(a, E.nodes[i - 1]);
  for (int k = 1; k <= E.NP4; ++k)
    UBAR[tet_p(N, k) - 1] = FIXED.value(4, PRESSURE_NODE != 0 ? PRESSURE_NODE : E.nodes[k - 1]);
}

int tet_segregated_system(const TetSegrSettings& S, const TetElement& E, const double* UBAR,
                          const TetSegrSums& W, double* K, double* F) {
  const int N = E.N, P = E.NP4;
  const bool split = S.FORM == TetSegrForm::SPLIT_ROW;
  const bool newton = !split;
  // NE is also the column stride of K, so the caller must address K with the returned value: 10
  // functions give 34 in the segregated form, 4 functions give 20 in the split-row form.
  const int NE = split ? E.NE : 3 * N + P;
  const bool transient = S.NSTAC == 0, penalty = S.PENALT > 0.0, mixed = S.PENALT < 1.0;
  const bool passes = S.METOD == 4;
  const double al = S.ALFA, rdt = transient ? 1.0 / S.DT : 0.0;
  // Blocks not written below rely on this zero, such as the velocity cross blocks of the
  // segregated form.
  std::fill_n(K, NE * NE, 0.0);
  std::fill_n(F, NE, 0.0);
  // One-based row and column on column-major storage: with NE = 16, k(2, 3) is K[33].
  auto k = [&](int r, int c) -> double& { return K[(c - 1) * NE + (r - 1)]; };
  const double* U = E.U;
  const double* U0 = E.U0;

  for (int a = 1; a <= 3; ++a)
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= N; ++j) {
        const int I = i - 1, J = j - 1;
        // ALFA weights the flow terms but not the inertia: ALFA 0.5, C + KMU = 4, M = 2 and DT =
        // 0.1 give 2 + 20 = 22.
        double v = al * (W.C[I][J] + W.KMU[I][J]) + W.M[I][J] * rdt;
        if (newton) v += al * W.NAB[a - 1][a - 1][I][J];
        // The face load stands on the right-hand side, so its derivative enters the matrix with a
        // minus sign.
        if (W.FACE.listed) v -= al * W.FACE.DU[I][J];
        if (penalty) v += al * W.B[a - 1][a - 1][I][J];
        k(tet_u(N, a, i), tet_u(N, a, j)) = v;
        if (split && penalty)
          for (int b = 1; b <= 3; ++b)
            if (b != a) k(tet_u(N, a, i), tet_u(N, b, j)) = al * W.B[a - 1][b - 1][I][J];
      }
  if (split) {
    if (mixed)
      for (int a = 1; a <= 3; ++a)
        for (int i = 1; i <= N; ++i)
          for (int q = 1; q <= P; ++q) {
            const double g = al * W.G[a - 1][i - 1][q - 1];
            k(tet_u(N, a, i), tet_p(N, q)) = g;
            k(tet_p(N, q), tet_u(N, a, i)) = g;
          }
    // The heat block reuses the momentum integrals C and M, scaled by CC; only the conduction KTH
    // is its own.
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= N; ++j)
        k(tet_theta(N, i), tet_theta(N, j)) =
            al * (S.CC * W.C[i - 1][j - 1] + W.KTH[i - 1][j - 1]) + S.CC * W.M[i - 1][j - 1] * rdt;
  }
  const bool pressure_pass = mixed && passes && S.IPMASK == 0;
  if (pressure_pass)
    for (int q = 1; q <= P; ++q)
      for (int l = 1; l <= P; ++l) k(tet_p(N, q), tet_p(N, l)) += W.L[q - 1][l - 1];

  // The rows of all three components are formed in every pass, whatever IPMASK says.
  for (int a = 1; a <= 3; ++a)
    for (int i = 1; i <= N; ++i) {
      const int row = tet_u(N, a, i), I = i - 1;
      double f = 0.0;
      if (penalty)
        for (int b = 1; b <= 3; ++b) {
          // In a pass the component's own block is in the matrix.
          if (passes && b == a) continue;
          for (int j = 1; j <= N; ++j) f -= W.B[a - 1][b - 1][I][j - 1] * U[tet_u(N, b, j) - 1];
        }
      for (int j = 1; j <= N; ++j) {
        const int col = tet_u(N, a, j);
        // Reads the finished matrix entry, penalty and face parts included, so the velocity blocks
        // must be complete before this loop. Only columns of the row's own component are used.
        f -= k(row, col) * UBAR[col - 1];
        if (transient) f -= W.M[I][j - 1] * (U[col - 1] - U0[col - 1]) * rdt;
        // Balances the Newton block on the left: with ALFA 1, NAB 2 and a converged U of 3, both
        // sides gain 6.
        if (newton && passes) f += al * W.NAB[a - 1][a - 1][I][j - 1] * U[col - 1];
        // T, added below, holds the full traction at the current velocities. With ALFA 1 this
        // removes its viscous part, which the matrix carries, and leaves the held-pressure part.
        if (W.FACE.listed && passes) f -= al * W.FACE.DU[I][j - 1] * U[col - 1];
      }
      if (mixed && passes && S.IPMASK >= 1)
        for (int q = 1; q <= P; ++q) f -= W.G[a - 1][I][q - 1] * U[tet_p(N, q) - 1];
      if (W.FACE.listed) f += W.FACE.T[(a - 1) * N + I];
      // The first rule passes body forces for components 2 and 3 only, so component 1 has none.
      if (a == 2) f += W.B2[I];
      if (a == 3) f += W.B3[I];
      F[row - 1] = f;
    }
  if (split)
    for (int i = 1; i <= N; ++i) {
      double f = 0.0;
      for (int j = 1; j <= N; ++j) {
        // Zero-based here, unlike col in the velocity loop above, so U and U0 are indexed without
        // a further - 1.
        const int col = tet_theta(N, j) - 1;
        f -= W.KTH[i - 1][j - 1] * U[col];
        f -= S.CC * W.M[i - 1][j - 1] * (U[col] - U0[col]) * rdt;
      }
      F[tet_theta(N, i) - 1] = f;
    }
  if (pressure_pass) {
    // Holds (C + KMU) U per component and function, formed once because every pressure equation
    // below sums over it. Newton, inertia and penalty terms stay out.
    double h[3][11];
    for (int a = 1; a <= 3; ++a)
      for (int r = 1; r <= N; ++r) {
        double sum = 0.0;
        for (int j = 1; j <= N; ++j)
          sum += (W.C[r - 1][j - 1] + W.KMU[r - 1][j - 1]) * U[tet_u(N, a, j) - 1];
        h[a - 1][r - 1] = sum;
      }
    for (int q = 1; q <= P; ++q) {
      double f = 0.0;
      // A term with G = 2, h = 6 and A = 4 adds 3; a zero diagonal is skipped to avoid the
      // division.
      for (int a = 0; a < 3; ++a)
        for (int r = 0; r < N; ++r)
          if (W.A[a][r] != 0.0) f += W.G[a][r][q - 1] * h[a][r] / W.A[a][r];
      for (int l = 1; l <= P; ++l) f -= W.L[q - 1][l - 1] * UBAR[tet_p(N, l) - 1];
      F[tet_p(N, q) - 1] = f;
    }
  }
  return NE;
}

}  // namespace zirf
