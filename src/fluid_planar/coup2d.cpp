#include "fluid_planar/coup2d.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/array_utils.h"
#include "common/records.h"
#include "common/time_functions.h"
#include "elements/element_rhs.h"
#include "elements/wall_shear.h"
#include "fluid_planar/planar_element.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"

namespace zirf {

namespace {

constexpr int kNgpsilWords = 8;

// The terms only the coupled loop needs: convective linearisation, heat and
// the load vectors.
struct CoupledTerms {
  double DUU[kQuadMaxNodes][kQuadMaxNodes];
  double DUV[kQuadMaxNodes][kQuadMaxNodes];
  double DVU[kQuadMaxNodes][kQuadMaxNodes];
  double DVV[kQuadMaxNodes][kQuadMaxNodes];
  double KT[kQuadMaxNodes][kQuadMaxNodes];   // conduction
  double DTU[kQuadMaxNodes][kQuadMaxNodes];  // heat convection by u
  double DTV[kQuadMaxNodes][kQuadMaxNodes];  // heat convection by v
  double FU[kQuadMaxNodes], FV[kQuadMaxNodes], FT[kQuadMaxNodes];
};

// The element's work areas, refilled for every element.
struct Coup2dWork {
  PlanarElement E;
  PlanarMomentum T;
  CoupledTerms D;
  Shp2dPoint PT;
  double F[kPlanarMaxDofs];
  double PACKED[kPlanarMaxDofs * (kPlanarMaxDofs + 1) / 2];
};

void add_coupled_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double R,
                       const PointSetup& m, double SPECH, double gravity_x, double gravity_y, int INDAX) {
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < N; ++b) {
      const double mass = m.rho * W * PT.H[a] * PT.H[b];
      D.DUU[a][b] += mass * PT.DVXDX;
      D.DUV[a][b] += mass * PT.DVXDY;
      D.DVU[a][b] += mass * PT.DVYDX;
      D.DVV[a][b] += mass * PT.DVYDY;
      D.KT[a][b] += m.k * W * (PT.PX[a] * PT.PX[b] + PT.PY[a] * PT.PY[b]);
      D.DTU[a][b] += SPECH * mass * PT.TX;
      D.DTV[a][b] += SPECH * mass * PT.TY;
      if (INDAX == 1) D.KT[a][b] -= m.k * W * PT.H[a] * PT.PX[b] / R;
    }
    D.FU[a] += m.rho * W * PT.H[a] * gravity_x;
    D.FV[a] += m.rho * W * PT.H[a] * gravity_y;
  }
}

// Local corner indices (0-based) of an element side given by two node
// numbers, with the fixed coordinate: side 1-4 is r = +1, 2-3 r = -1, 1-2
// s = +1, 3-4 s = -1. False when the nodes are not the ends of one side.
bool find_side(const PlanarElement& E, int n1, int n2, bool& on_r, double& fixed) {
  int i = -1, j = -1;
  for (int c = 0; c < 4; ++c) {
    if (E.nodes[c] == n1) i = c;
    if (E.nodes[c] == n2) j = c;
  }
  if (i < 0 || j < 0) return false;
  const int lo = i < j ? i : j, hi = i < j ? j : i;
  if (lo == 0 && hi == 3) { on_r = true; fixed = +1.0; return true; }
  if (lo == 1 && hi == 2) { on_r = true; fixed = -1.0; return true; }
  if (lo == 0 && hi == 1) { on_r = false; fixed = +1.0; return true; }
  if (lo == 2 && hi == 3) { on_r = false; fixed = -1.0; return true; }
  return false;
}

// The boundary-edge entries of each element, in list order: FIRST(e) is the
// first entry of element e (0: none), NEXT(k) the entry after k. Built once
// per call, so that each element finds its entries without a scan of the
// whole list.
struct EdgeIndex {
  std::vector<int> FIRST, NEXT;
  EdgeIndex(const int32_t* NGPSIL, int MAXSIL, int NET)
      : FIRST(std::max(NET, 0) + 1, 0), NEXT(std::max(MAXSIL, 0) + 1, 0) {
    for (int k = MAXSIL; k >= 1; --k) {
      const int e = NGPSIL[static_cast<int64_t>(k - 1) * kNgpsilWords];
      if (e < 1 || e > NET) continue;  // names no element of the group
      NEXT[k] = FIRST[e];
      FIRST[e] = k;
    }
  }
};

