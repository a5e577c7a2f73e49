/*
 * Assembles the coupled flow and heat system element by element, together with an independent
 * Laplace equation for DOF kind 6. For each element COUP2DO gathers the nodal values, clears the
 * sums in one reused Coup2doWork, lets integrate and add_side_tractions accumulate into them, and
 * then forms the matrix and residual and assembles them. The point evaluations read the copied
 * values in the work area, so that copy has to be made before integration starts.
 */
#include "outside/fluid_planar/coup2d_older.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/node_rows.h"
#include "common/records.h"
#include "elements/surface_index.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "outside/elements/quad_shape_forms.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// Four unknowns per node (u, v, T and kind 6) plus four corner pressures: 40 for a 9-node element.
constexpr int kMaxUnknowns = 4 * kQuadMaxNodes + 4;

// Scratch for one element, allocated once per loop. T, D and L6 are running sums and must be
// cleared for every element; otherwise the previous element's terms would leak into the next.
struct Coup2doWork {
  PlanarElement E;
  PlanarMomentum T;
  CoupledTerms D;
  Shp2dPoint PT;
  double L6[kQuadMaxNodes][kQuadMaxNodes];  // Laplacian of kind 6
  double V[kMaxUnknowns];                   // current values with kind 6
  int32_t LM[kMaxUnknowns];
  double SKE[kMaxUnknowns * kMaxUnknowns];
  double F[kMaxUnknowns];
  double PACKED[assembly_work_size(kMaxUnknowns)];
};

// SHP2D2 at (r, s) on the current values; returns the radius factor.
double point(Coup2doWork& w, const LOOPARGS2D& L, const PointSetup& S, double r, double s,
             int KFIX) {
  const PlanarElement& E = w.E;
  SHP2D2(r, s, KFIX, w.V, w.PT, E.X, E.Y, E.N, S.mu, S.PENALT, S.INDAX, S.k, S.rho, S.IUPW, E.IEL,
         S.IUNIT);
  double R = 1.0;
  AXIFAC(L.INDAX, R, w.PT.H, E.X, E.N);
  return R;
}

// Sums the volume terms in up to two passes. With PENALT 0 the pressure coupling comes from the
// full rule alone, with PENALT of 1 or more from the reduced rule alone, and with a value such as
// 0.5 from both, one on top of the other.
void integrate(Coup2doWork& w, const LOOPARGS2D& L, const PointSetup& S, int IALE) {
  PlanarElement& E = w.E;
  const int N = E.N;
  const double gx = L.FB2 * (1.0 + L.BETA * L.TETAO);
  const double gy = L.FB3 * (1.0 + L.BETA * L.TETAO);
  const Shp2dPoint& PT = w.PT;
  for_each_quad_point(L.NGAUSS, [&](double r, double s, double wrs) {
    const double R = point(w, L, S, r, s, 0);
    const double W = wrs * PT.DET;
    double u = PT.VX, v = PT.VY;
    if (IALE == 1) RELVEL2D(E.V, E.VM, u, v, N, PT.H);
    if (L.INDAMI == 1) VISCASSON(PT.PX, PT.PY, E.V0);
    add_flow_point(w.T, PT, N, W, R, S.mu, S.rho, u, v, L.INDAX);
    add_coupled_point(w.D, PT, N, W, R, S, L.CC, gx, gy, L.INDAX);
    for (int a = 0; a < N; ++a)
      for (int b = 0; b < N; ++b) {
        w.L6[a][b] += W * (PT.PX[a] * PT.PX[b] + PT.PY[a] * PT.PY[b]);
        // The Laplacian is weighted without the radius, so the 1/r first-derivative part of the
        // axisymmetric operator appears as this separate term, which makes the block unsymmetric.
        if (L.INDAX == 1) w.L6[a][b] -= W * PT.H[a] * PT.PX[b] / R;
      }
    if (L.PENALT < 1.0) {
      add_pressure_point(w.T, PT, N, W);
      if (L.INDAX == 1) add_hoop_point(w.T, PT, N, W, R);
    }
  });
  if (L.PENALT > 0.0) {
    // One order lower than the full rule: NGAUSS 2 gives a single centre point. NGAUSS must
    // therefore be at least 2 when PENALT is positive.
    for_each_quad_point(L.NGAUSS - 1, [&](double r, double s, double wrs) {
      const double R = point(w, L, S, r, s, 0);
      const double W = wrs * PT.DET;
      add_penalty_point(w.T, PT, N, W, R, L.PENALT, L.INDAX);
      add_pressure_point(w.T, PT, N, W);
      if (L.INDAX == 1) add_hoop_point(w.T, PT, N, W, R);
    });
    // Works on the sums in T, so it follows the reduced loop and runs once per element.
    add_penalty_cross_terms(w.D, w.T, N);
  }
}

