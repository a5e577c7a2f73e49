/*
 * Runs over the elements once, adding the matrix and residual of flow, heat and electric potential
 * for each to the global system. A single ZoneWork is reused throughout: the nodal values are
 * gathered into it, the sums are cleared, the volume and side integrals add to them, and the
 * element system is formed from the totals. The order matters, because gather_potential copies
 * what gather_planar left in E, and add_potential writes into a matrix and residual that
 * coupled_matrix and coupled_residual must already have filled. Material values change with the
 * element number, while the viscosity stays that of the list.
 */
#include "outside/fluid_planar/zone2d.h"

#include <cstring>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/flow_constants.h"
#include "elements/relative_velocity.h"
#include "elements/surface_index.h"
#include "elements/viscosity.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "outside/elements/quad_shape_forms.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// N nodes give 3N + 4 flow and heat unknowns plus N potentials, so 4 nodes need 20 places.
constexpr int kZoneMaxDofs = 4 * kQuadMaxNodes + 4;

// The element with its potential: VZ is the whole element vector (the flow
// and heat unknowns of E.V, then phi), LMZ its equations.
struct ZoneWork {
  PlanarElement E;
  double VZ[kZoneMaxDofs];
  int32_t LMZ[kZoneMaxDofs];
  PlanarMomentum T;
  CoupledTerms D;
  double KPHI[kQuadMaxNodes][kQuadMaxNodes];  // potential conduction
  double J[kQuadMaxNodes][kQuadMaxNodes];     // Joule linearisation
  // Holds only the latest point: each zone_point call overwrites it, so its values must be used
  // before the next call.
  Shp2dPoint PT;
  double F[kZoneMaxDofs];
  double PACKED[assembly_work_size(kZoneMaxDofs)];
};

void gather_potential(ZoneWork& w, const LOOPARGS2D& L) {
  const PlanarElement& E = w.E;
  const int N = E.N, nd = 3 * N + 4;
  std::memcpy(w.VZ, E.V, sizeof(double) * nd);
  std::memcpy(w.LMZ, E.LM, sizeof(int32_t) * nd);
  for (int a = 0; a < N; ++a) {
    w.VZ[nd + a] = CURVAL(L.GNODE, 6, E.nodes[a]);
    w.LMZ[nd + a] = IDROW(L.ID, 6, E.nodes[a]);
  }
}

// SHP2D2 at (r, s) on the whole element vector; the radius factor of the point.
double zone_point(ZoneWork& w, double r, double s, int KFIX, const PointSetup& S) {
  const PlanarElement& E = w.E;
  SHP2D2(r, s, KFIX, w.VZ, w.PT, E.X, E.Y, E.N, S.mu, S.PENALT, S.INDAX, S.k, S.rho, S.IUPW, E.IEL,
         S.IUNIT);
  double R = 1.0;
  AXIFAC(S.INDAX, R, w.PT.H, E.X, E.N);
  return R;
}