// Prescribed heat flux of the boundary sides of the element, each by its time
// function at TIME, into the temperature load.
void add_edge_flux(Coup2dWork& w, const LOOPARGS2D& L, const PointSetup& S,
                   const EdgeIndex& edges) {
  const PlanarElement& E = w.E;
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for (int k = edges.FIRST[E.IEL]; k != 0; k = edges.NEXT[k]) {
    const int32_t* entry = L.NGPSIL + static_cast<int64_t>(k - 1) * kNgpsilWords;
    // Function 0 marks a side without flux; a number outside the table has
    // no function to evaluate.
    const int ifn = entry[3];
    if (ifn < 1 || ifn > L.NTABFT) continue;
    bool on_r;
    double fixed;
    if (!find_side(E, entry[1], entry[2], on_r, fixed)) continue;
    double q = 0.0;
    double t = L.TIME;
    TIMFUN(L.TABF, q, t, L.ITFMAX[ifn - 1], ifn, L.NTABFT, L.IIZLAZ);
    for (int i = 1; i <= order; ++i) {
      const double x = GAUSTAB2D.XR[gt2d(order, i)];
      const double W = GAUSTAB2D.WGT[gt2d(order, i)];
      const double r = on_r ? fixed : x, s = on_r ? x : fixed;
      SHP2D(r, s, 2, E.V, w.PT, E.X, E.Y, E.N, S.mu, S.PENALT, S.INDAX, S.k, S.rho, S.IUPW, E.IEL,
            S.IUNIT);
      double R = 1.0;
      AXIFAC(L.INDAX, R, w.PT.H, E.X, E.N);
      for (int a = 0; a < E.N; ++a) w.D.FT[a] += q * w.PT.DL * R * W * w.PT.H[a];
    }
  }
}

// The element matrix K (leading dimension ND) of the Newton step.
void build_matrix(double* SKE, int ND, const Coup2dWork& w, double SPECH, const LOOPARGS2D& L,
                  double ALFA) {
  const int N = w.E.N;
  const PlanarMomentum& T = w.T;
  const CoupledTerms& D = w.D;
  std::memset(SKE, 0, sizeof(double) * ND * ND);
  auto K = [&](int i, int j) -> double& { return SKE[static_cast<int64_t>(j) * ND + i]; };
  const double rdt = L.NSTAC == 0 ? 1.0 / L.DT : 0.0;
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < N; ++b) {
      const double mdt = L.NSTAC == 0 ? T.M[a][b] * rdt : 0.0;
      K(pos_u(a), pos_u(b)) =
          ALFA * (T.AU[a][b] + T.C[a][b] + D.DUU[a][b] + T.HU[a][b] + T.QUU[a][b]) + mdt;
      K(pos_u(a), pos_v(N, b)) = ALFA * D.DUV[a][b];
      K(pos_v(N, a), pos_u(b)) = ALFA * (D.DVU[a][b] + T.QVU[a][b]);
      K(pos_v(N, a), pos_v(N, b)) = ALFA * (T.AV[a][b] + T.C[a][b] + D.DVV[a][b] + T.HV[a][b]) + mdt;
      K(pos_t(N, a), pos_u(b)) = ALFA * D.DTU[a][b];
      K(pos_t(N, a), pos_v(N, b)) = ALFA * D.DTV[a][b];
      K(pos_t(N, a), pos_t(N, b)) = ALFA * (D.KT[a][b] + SPECH * T.C[a][b]) + SPECH * mdt;
      K(pos_u(a), pos_t(N, b)) = L.BETA * L.FB2 * T.M[a][b];
      K(pos_v(N, a), pos_t(N, b)) = L.BETA * L.FB3 * T.M[a][b];
    }
    for (int c = 0; c < 4; ++c) {
      K(pos_u(a), pos_p(N, c)) = ALFA * T.GU[a][c];
      K(pos_v(N, a), pos_p(N, c)) = ALFA * T.GV[a][c];
      K(pos_p(N, c), pos_u(a)) = ALFA * (T.GU[a][c] + T.GR[a][c]);
      K(pos_p(N, c), pos_v(N, a)) = ALFA * T.GV[a][c];
    }
  }
}

