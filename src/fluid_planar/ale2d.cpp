#include "fluid_planar/ale2d.h"

#include <cstring>

#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "elements/surface_index.h"
#include "elements/wall_face_counts.h"
#include "elements/wall_shear.h"
#include "fluid_planar/ale_point.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

namespace zirf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct AleWork {
  PlanarElement E;
  PlanarMomentum T;
  CoupledTerms D;
  Shp2dPoint PT;
  double F[kPlanarMaxDofs];
  double A[kPlanarMaxDofs];
  double VPREV[2 * kQuadMaxNodes];
  double MESHC[kQuadMaxNodes][kQuadMaxNodes];
  double PACKED[assembly_work_size(kPlanarMaxDofs)];
};

// The part of the mesh-motion vector that convects the current velocity by
// the mesh, -rho H_a ((w - w_prev) . grad H_b) per component: the same block
// in the u and v rows of the matrix.
void add_mesh_convection(double (&C)[kQuadMaxNodes][kQuadMaxNodes], const Shp2dPoint& PT,
                         const PlanarElement& E, const double* VMESH0, double RHO, double W) {
  const int N = E.N;
  double wx = 0.0, wy = 0.0;
  for (int i = 0; i < N; ++i) {
    wx += PT.H[i] * (E.VM[i] - XYZ(VMESH0, 1, E.nodes[i]));
    wy += PT.H[i] * (E.VM[N + i] - XYZ(VMESH0, 2, E.nodes[i]));
  }
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) C[a][b] -= RHO * W * PT.H[a] * (wx * PT.PX[b] + wy * PT.PY[b]);
}

// Volume terms of the element on its geometry and values E: full rule with
// the mesh-motion point terms when CORR, then the reduced rule. With
// RELATIVE the convecting velocity is relative to E.VM.
void integrate(AleWork& w, PlanarElement& E, PlanarMomentum& T, CoupledTerms& D,
               const LOOPARGS2D& L, const PointSetup& S, const AleArrays& M, bool corr,
               bool relative) {
  const int N = E.N;
  const double gx = L.FB2 * L.BETA * L.TETAO, gy = L.FB3 * L.BETA * L.TETAO;
  clear_momentum(T);
  std::memset(&D, 0, sizeof D);
  for_each_flow_point(E, L.NGAUSS, w.PT, S, relative ? 1 : 0, L.INDAMI, T, [&](double W, double R) {
    if (corr) {
      ALEPT2D(w.A, w.PT.PX, w.PT.PY, L.NEL, N, L.GNODE, M.VMESH, M.VMESH0, E.V, w.PT.H,
              N == 4 ? 1 : 4, 2, S.rho, W, w.PT.HP, E.IEL, L.DT);
      add_mesh_convection(w.MESHC, w.PT, E, M.VMESH0, S.rho, W);
    }
    add_coupled_point(D, w.PT, N, W, R, S, L.CC, gx, gy, L.INDAX);
  });
  // Convection is linearised by the current velocity alone: no Newton blocks.
  std::memset(D.DUU, 0, sizeof D.DUU);
  std::memset(D.DUV, 0, sizeof D.DUV);
  std::memset(D.DVU, 0, sizeof D.DVU);
  std::memset(D.DVV, 0, sizeof D.DVV);
  // The pressure and penalty passes of the coupled loop: the penalty's cross
  // terms are no linearisation but its derivative, which the matrix needs
  // (without them the iterations diverge), and the pressure takes the
  // reduced rule (on the full one 4-node elements did not converge).
  add_reduced_passes(T, D, E, L.NGAUSS, w.PT, S);
}

// Viscous tractions of the element's surface records (scaled by the record's
// indicator words), and the trace line of every side point.
void surface_loads(AleWork& w, const LOOPARGS2D& L, const PointSetup& S,
                   const SurfaceIndex& sides) {
  PlanarElement& E = w.E;
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for_each_record_point(E, L.NGPSIL, sides, order,
                        [&](const int32_t* rec, bool found, double r, double s, double wt) {
                          if (found) {
                            SHP2D(r, s, rec[3] == 3 ? 2 : 1, E.V, w.PT, E.X, E.Y, E.N, S.mu,
                                  S.PENALT, S.INDAX, S.k, S.rho, S.IUPW, E.IEL, S.IUNIT);
                            const double we = wt * w.PT.DL;
                            if (rec[3] != 3)
                              for (int a = 0; a < E.N; ++a) {
                                w.D.FU[a] += w.PT.H[a] * rec[3] * we * w.PT.FX;
                                w.D.FV[a] += w.PT.H[a] * rec[4] * we * w.PT.FY;
                              }
                          }
                          fline(L.IIZLAZ, {"NBREL= ", E.IEL, "TAU= ", 0.0});
                        });
}