// Full rule: what COUP2D takes there, the potential and Joule terms, and the
// pressure coupling of the mixed form. Reduced rule: the penalty terms, with
// the pressure coupling of the penalty form.
void integrate_zone_element(ZoneWork& w, const LOOPARGS2D& L, const PointSetup& S, double SPECH,
                            double SIGMA, int IALE) {
  const PlanarElement& E = w.E;
  const int N = E.N;
  // The part of the buoyancy force that does not depend on temperature, from 1 - BETA (T - TETAO)
  // = (1 + BETA TETAO) - BETA T. With BETA 0.001 and TETAO 20 the factor is 1.02.
  const double gx = L.FB2 * (1.0 + L.BETA * L.TETAO);
  const double gy = L.FB3 * (1.0 + L.BETA * L.TETAO);
  const Shp2dPoint& PT = w.PT;
  for_each_quad_point(L.NGAUSS, [&](double r, double s, double wrs) {
    const double R = zone_point(w, r, s, 0, S);
    const double W = wrs * PT.DET;
    double u = PT.VX, v = PT.VY;
    // On a moving mesh convection acts with the velocity relative to the mesh. The change is made
    // to the copies u and v, so PT keeps the velocity of the fluid itself.
    if (IALE == 1) RELVEL2D(E.V, E.VM, u, v, N, PT.H);
    if (L.INDAMI == 1) VISCASSON(PT.PX, PT.PY, E.V0);
    add_flow_point(w.T, PT, N, W, R, S.mu, S.rho, u, v, S.INDAX);
    add_coupled_point(w.D, PT, N, W, R, S, SPECH, gx, gy, S.INDAX);
    for (int a = 0; a < N; ++a)
      for (int b = 0; b < N; ++b) {
        w.KPHI[a][b] += SIGMA * W * (PT.PX[a] * PT.PX[b] + PT.PY[a] * PT.PY[b]);
        // The phi_r / r part of the axisymmetric Laplacian, weighted with the node's function. It
        // makes KPHI unsymmetric, so rows a and columns b must not be swapped.
        if (S.INDAX == 1) w.KPHI[a][b] -= SIGMA * W * PT.H[a] * PT.PX[b] / R;
        // J times the nodal potentials gives minus the integral of H[a] sigma |grad phi|^2,
        // because one of the two gradients is already taken from the current solution.
        w.J[a][b] -= SIGMA * W * PT.H[a] * (PT.DPHIX * PT.PX[b] + PT.DPHIY * PT.PY[b]);
      }
    if (L.PENALT < 1.0) {
      add_pressure_point(w.T, PT, N, W);
      if (S.INDAX == 1) add_hoop_point(w.T, PT, N, W, R);
    }
  });
  // PENALT 0 skips this rule altogether; 0.5 brings the penalty terms here and leaves the pressure
  // coupling to the full rule; 1 or more brings both here. The lower order keeps the penalty
  // constraint from locking the velocities.
  if (L.PENALT > 0.0) {
    for_each_quad_point(L.NGAUSS - 1, [&](double r, double s, double wrs) {
      const double R = zone_point(w, r, s, 0, S);
      const double W = wrs * PT.DET;
      add_penalty_point(w.T, PT, N, W, R, L.PENALT, S.INDAX);
      if (L.PENALT >= 1.0) {
        add_pressure_point(w.T, PT, N, W);
        if (S.INDAX == 1) add_hoop_point(w.T, PT, N, W, R);
      }
    });
    // Works on the finished sums in T, so it has to follow the whole reduced loop.
    add_penalty_cross_terms(w.D, w.T, N);
  }
}

// The traction of the element's boundary sides into the momentum loads.
void add_edge_traction(ZoneWork& w, const LOOPARGS2D& L, const PointSetup& S,
                       const SurfaceIndex& edges) {
  const PlanarElement& E = w.E;
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for (const int32_t k : edges.records(E.IEL)) {
    const int32_t* entry = surface_record(L.NGPSIL, k);
    const int mx = entry[3], my = entry[4];
    if (mx == 3) continue;  // the switched-off entry loads nothing
    bool on_r;
    double fixed;
    // An entry whose two ends do not form a side of this element is passed over without a message.
    if (!find_side(E, entry[1], entry[2], on_r, fixed)) continue;
    for_each_side_point(order, on_r, fixed, [&](double r, double s, double W) {
      // Called with KFIX 1, unlike the volume points, to get the traction FX, FY and the length
      // factor DL used below. The fixed coordinate holds the point on the side.
      zone_point(w, r, s, 1, S);
      for (int a = 0; a < E.N; ++a) {
        // The entry's words act as signed multipliers: 0 drops a component and -1 reverses it.
        w.D.FU[a] += mx * w.PT.FX * w.PT.DL * W * w.PT.H[a];
        w.D.FV[a] += my * w.PT.FY * w.PT.DL * W * w.PT.H[a];
      }
    });
  }
}

// The potential's blocks of the matrix and the residual: (T, phi) the exact
// linearisation 2 J of the Joule term, (phi, phi) the conduction.
void add_potential(ZoneWork& w, double* SKE, int ND, double ALFA) {
  // The heat rows are added to, since they already hold the coupled terms, while the potential
  // rows are assigned. Blocks not written here keep what coupled_matrix left in them.
  const int N = w.E.N, p0 = 3 * N + 4;
  const double* phi = w.VZ + p0;
  for (int a = 0; a < N; ++a) {
    double ft = 0.0, fphi = 0.0;
    for (int b = 0; b < N; ++b) {
      // The heat is quadratic in phi, so its derivative is twice J: doubling every potential makes
      // the heat four times as large. The residual below uses J once, and subtracting the negative
      // ft adds heat to the row.
      SKE[static_cast<int64_t>(p0 + b) * ND + pos_t(N, a)] = 2.0 * ALFA * w.J[a][b];
      SKE[static_cast<int64_t>(p0 + b) * ND + p0 + a] = ALFA * w.KPHI[a][b];
      ft += w.J[a][b] * phi[b];
      fphi += w.KPHI[a][b] * phi[b];
    }
    w.F[pos_t(N, a)] -= ft;
    w.F[p0 + a] = -fphi;
  }
}

}  // namespace