// The element residual at the current values.
void build_residual(double* F, const Coup2dWork& w, double SPECH, const LOOPARGS2D& L) {
  const int N = w.E.N;
  const double* V = w.E.V;
  const double* V0 = w.E.V0;
  const PlanarMomentum& T = w.T;
  const CoupledTerms& D = w.D;
  const bool transient = L.NSTAC == 0;
  for (int a = 0; a < N; ++a) {
    double fu = D.FU[a], fv = D.FV[a], ft = D.FT[a];
    for (int b = 0; b < N; ++b) {
      const double u = V[pos_u(b)], v = V[pos_v(N, b)], t = V[pos_t(N, b)];
      fu -= (T.AU[a][b] + T.C[a][b] + T.HU[a][b] + T.QUU[a][b]) * u + T.PUV[a][b] * v +
            L.BETA * L.FB2 * T.M[a][b] * t;
      fv -= (T.AV[a][b] + T.C[a][b] + T.HV[a][b]) * v + (T.PVU[a][b] + T.QVU[a][b]) * u +
            L.BETA * L.FB3 * T.M[a][b] * t;
      ft -= D.DTU[a][b] * u + D.DTV[a][b] * v + D.KT[a][b] * t;
      if (transient) {
        fu -= T.M[a][b] * (u - V0[pos_u(b)]) / L.DT;
        fv -= T.M[a][b] * (v - V0[pos_v(N, b)]) / L.DT;
        ft -= SPECH * T.M[a][b] * (t - V0[pos_t(N, b)]) / L.DT;
      }
    }
    for (int c = 0; c < 4; ++c) {
      fu -= T.GU[a][c] * V[pos_p(N, c)];
      fv -= T.GV[a][c] * V[pos_p(N, c)];
    }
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

void integrate_element(Coup2dWork& w, const LOOPARGS2D& L, const PointSetup& S, int IALE) {
  PlanarElement& E = w.E;
  const int N = E.N;
  const double gx = L.FB2 * (1.0 + L.BETA * L.TETAO);
  const double gy = L.FB3 * (1.0 + L.BETA * L.TETAO);
  for_each_flow_point(E, L.NGAUSS, w.PT, S, IALE, L.INDAMI, w.T, [&](double W, double R) {
    add_coupled_point(w.D, w.PT, N, W, R, S, L.CC, gx, gy, L.INDAX);
  });
  const int reduced = L.NGAUSS - 1;
  if (L.PENALT < 1.0) {
    for_each_element_point(E, reduced, w.PT, S, [&](double W, double R) {
      add_pressure_point(w.T, w.PT, N, W);
      if (L.INDAX == 1) add_hoop_point(w.T, w.PT, N, W, R);
    });
  }
  if (L.PENALT > 0.0) {
    for_each_element_point(E, reduced, w.PT, S, [&](double W, double R) {
      add_penalty_point(w.T, w.PT, N, W, R, L.PENALT, L.INDAX);
      // With both forms the mixed pass has already counted the hoop term.
      if (L.INDAX == 1 && L.PENALT >= 1.0) add_hoop_point(w.T, w.PT, N, W, R);
    });
    for (int a = 0; a < N; ++a)
      for (int b = 0; b < N; ++b) {
        w.D.DUV[a][b] += w.T.PUV[a][b];
        w.D.DVU[a][b] += w.T.PVU[a][b];
      }
  }
}

}  // namespace

void COUP2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA, const int32_t* INDEL,
            int IKEEPK, int ISYMSK) {
  Coup2dWork w;
  const int N = L.NDIM;
  const int ND = 3 * N + 4;
  const int IUPW = L.IASSEM;
  const EdgeIndex edges(L.NGPSIL, L.MAXSIL, L.NET);
  for (int iel = 1; iel <= L.NET; ++iel) {
    PlanarElement& E = w.E;
    gather_planar(E, L.NEL, iel, N, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    const int mat = E.material;
    L.GUSM = FLUMTAB.DENS[mat];
    L.AMI = FLUMTAB.AMI[mat];
    L.AKT = FLUMTAB.CONDUC[mat];
    L.CC = FLUMTAB.SPECH[mat];
    const PointSetup S{L.AMI, L.GUSM, L.AKT, L.PENALT, L.INDAX, IUPW, L.IIZLAZ};
    first_step_start(E, L.KKORAK, L.ITER);

    clear_momentum(w.T);
    std::memset(&w.D, 0, sizeof w.D);
    integrate_element(w, L, S, IALE);
    add_edge_flux(w, L, S, edges);

    build_matrix(L.SKE, ND, w, L.CC, L, ALFA);
    build_residual(w.F, w, L.CC, L);

    int KFIX = 1;
    WALLSHR2D(L.NEL, L.ID, KFIX, E.V, w.PT, E.X, E.Y, GAUSTAB2D.XR, GAUSTAB2D.XS, L.VNOD3, INDEL,
              N, S.mu, L.PENALT, L.INDAX, S.k, S.rho, IUPW, iel, L.IIZLAZ, L.NGAUSS);

    if (IKEEPK == 1 && L.ITER > 0) {
      ADDRHS(L.RHSX, w.F, E.LM, ND);
    } else if (ISYMSK == 1) {
      for (int j = 0; j < ND; ++j)
        for (int i = 0; i < j; ++i) {
          double& up = L.SKE[static_cast<int64_t>(j) * ND + i];
          up = (up + L.SKE[static_cast<int64_t>(i) * ND + j]) / 2.0;
        }
      PACKUT(L.SKE, w.PACKED, ND);
      ADDSKY(L.SKYA, L.MAXA, L.RHSX, w.PACKED, w.F, E.LM, ND, 1);
    } else {
      ADDSTF(L.SKYA, L.RHSX, L.SKYL, L.SKE, w.F, L.MAXA, E.LM, ND, 1);
    }
  }
}

}  // namespace zirf