// Gathers element IEL with the velocities at the start of the step before,
// which the second form's start-of-step operator takes as its previous values.
void gather(AleWork& w, const LOOPARGS2D& L, const AleArrays& M, int iel) {
  PlanarElement& E = w.E;
  gather_planar(E, L.NEL, iel, L.NDIM, L.ID, M.CCORD, L.GNODE, M.VMESH, 1);
  first_step_start(E, L.KKORAK, L.ITER);
  for (int a = 0; a < E.N; ++a) {
    w.VPREV[a] = XYZ(M.VPREV, 1, E.nodes[a]);
    w.VPREV[E.N + a] = XYZ(M.VPREV, 2, E.nodes[a]);
  }
}

// SIGN times the mesh-convection block into the u and v rows of SKE.
void add_mesh_block(double* SKE, int ND, int N, const double (&C)[kQuadMaxNodes][kQuadMaxNodes],
                    double SIGN) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      SKE[static_cast<int64_t>(pos_u(b)) * ND + pos_u(a)] += SIGN * C[a][b];
      SKE[static_cast<int64_t>(pos_v(N, b)) * ND + pos_v(N, a)] += SIGN * C[a][b];
    }
}

// Row I of the element matrix times the element values.
double row_times(const double* SKE, int ND, int I, const double* V) {
  double s = 0.0;
  for (int m = 0; m < ND; ++m) s += SKE[static_cast<int64_t>(m) * ND + I] * V[m];
  return s;
}

// The side results of one element after its matrix and residual are made.
void nodal_sums(AleWork& w, const LOOPARGS2D& L) {
  const PlanarElement& E = w.E;
  const int N = E.N, ND = 3 * N + 4;
  const double f = L.INDAX == 1 ? kTwoPi : 1.0;
  for (int a = 0; a < N; ++a) {
    const int n = E.nodes[a];
    double fu = row_times(L.SKE, ND, pos_u(a), E.V);
    double fv = row_times(L.SKE, ND, pos_v(N, a), E.V);
    if (L.NSTAC == 0)
      for (int b = 0; b < N; ++b) {
        fu -= w.T.M[a][b] * E.V0[pos_u(b)] / L.DT;
        fv -= w.T.M[a][b] * E.V0[pos_v(N, b)] / L.DT;
      }
    L.NDVEC[2 * (n - 1)] -= fu / f;
    L.NDVEC[2 * (n - 1) + 1] -= fv / f;
  }
}

// One call's moving-mesh planar elements: the element on the current mesh,
// with the second form also on the start-of-step configuration; the mesh
// block goes into the assembled matrix only, and the side results follow
// each element.
class AleKernel {
 public:
  AleKernel(const LOOPARGS2D& L, const AleArrays& M, bool second_form)
      : L_(L),
        M_(M),
        second_form_(second_form),
        N_(L.NDIM),
        ND_(3 * N_ + 4),
        S_{L.AMI, L.GUSM, L.AKT, L.PENALT, L.INDAX, kPlanarUpwind, L.IIZLAZ},
        sides_(L.NGPSIL, L.MAXSIL, L.NET),
        f_{{.PENALT = L.PENALT,
            .BETA = L.BETA,
            .TETAO = L.TETAO,
            .FB2 = L.FB2,
            .FB3 = L.FB3,
            .DT = L.DT,
            .ALFA = 1.0,
            .NSTAC = L.NSTAC},
           L.CC},
        packed(w_.PACKED) {}

  int pieces(int iel) {
    gather(w_, L_, M_, iel);
    return 1;
  }

