/*
 * Forms the matrix and right-hand side of one planar element for one pass. The prescribed values
 * and the integrals are filled first, in either order, and segr2d_system then combines them
 * without changing them. The matrix couples no two kinds of unknown: the effect of the other kinds
 * goes to the right-hand side through their current values.
 */
#include "fluid_planar/segr2d_element.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zirf {

void segr2d_prescribed(Segr2dElement& W, const PrescribedNodes& FIXED) {
  const PlanarElement& E = W.E;
  const int N = E.N;
  std::fill(std::begin(W.UBAR), std::end(W.UBAR), 0.0);
  for (int a = 0; a < N; ++a) {
    W.UBAR[pos_u(a)] = FIXED.value(1, E.nodes[a]);
    W.UBAR[pos_v(N, a)] = FIXED.value(2, E.nodes[a]);
    if (a < 4) W.UBAR[pos_p(N, a)] = FIXED.value(4, E.nodes[a]);
  }
}

namespace {

// Sums absolute values along each row, so that entries of opposite sign cannot cancel in a later
// divisor: 3, -1 and -2 give 6, not 0. AU serves both components because AU and AV are equal until
// penalty terms are added, which is why this runs before the penalty loop.
void lumped_diagonals(Segr2dElement& W, int N) {
  for (int a = 0; a < N; ++a) {
    double du = 0.0, dv = 0.0;
    for (int b = 0; b < N; ++b) {
      const double common = std::abs(W.T.C[a][b]) + std::abs(W.T.AU[a][b]);
      du += common + std::abs(W.X.D.DUU[a][b]);
      dv += common + std::abs(W.X.D.DVV[a][b]);
    }
    W.X.DU[a] = du;
    W.X.DV[a] = dv;
  }
}

// G with the derivatives of the bilinear pressure functions (the 4-node
// evaluation) against the element's weighting functions, and P = G^T D^-1 G.
void pressure_terms(Segr2dElement& W, const Segr2dSettings& S) {
  PlanarElement& E = W.E;
  const int N = E.N;
  const PointSetup& m = S.point;
  Shp2dPoint P4;
  for_each_quad_point(S.NGAUSS - 1, [&](double r, double s, double wrs) {
    // Two evaluations at the same point: P4 gives the derivatives of the bilinear pressure
    // functions, W.PT the weighting functions and the determinant of the real element. On a 9-node
    // element the two differ.
    SHP2D(r, s, 0, E.V, P4, E.X, E.Y, 4, m.mu, m.PENALT, m.INDAX, m.k, m.rho, m.IUPW, E.IEL,
          m.IUNIT);
    eval_point(E, r, s, W.PT, m);
    const double w = wrs * W.PT.DET;
    for (int a = 0; a < N; ++a)
      for (int k = 0; k < 4; ++k) {
        W.X.GX[a][k] -= w * W.PT.H[a] * P4.PX[k];
        W.X.GY[a][k] -= w * W.PT.H[a] * P4.PY[k];
      }
  });
  for (int k = 0; k < 4; ++k)
    for (int l = 0; l < 4; ++l) {
      double sum = 0.0;
      for (int a = 0; a < N; ++a) {
        // A node with a zero diagonal is left out instead of divided by. Otherwise, GX values of 2
        // and -1 over a diagonal of 4 add -0.5 to the sum.
        if (W.X.DU[a] != 0.0) sum += W.X.GX[a][k] * W.X.GX[a][l] / W.X.DU[a];
        if (W.X.DV[a] != 0.0) sum += W.X.GY[a][k] * W.X.GY[a][l] / W.X.DV[a];
      }
      W.X.P[k][l] = sum;
    }
}

void edge_tractions(Segr2dElement& W, const Segr2dSettings& S, const SurfaceIndex& SIDES,
                    const int32_t* NGPSIL) {
  const PlanarElement& E = W.E;
  const PointSetup& m = S.point;
  const int order = S.PENALT <= 1.0 ? S.NGAUSS : S.NGAUSS - 1;
  for (const int32_t k : SIDES.records(E.IEL)) {
    const int32_t* rec = surface_record(NGPSIL, k);
    const int wu = rec[3], wv = rec[4];
    bool on_r;
    double fixed;
    // A record whose nodes do not form a side of this element adds no load.
    if (!find_side(E, rec[1], rec[2], on_r, fixed)) continue;
    const int mode = wu == 3 ? 2 : 1;
    for_each_side_point(order, on_r, fixed, [&](double r, double s, double w) {
      SHP2D(r, s, mode, E.V, W.PT, E.X, E.Y, E.N, m.mu, m.PENALT, m.INDAX, m.k, m.rho, m.IUPW,
            E.IEL, m.IUNIT);
      double R = 1.0;
      AXIFAC(m.INDAX, R, W.PT.H, E.X, E.N);
      for (int a = 0; a < E.N; ++a) {
        W.X.FTU[a] += wu * w * R * W.PT.DL * W.PT.FX * W.PT.H[a];
        W.X.FTV[a] += wv * w * R * W.PT.DL * W.PT.FY * W.PT.H[a];
      }
    });
  }
}

}  // namespace

