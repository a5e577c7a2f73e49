#include "fluid_planar/ale2d.h"

#include <cstring>

#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "elements/wall_shear.h"
#include "fluid_planar/ale2d_kernel.h"
#include "fluid_planar/ale_point.h"

namespace zirf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

using Block = double[kQuadMaxNodes][kQuadMaxNodes];

// -RW H_a ((wx, wy) . grad H_b): the convection of one point by the mesh
// velocity (wx, wy) there, taken out of the convection by the fluid's.
void add_mesh_convection(Block& C, const Shp2dPoint& PT, int N, double RW, double wx, double wy) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) C[a][b] -= RW * PT.H[a] * (wx * PT.PX[b] + wy * PT.PY[b]);
}

// The mesh velocity at the point less VMESH0 there (VMESH0 null: none).
void point_mesh_velocity(const Shp2dPoint& PT, const PlanarElement& E, const double* VMESH0,
                         double& wx, double& wy) {
  const int N = E.N;
  wx = wy = 0.0;
  for (int i = 0; i < N; ++i) {
    wx += PT.H[i] * (E.VM[i] - (VMESH0 ? XYZ(VMESH0, 1, E.nodes[i]) : 0.0));
    wy += PT.H[i] * (E.VM[N + i] - (VMESH0 ? XYZ(VMESH0, 2, E.nodes[i]) : 0.0));
  }
}

// Viscous tractions of the element's surface records (scaled by the record's
// indicator words), the heat flux of a record whose first word is 3 (by the
// time function of its second, on the current side, without a radius factor
// as the coupled loop's), and the trace line of every side point.
void surface_loads(AleWork& w, const LOOPARGS2D& L, const PointSetup& S,
                   const SurfaceIndex& sides) {
  PlanarElement& E = w.E;
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for_each_record_point(E, L.NGPSIL, sides, order,
                        [&](const int32_t* rec, bool found, double r, double s, double wt) {
                          if (found) {
                            const bool heat = rec[3] == 3;
                            SHP2D(r, s, heat ? 2 : 1, E.V, w.PT, E.X, E.Y, E.N, S.mu, S.PENALT,
                                  S.INDAX, S.k, S.rho, S.IUPW, E.IEL, S.IUNIT);
                            const double we = wt * w.PT.DL;
                            const double q = heat ? side_heat_flux(L, rec[4]) : 0.0;
                            for (int a = 0; a < E.N; ++a) {
                              if (heat) {
                                w.D.FT[a] += w.PT.H[a] * q * we;
                                continue;
                              }
                              w.D.FU[a] += w.PT.H[a] * rec[3] * we * w.PT.FX;
                              w.D.FV[a] += w.PT.H[a] * rec[4] * we * w.PT.FY;
                            }
                          }
                          fline(L.IIZLAZ, {"NBREL= ", E.IEL, "TAU= ", 0.0});
                        });
}

// SIGN times the mesh-convection blocks into SKE: C in the u and v rows,
// SPECH times CT in the temperature rows.
void add_mesh_blocks(double* SKE, int ND, int N, const Block& C, const Block& CT, double SPECH,
                     double SIGN) {
  auto K = [&](int i, int j) -> double& { return SKE[static_cast<int64_t>(j) * ND + i]; };
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) {
      K(pos_u(a), pos_u(b)) += SIGN * C[a][b];
      K(pos_v(N, a), pos_v(N, b)) += SIGN * C[a][b];
      K(pos_t(N, a), pos_t(N, b)) += SIGN * SPECH * CT[a][b];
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

}  // namespace

AleKernel::AleKernel(const LOOPARGS2D& L, const AleArrays& M)
    : packed(w_.PACKED),
      L_(L),
      M_(M),
      N_(L.NDIM),
      ND_(3 * N_ + 4),
      S_(point_setup(L)),
      sides_(L.NGPSIL, L.MAXSIL, L.NET),
      f_{flow_constants(L, 1.0), L.CC} {}

int AleKernel::pieces(int iel) {
  gather_planar(w_.E, L_.NEL, iel, L_.NDIM, L_.ID, M_.CCORD, L_.GNODE, M_.VMESH, 1);
  first_step_start(w_.E, L_.KKORAK, L_.ITER);
  return 1;
}

void AleKernel::begin_element(int IALE) {
  const LOOPARGS2D& L = L_;
  AleWork& w = w_;
  PlanarElement& E = w.E;
  std::memset(w.A, 0, sizeof w.A);
  std::memset(w.MESHC, 0, sizeof w.MESHC);
  std::memset(w.MESHT, 0, sizeof w.MESHT);
  volume_terms(E, w.T, w.D, IALE, [&](double W) {
    ALEPT2D(w.A, w.PT.PX, w.PT.PY, L.NEL, N_, L.GNODE, M_.VMESH, M_.VMESH0, E.V, w.PT.H,
            N_ == 4 ? 1 : 4, 2, S_.rho, W, w.PT.HP, E.IEL, L.DT);
    double wx, wy;
    point_mesh_velocity(w.PT, E, M_.VMESH0, wx, wy);
    add_mesh_convection(w.MESHC, w.PT, N_, S_.rho * W, wx, wy);
    // The residual convects the temperature by the velocity relative to the
    // mesh (coupled_residual); the matrix's convection by the fluid's
    // velocity needs the mesh's part taken out to match it.
    if (IALE != 1) {
      point_mesh_velocity(w.PT, E, nullptr, wx, wy);
      add_mesh_convection(w.MESHT, w.PT, N_, S_.rho * W, wx, wy);
    }
  });
  surface_loads(w, L, S_, sides_);
  coupled_matrix(L.SKE, ND_, E, w.T, w.D, f_);
  coupled_residual(w.F, E, w.T, w.D, f_);
}

ElementSystem AleKernel::end_element() {
  for (int i = 0; i < ND_; ++i) w_.F[i] -= w_.A[i];
  // The mesh-motion vector convects the velocity by the mesh: its part that
  // is linear in the velocity goes into the matrix as well, so that the
  // iterations take it in the step they solve instead of lagging it. The
  // nodal vector is the operator on the values, without it.
  add_mesh_blocks(L_.SKE, ND_, N_, w_.MESHC, w_.MESHT, f_.SPECH, +1.0);
  return {L_.SKE, w_.F, w_.E.LM, ND_};
}

void AleKernel::after(int iel, const ElementSystem&, const AssemblyTarget&) {
  add_mesh_blocks(L_.SKE, ND_, N_, w_.MESHC, w_.MESHT, f_.SPECH, -1.0);
  nodal_sums(w_, L_);
  planar_wall_shear(L_, w_.E, w_.PT, S_, M_.INDEL, iel);
}

FluidMaterial ALE2D(const LOOPARGS2D& L, const AleArrays& M) { return ale_loop<AleKernel>(L, M); }

}  // namespace zirf
