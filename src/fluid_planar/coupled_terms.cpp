/*
 * Integrates the coupled flow and heat element and turns the sums into its matrix and residual.
 * The point functions add one weighted point at a time to T and D, which must be zero before the
 * element's first point. The system is formed from finished sums, so coupled_matrix and
 * coupled_residual come after add_reduced_passes. Both read the same T and D, but the residual
 * multiplies blocks by current values while the matrix also takes derivative blocks. The remaining
 * functions serve the element's sides: wall shear, heat flux and the lookup of a side.
 */
#include "fluid_planar/coupled_terms.h"

#include <algorithm>
#include <cstring>

#include "common/time_functions.h"
#include "elements/wall_shear.h"

namespace zirf {

void add_body_force_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double RHO,
                          double gravity_x, double gravity_y) {
  for (int a = 0; a < N; ++a) {
    D.FU[a] += RHO * W * PT.H[a] * gravity_x;
    D.FV[a] += RHO * W * PT.H[a] * gravity_y;
  }
}

void add_convective_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double RHO,
                          double gravity_x, double gravity_y) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      const double mass = RHO * W * PT.H[a] * PT.H[b];
      // Derivative of the convection term with respect to the convecting velocity, the velocity
      // gradient held fixed. These blocks go into the matrix alone; a loop that wants no Newton
      // blocks calls add_body_force_point instead and still gets its loads.
      D.DUU[a][b] += mass * PT.DVXDX;
      D.DUV[a][b] += mass * PT.DVXDY;
      D.DVU[a][b] += mass * PT.DVYDX;
      D.DVV[a][b] += mass * PT.DVYDY;
    }
  add_body_force_point(D, PT, N, W, RHO, gravity_x, gravity_y);
}

void add_heat_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double R,
                    const PointSetup& m, double SPECH, int INDAX) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      const double mass = m.rho * W * PT.H[a] * PT.H[b];
      D.KT[a][b] += m.k * W * (PT.PX[a] * PT.PX[b] + PT.PY[a] * PT.PY[b]);
      // SPECH is already inside DTU and DTV, so the matrix and residual must not multiply them by
      // it again, as they do with T.C and T.M.
      D.DTU[a][b] += SPECH * mass * PT.TX;
      D.DTV[a][b] += SPECH * mass * PT.TY;
      // The area terms carry no radius, so the radial part of axisymmetric conduction remains as
      // this 1/R term. It makes KT nonsymmetric and needs R different from zero at the point.
      if (INDAX == 1) D.KT[a][b] -= m.k * W * PT.H[a] * PT.PX[b] / R;
    }
}

void add_coupled_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double R,
                       const PointSetup& m, double SPECH, double gravity_x, double gravity_y,
                       int INDAX) {
  add_convective_point(D, PT, N, W, m.rho, gravity_x, gravity_y);
  add_heat_point(D, PT, N, W, R, m, SPECH, INDAX);
}

void add_penalty_cross_terms(CoupledTerms& D, const PlanarMomentum& T, int N) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      D.DUV[a][b] += T.PUV[a][b];
      D.DVU[a][b] += T.PVU[a][b];
    }
}

void add_reduced_passes(PlanarMomentum& T, CoupledTerms& D, const PlanarElement& E, int NGAUSS,
                        Shp2dPoint& PT, const PointSetup& S) {
  const int N = E.N, reduced = NGAUSS - 1;
  // The two tests are not exclusive: PENALT 0 runs the pressure pass alone, 0.5 runs both passes,
  // and 1 or more runs the penalty pass alone.
  if (S.PENALT < 1.0) {
    for_each_element_point(E, reduced, PT, S, [&](double W, double R) {
      add_pressure_point(T, PT, N, W);
      if (S.INDAX == 1) add_hoop_point(T, PT, N, W, R);
    });
  }
  // The hoop term of continuity enters the pressure rows only, which the
  // penalty form does not have: its pass adds none.
  if (S.PENALT > 0.0) {
    for_each_element_point(E, reduced, PT, S, [&](double W, double R) {
      add_penalty_point(T, PT, N, W, R, S.PENALT, S.INDAX);
    });
    // Runs once, after the last penalty point: PUV and PVU are running sums, and copying them
    // inside the loop would count the earlier points again.
    add_penalty_cross_terms(D, T, N);
  }
}