// Tractions of the current solution over the element's listed sides.
void add_side_tractions(Coup2doWork& w, const LOOPARGS2D& L, const PointSetup& S,
                        const SurfaceIndex& sides) {
  const PlanarElement& E = w.E;
  // The side rule follows the order at which the pressure was integrated.
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for (const int32_t k : sides.records(E.IEL)) {
    const int32_t* entry = surface_record(L.NGPSIL, k);
    if (entry[3] == 3) continue;
    bool on_r;
    double fixed;
    if (!find_side(E, entry[1], entry[2], on_r, fixed)) continue;
    for_each_side_point(order, on_r, fixed, [&](double r, double s, double W) {
      point(w, L, S, r, s, 1);
      for (int a = 0; a < E.N; ++a) {
        // The switches act as plain factors: 0 drops a component and 1 adds it in full. The point
        // has to be evaluated with KFIX 1 first, since DL, FX and FY are read from it.
        w.D.FU[a] += entry[3] * W * w.PT.DL * w.PT.FX * w.PT.H[a];
        w.D.FV[a] += entry[4] * W * w.PT.DL * w.PT.FY * w.PT.H[a];
      }
    });
  }
}

}  // namespace

FluidMaterial COUP2DO(LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA, int IKEEPK,
                      int ISYMSK) {
  const FluidMaterial M{L.GUSM, L.CC, L.AKT, L.AMI};
  const int N = L.NDIM;
  const int ND = 4 * N + 4, NF = 3 * N + 4;
  const SurfaceIndex sides(L.NGPSIL, L.MAXSIL, L.NET);
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, L.ITER}, L.SKYA, L.SKYL, L.RHSX, L.MAXA);
  const PointSetup S = point_setup(L);
  const CoupledFactors f{flow_constants(L, ALFA), L.CC};
  auto w = std::make_unique<Coup2doWork>();
  PlanarElement& E = w->E;
  for (int iel = 1; iel <= L.NET; ++iel) {
    L.NBREL = iel;
    gather_planar(E, L.NEL, iel, N, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    first_step_start(E, L.KKORAK, L.ITER);
    std::copy(E.V, E.V + NF, w->V);
    std::copy(E.LM, E.LM + NF, w->LM);
    for (int a = 0; a < N; ++a) {
      // Kind 6 sits behind the flow unknowns: with N = 4, NF is 16 and its entries take positions
      // 16 to 19 of ND = 20.
      w->V[NF + a] = CURVAL(L.GNODE, 6, E.nodes[a]);
      w->LM[NF + a] = IDROW(L.ID, 6, E.nodes[a]);
    }
    clear_momentum(w->T);
    std::memset(&w->D, 0, sizeof w->D);
    std::memset(w->L6, 0, sizeof w->L6);
    integrate(*w, L, S, IALE);
    add_side_tractions(*w, L, S, sides);

    coupled_matrix(w->SKE, ND, E, w->T, w->D, f);
    coupled_residual(w->F, E, w->T, w->D, f);
    for (int a = 0; a < N; ++a) {
      double r = 0.0;
      for (int b = 0; b < N; ++b) {
        // Column-by-column storage: for N = 4, a = 1, b = 2 the index is 18 * 20 + 17 = 377. The
        // block is written after coupled_matrix so that the call cannot overwrite it. ALFA scales
        // the matrix but not the residual.
        w->SKE[static_cast<int64_t>(NF + b) * ND + NF + a] = ALFA * w->L6[a][b];
        r -= w->L6[a][b] * w->V[NF + b];
      }
      w->F[NF + a] = r;
    }
    assemble_element(target, w->SKE, w->F, w->LM, ND, w->PACKED);
  }
  L.NBREL = L.NET + 1;
  return M;
}

}  // namespace zirf