  ElementSystem form(int, int) {
    const int N = N_, ND = ND_;
    const LOOPARGS2D& L = L_;
    const AleArrays& M = M_;
    AleWork& w = w_;
    PlanarElement& E = w.E;
    std::memset(w.A, 0, sizeof w.A);
    std::memset(w.MESHC, 0, sizeof w.MESHC);
    integrate(w, E, w.T, w.D, L, S_, M, true, second_form_);
    surface_loads(w, L, S_, sides_);
    coupled_matrix(L.SKE, ND, E, w.T, w.D, f_);
    coupled_residual(w.F, E, w.T, w.D, f_);
    if (second_form_) {
      old_ = E;
      for (int a = 0; a < N; ++a) {
        old_.X[a] = XYZ(M.CORDST, 1, E.nodes[a]);
        old_.Y[a] = XYZ(M.CORDST, 2, E.nodes[a]);
        old_.VM[a] = XYZ(M.VMESH0, 1, E.nodes[a]);
        old_.VM[N + a] = XYZ(M.VMESH0, 2, E.nodes[a]);
      }
      std::memcpy(old_.V, E.V0, sizeof old_.V);
      std::memset(old_.V0, 0, sizeof old_.V0);
      std::memcpy(old_.V0, w.VPREV, sizeof(double) * 2 * N);
      integrate(w, old_, Told_, Dold_, L, S_, M, false, true);
      std::memset(Dold_.FU, 0, sizeof Dold_.FU);
      std::memset(Dold_.FV, 0, sizeof Dold_.FV);
      coupled_residual(Fold_, old_, Told_, Dold_, f_);
      // Its temperature terms stay out: only the flow rows take the old operator.
      for (int i = 0; i < 2 * N + 4; ++i) w.F[i] += Fold_[i];
    }
    for (int i = 0; i < ND; ++i) w.F[i] -= w.A[i];
    // The mesh-motion vector convects the velocity by the mesh: its part that
    // is linear in the velocity goes into the matrix as well, so that the
    // iterations take it in the step they solve instead of lagging it. The
    // nodal vector is the operator on the values, without it.
    add_mesh_block(L.SKE, ND, N, w.MESHC, +1.0);
    return {L.SKE, w.F, E.LM, ND};
  }

  void after(int iel, const ElementSystem&, const AssemblyTarget&) {
    add_mesh_block(L_.SKE, ND_, N_, w_.MESHC, -1.0);
    nodal_sums(w_, L_);
    PlanarElement& E = w_.E;
    int KFIX = 1;
    WALLSHR2D(L_.NEL, L_.ID, KFIX, E.V, w_.PT, E.X, E.Y, GAUSTAB2D.XR, GAUSTAB2D.XS, L_.VNOD3,
              M_.INDEL, N_, S_.mu, L_.PENALT, L_.INDAX, S_.k, S_.rho, S_.IUPW, iel, L_.IIZLAZ,
              L_.NGAUSS);
  }

 private:
  AleWork w_;
  const LOOPARGS2D& L_;
  const AleArrays& M_;
  const bool second_form_;
  const int N_;
  const int ND_;
  const PointSetup S_;
  const SurfaceIndex sides_;
  const CoupledFactors f_;
  // The start-of-step configuration of the second form.
  PlanarElement old_;
  PlanarMomentum Told_;
  CoupledTerms Dold_;
  double Fold_[kPlanarMaxDofs];

 public:
  double* packed;
};

FluidMaterial ale_loop(const LOOPARGS2D& L, const AleArrays& M, bool second_form) {
  // The wall shear divides by the wall sides at a node, counted afresh (the
  // array holds other counts between the loops).
  count_quad_wall_sides(L.NEL, M.INDEL, L.NET, L.NP, L.NDIM, L.ID);
  AleKernel k(L, M, second_form);
  element_loop(AssemblySwitches{0, 0, 0, L.ITER}, L, L.NET, k);
  return FluidMaterial{L.GUSM, L.CC, L.AKT, L.AMI};
}

}  // namespace

FluidMaterial ALE2D(const LOOPARGS2D& L, const AleArrays& M) { return ale_loop(L, M, false); }

FluidMaterial ALE2DTL(const LOOPARGS2D& L, const AleArrays& M) { return ale_loop(L, M, true); }

}  // namespace zirf