void coupled_matrix(double* SKE, int ND, const PlanarElement& E, const PlanarMomentum& T,
                    const CoupledTerms& D, const CoupledFactors& f) {
  const int N = E.N;
  const double ALFA = f.ALFA, SPECH = f.SPECH;
  std::memset(SKE, 0, sizeof(double) * ND * ND);
  // Column by column storage: row i of column j lies at j * ND + i.
  auto K = [&](int i, int j) -> double& { return SKE[static_cast<int64_t>(j) * ND + i]; };
  // DT is divided by only in a transient run, so a steady one may leave it zero.
  const double rdt = f.NSTAC == 0 ? 1.0 / f.DT : 0.0;
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < N; ++b) {
      const double mdt = f.NSTAC == 0 ? T.M[a][b] * rdt : 0.0;
      K(pos_u(a), pos_u(b)) =
          ALFA * (T.AU[a][b] + T.C[a][b] + D.DUU[a][b] + T.HU[a][b] + T.QUU[a][b]) + mdt;
      // The penalty's PUV is already in DUV through add_penalty_cross_terms; adding T.PUV here
      // would count it twice.
      K(pos_u(a), pos_v(N, b)) = ALFA * D.DUV[a][b];
      K(pos_v(N, a), pos_u(b)) = ALFA * (D.DVU[a][b] + T.QVU[a][b]);
      K(pos_v(N, a), pos_v(N, b)) =
          ALFA * (T.AV[a][b] + T.C[a][b] + D.DVV[a][b] + T.HV[a][b]) + mdt;
      K(pos_t(N, a), pos_u(b)) = ALFA * D.DTU[a][b];
      K(pos_t(N, a), pos_v(N, b)) = ALFA * D.DTV[a][b];
      K(pos_t(N, a), pos_t(N, b)) = ALFA * (D.KT[a][b] + SPECH * T.C[a][b]) + SPECH * mdt;
      K(pos_u(a), pos_t(N, b)) = f.BETA * f.FB2 * T.M[a][b];
      K(pos_v(N, a), pos_t(N, b)) = f.BETA * f.FB3 * T.M[a][b];
    }
    for (int c = 0; c < 4; ++c) {
      K(pos_u(a), pos_p(N, c)) = ALFA * T.GU[a][c];
      K(pos_v(N, a), pos_p(N, c)) = ALFA * T.GV[a][c];
      // The hoop term GR enters the continuity row but not the pressure gradient above, so these
      // two blocks are transposes of each other only where GR is zero.
      K(pos_p(N, c), pos_u(a)) = ALFA * (T.GU[a][c] + T.GR[a][c]);
      K(pos_p(N, c), pos_v(N, a)) = ALFA * T.GV[a][c];
    }
  }
}