void segr2d_integrate(Segr2dElement& W, const Segr2dSettings& S, const SurfaceIndex& SIDES,
                      const int32_t* NGPSIL) {
  PlanarElement& E = W.E;
  const int N = E.N;
  const PointSetup& m = S.point;
  clear_momentum(W.T);
  std::memset(&W.X, 0, sizeof W.X);
  // The constant part of buoyancy; segr2d_system takes off the part that depends on the current
  // temperature. With BETA 0.001 and TETAO 20 the factor is 1.02, and a uniform temperature of 20
  // brings it back to 1.
  const double lift = 1.0 + S.BETA * S.TETAO;
  for_each_flow_point(E, S.NGAUSS, W.PT, m, S.IALE, S.INDAMI, W.T, [&](double w, double) {
    add_convective_point(W.X.D, W.PT, N, w, m.rho, S.FB2 * lift, S.FB3 * lift);
  });
  lumped_diagonals(W, N);
  // With NGAUSS 1 the reduced rule has no point, so G and P stay zero.
  if (S.PENALT < 1.0 && S.NGAUSS >= 2) pressure_terms(W, S);
  if (S.PENALT > 0.0)
    for_each_element_point(E, S.NGAUSS - 1, W.PT, m, [&](double w, double R) {
      add_penalty_point(W.T, W.PT, N, w, R, S.PENALT, m.INDAX);
    });
  edge_tractions(W, S, SIDES, NGPSIL);
}

void segr2d_system(const Segr2dElement& W, const Segr2dSettings& S, double* SKE, int ND,
                   double* F) {
  const PlanarElement& E = W.E;
  const PlanarMomentum& T = W.T;
  const Segr2dTerms& X = W.X;
  const int N = E.N;
  // A non-zero NSTAC makes rdt zero, which removes every mass term below at once.
  const double al = S.ALFA, rdt = S.NSTAC == 0 ? 1.0 / S.DT : 0.0;
  std::fill_n(SKE, ND * ND, 0.0);
  std::fill_n(F, ND, 0.0);
  // Column-major storage: with ND = 16, K(2, 3) is word 50 of SKE.
  auto K = [&](int i, int j) -> double& { return SKE[static_cast<int64_t>(j) * ND + i]; };
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      const double mdt = T.M[a][b] * rdt;
      K(pos_u(a), pos_u(b)) =
          al * (T.C[a][b] + T.AU[a][b] + X.D.DUU[a][b] + T.HU[a][b] + T.QUU[a][b]) + mdt;
      K(pos_v(N, a), pos_v(N, b)) =
          al * (T.C[a][b] + T.AV[a][b] + X.D.DVV[a][b] + T.HV[a][b]) + mdt;
    }
  const bool pressure_pass = S.PENALT < 1.0 && S.IPMASK == 0;
  if (pressure_pass)
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 4; ++l) K(pos_p(N, k), pos_p(N, l)) = X.P[k][l];

  const double* V = E.V;
  const double* V0 = E.V0;
  for (int a = 0; a < N; ++a) {
    double bu = X.FTU[a] + X.D.FU[a], bv = X.FTV[a] + X.D.FV[a];
    for (int b = 0; b < N; ++b) {
      const double u = V[pos_u(b)], v = V[pos_v(N, b)], t = V[pos_t(N, b)];
      // A prescribed value has no unknown of its own, so its matrix column times the value moves
      // to the right-hand side.
      bu -= K(pos_u(a), pos_u(b)) * W.UBAR[pos_u(b)];
      bv -= K(pos_v(N, a), pos_v(N, b)) * W.UBAR[pos_v(N, b)];
      bu -= T.M[a][b] * (u - V0[pos_u(b)]) * rdt;
      bv -= T.M[a][b] * (v - V0[pos_v(N, b)]) * rdt;
      bu -= T.PUV[a][b] * v + S.FB2 * S.BETA * T.M[a][b] * t;
      bv -= (T.PVU[a][b] + T.QVU[a][b]) * u + S.FB3 * S.BETA * T.M[a][b] * t;
      bu += al * X.D.DUU[a][b] * u;
      bv += al * X.D.DVV[a][b] * v;
    }
    for (int k = 0; k < 4; ++k) {
      // GX and GY already hold the minus sign of the pressure gradient, hence the plus here. They
      // are zero in the pure penalty form, where PENALT is 1 or more.
      bu += X.GX[a][k] * V[pos_p(N, k)];
      bv += X.GY[a][k] * V[pos_p(N, k)];
    }
    F[pos_u(a)] = bu;
    F[pos_v(N, a)] = bv;
  }
  if (pressure_pass)
    for (int k = 0; k < 4; ++k) {
      double bp = 0.0;
      for (int a = 0; a < N; ++a) {
        // fu and fv are the body force less convection and viscous terms at the current
        // velocities, without pressure. Requiring G^T D^-1 (f + G p) = 0 gives P p = -G^T D^-1 f,
        // hence the minus signs below. Zero diagonals are skipped as in P, so both sides leave out
        // the same nodes.
        double fu = X.D.FU[a], fv = X.D.FV[a];
        for (int b = 0; b < N; ++b) {
          const double ck = T.C[a][b] + T.AU[a][b];
          fu -= ck * V[pos_u(b)];
          fv -= ck * V[pos_v(N, b)];
        }
        if (X.DU[a] != 0.0) bp -= X.GX[a][k] * fu / X.DU[a];
        if (X.DV[a] != 0.0) bp -= X.GY[a][k] * fv / X.DV[a];
      }
      for (int l = 0; l < 4; ++l) bp -= X.P[k][l] * W.UBAR[pos_p(N, l)];
      F[pos_p(N, k)] = bp;
    }
}

}  // namespace zirf