// Picks the material by element number with both limits included: 360 is still in the first zone,
// 361 in the second. Number 601 needs NET of at least 601; otherwise nothing matches and the
// caller's values stay.
void ZONEMAT(double& DENS, double& SPECH, double& CONDUC, double& SIGMA, int IEL, int NET) {
  struct Zone {
    double dens, spech, conduc, sigma;
  };
  static constexpr Zone kZones[3] = {{2.15E-5, 132.0, 0.071, 4000.0},
                                     {1.2E-6, 3200.0, 0.0007, 0.00061},
                                     {9.8E-7, 4184.0, 0.000628, 0.00135}};
  const Zone* z = nullptr;
  if (IEL >= 1 && IEL <= 360) z = &kZones[0];
  else if (IEL >= 361 && IEL <= 570) z = &kZones[1];
  else if (IEL >= 571 && IEL <= 600) z = &kZones[2];
  else if (IEL >= 601 && IEL <= NET) z = &kZones[1];  // the second zone's material again
  if (z == nullptr) return;
  DENS = z->dens;
  SPECH = z->spech;
  CONDUC = z->conduc;
  SIGMA = z->sigma;
}

FluidMaterial ZONE2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA, int IKEEPK,
                     int ISYMSK) {
  const int N = L.NDIM;
  const int ND = 4 * N + 4;
  // Checked before any array is filled, because ND is the column length of SKE and the size of the
  // element vector. Rows of 4 nodes need NDES 20.
  if (L.NDES != ND) {
    fline(console(), {"ZONED PLANAR LOOP: NDES MUST BE", ND, "FOR", N, "NODES (FLOW, HEAT AND",
                      "POTENTIAL), NOT", L.NDES});
    stop_run(kStopInput);
  }
  ZoneWork w;
  // Built once for the whole loop, so that add_edge_traction can look up an element's sides
  // without scanning the full list each time.
  const SurfaceIndex edges(L.NGPSIL, L.MAXSIL, L.NET);
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, L.ITER}, L.SKYA, L.SKYL, L.RHSX, L.MAXA);
  CoupledFactors f;
  static_cast<FlowConstants&>(f) = flow_constants(L, ALFA);
  // Starts from the list's words so that a group without elements still returns defined values; in
  // the loop three of the four are replaced.
  FluidMaterial M{L.GUSM, L.CC, L.AKT, L.AMI};
  double SIGMA = 0.0;
  for (int iel = 1; iel <= L.NET; ++iel) {
    ZONEMAT(M.GUSM, M.CC, M.AKT, SIGMA, iel, L.NET);
    PlanarElement& E = w.E;
    gather_planar(E, L.NEL, iel, N, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    first_step_start(E, L.KKORAK, L.ITER);
    gather_potential(w, L);
    // Built anew for each element, since density and conductivity have just been set by ZONEMAT.
    const PointSetup S{L.AMI, M.GUSM, M.AKT, L.PENALT, L.INDAX, kPlanarUpwind, L.IIZLAZ};

    // The integration routines only add, so T, D, KPHI and J must be emptied here or the previous
    // element's terms would be carried along.
    clear_momentum(w.T);
    std::memset(&w.D, 0, sizeof w.D);
    std::memset(w.KPHI, 0, sizeof w.KPHI);
    std::memset(w.J, 0, sizeof w.J);
    integrate_zone_element(w, L, S, M.CC, SIGMA, IALE);
    add_edge_traction(w, L, S, edges);

    // The specific heat follows the zone, so it is renewed for each element while the other
    // factors stay as set before the loop.
    f.SPECH = M.CC;
    coupled_matrix(L.SKE, ND, E, w.T, w.D, f);
    coupled_residual(w.F, E, w.T, w.D, f);
    add_potential(w, L.SKE, ND, ALFA);

    assemble_element(target, L.SKE, w.F, w.LMZ, ND, w.PACKED);
  }
  return M;
}

}  // namespace zirf