void coupled_residual(double* F, const PlanarElement& E, const PlanarMomentum& T,
                      const CoupledTerms& D, const CoupledFactors& f) {
  const int N = E.N;
  const double* V = E.V;
  const double* V0 = E.V0;
  const double* VM = E.VM;
  const bool transient = f.NSTAC == 0;
  for (int a = 0; a < N; ++a) {
    double fu = D.FU[a], fv = D.FV[a], ft = D.FT[a];
    for (int b = 0; b < N; ++b) {
      const double u = V[pos_u(b)], v = V[pos_v(N, b)], t = V[pos_t(N, b)];
      // PUV comes from T because D.DUV also holds the convective derivative, which is no part of
      // the residual. The buoyancy completes the load in FU: with BETA 0.01, TETAO 20 and t 30 the
      // load brings 1.2 FB2 and this term takes off 0.3 FB2, leaving 0.9 FB2.
      fu -= (T.AU[a][b] + T.C[a][b] + T.HU[a][b] + T.QUU[a][b]) * u + T.PUV[a][b] * v +
            f.BETA * f.FB2 * T.M[a][b] * t;
      fv -= (T.AV[a][b] + T.C[a][b] + T.HV[a][b]) * v + (T.PVU[a][b] + T.QVU[a][b]) * u +
            f.BETA * f.FB3 * T.M[a][b] * t;
      // The mesh carries the temperature as it carries the momentum: the
      // fluid convects it by its velocity relative to the mesh.
      ft -= D.DTU[a][b] * (u - VM[b]) + D.DTV[a][b] * (v - VM[N + b]) + D.KT[a][b] * t;
      if (transient) {
        fu -= T.M[a][b] * (u - V0[pos_u(b)]) / f.DT;
        fv -= T.M[a][b] * (v - V0[pos_v(N, b)]) / f.DT;
        ft -= f.SPECH * T.M[a][b] * (t - V0[pos_t(N, b)]) / f.DT;
      }
    }
    for (int c = 0; c < 4; ++c) {
      fu -= T.GU[a][c] * V[pos_p(N, c)];
      fv -= T.GV[a][c] * V[pos_p(N, c)];
    }
    // Entries are overwritten, not added to, so F needs no clearing beforehand.
    F[pos_u(a)] = fu;
    F[pos_v(N, a)] = fv;
    F[pos_t(N, a)] = ft;
  }
  for (int c = 0; c < 4; ++c) {
    double fp = 0.0;
    for (int b = 0; b < N; ++b)
      fp -= (T.GU[b][c] + T.GR[b][c]) * V[pos_u(b)] + T.GV[b][c] * V[pos_v(N, b)];
    F[pos_p(N, c)] = fp;
  }
}

void planar_wall_shear(const LOOPARGS2D& L, const PlanarElement& E, Shp2dPoint& PT,
                       const PointSetup& S, const int32_t* INDEL, int IEL) {
  int KFIX = 1;
  WALLSHR2D(L.NEL, L.ID, KFIX, E.V, PT, E.X, E.Y, GAUSTAB2D.XR, GAUSTAB2D.XS, L.VNOD3, INDEL, E.N,
            S.mu, L.PENALT, L.INDAX, S.k, S.rho, S.IUPW, IEL, L.IIZLAZ, L.NGAUSS);
}

double side_heat_flux(const LOOPARGS2D& L, int IFN) {
  // The check must precede the lookup below, where function 0 would index ITFMAX at -1.
  if (IFN < 1 || IFN > L.NTABFT) return 0.0;
  double q = 0.0;
  double t = L.TIME;
  TIMFUN(L.TABF, q, t, L.ITFMAX[IFN - 1], IFN, L.NTABFT, L.IIZLAZ);
  return q;
}

// Only the four corners are compared, so a midside node finds no side, and neither do the two ends
// of a diagonal. On false, on_r and fixed keep what the caller put there.
bool find_side(const PlanarElement& E, int n1, int n2, bool& on_r, double& fixed) {
  int i = -1, j = -1;
  for (int c = 0; c < 4; ++c) {
    if (E.nodes[c] == n1) i = c;
    if (E.nodes[c] == n2) j = c;
  }
  if (i < 0 || j < 0) return false;
  // Sorting the corners makes the node order irrelevant: nodes at corners 3 and 0 give lo 0 and hi
  // 3, the side r = +1.
  const int lo = i < j ? i : j, hi = i < j ? j : i;
  if (lo == 0 && hi == 3) {
    on_r = true;
    fixed = +1.0;
    return true;
  }
  if (lo == 1 && hi == 2) {
    on_r = true;
    fixed = -1.0;
    return true;
  }
  if (lo == 0 && hi == 1) {
    on_r = false;
    fixed = +1.0;
    return true;
  }
  if (lo == 2 && hi == 3) {
    on_r = false;
    fixed = -1.0;
    return true;
  }
  return false;
}

}  // namespace zirf
