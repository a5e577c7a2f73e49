#include "fluid_planar/coup2d.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/array_utils.h"
#include "common/records.h"
#include "common/time_functions.h"
#include "elements/fluid_material.h"
#include "elements/surface_index.h"
#include "elements/wall_shear.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// The element's work areas, refilled for every element.
struct Coup2dWork {
  PlanarElement E;
  PlanarMomentum T;
  CoupledTerms D;
  Shp2dPoint PT;
  double F[kPlanarMaxDofs];
  double PACKED[assembly_work_size(kPlanarMaxDofs)];
};

// Prescribed heat flux of the boundary sides of the element, each by its time
// function at TIME, into the temperature load.
void add_edge_flux(Coup2dWork& w, const LOOPARGS2D& L, const PointSetup& S,
                   const SurfaceIndex& edges) {
  const PlanarElement& E = w.E;
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for (const int32_t k : edges.records(E.IEL)) {
    const int32_t* entry = surface_record(L.NGPSIL, k);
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
    for_each_side_point(order, on_r, fixed, [&](double r, double s, double W) {
      SHP2D(r, s, 2, E.V, w.PT, E.X, E.Y, E.N, S.mu, S.PENALT, S.INDAX, S.k, S.rho, S.IUPW, E.IEL,
            S.IUNIT);
      // The area terms carry no radius (axisymmetry enters through the 1/R
      // terms), so neither does the flux: a radius factor would scale the
      // heat entering through a wall at radius R by R.
      for (int a = 0; a < E.N; ++a) w.D.FT[a] += q * w.PT.DL * W * w.PT.H[a];
    });
  }
}

void integrate_element(Coup2dWork& w, const LOOPARGS2D& L, const PointSetup& S, double SPECH,
                       int IALE) {
  PlanarElement& E = w.E;
  const int N = E.N;
  const double gx = L.FB2 * (1.0 + L.BETA * L.TETAO);
  const double gy = L.FB3 * (1.0 + L.BETA * L.TETAO);
  for_each_flow_point(E, L.NGAUSS, w.PT, S, IALE, L.INDAMI, w.T, [&](double W, double R) {
    add_coupled_point(w.D, w.PT, N, W, R, S, SPECH, gx, gy, L.INDAX);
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
    add_penalty_cross_terms(w.D, w.T, N);
  }
}

}  // namespace

FluidMaterial COUP2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
                     const int32_t* INDEL, int IKEEPK, int ISYMSK) {
  Coup2dWork w;
  const int N = L.NDIM;
  const int ND = 3 * N + 4;
  const SurfaceIndex edges(L.NGPSIL, L.MAXSIL, L.NET);
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, L.ITER}, L.SKYA, L.SKYL, L.RHSX, L.MAXA);
  const FlowConstants flow = flow_constants(L, ALFA);
  FluidMaterial M{L.GUSM, L.CC, L.AKT, L.AMI};
  for (int iel = 1; iel <= L.NET; ++iel) {
    PlanarElement& E = w.E;
    gather_planar(E, L.NEL, iel, N, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    const int mat = fluid_material(E.DOMAIN, iel, L.IIZLAZ);
    M = material_words(mat);
    const PointSetup S{M.AMI, M.GUSM, M.AKT, L.PENALT, L.INDAX, kPlanarUpwind, L.IIZLAZ};
    first_step_start(E, L.KKORAK, L.ITER);

    clear_momentum(w.T);
    std::memset(&w.D, 0, sizeof w.D);
    integrate_element(w, L, S, M.CC, IALE);
    add_edge_flux(w, L, S, edges);

    const CoupledFactors f{flow, M.CC};
    coupled_matrix(L.SKE, ND, E, w.T, w.D, f);
    coupled_residual(w.F, E, w.T, w.D, f);

    int KFIX = 1;
    WALLSHR2D(L.NEL, L.ID, KFIX, E.V, w.PT, E.X, E.Y, GAUSTAB2D.XR, GAUSTAB2D.XS, L.VNOD3, INDEL,
              N, S.mu, L.PENALT, L.INDAX, S.k, S.rho, S.IUPW, iel, L.IIZLAZ, L.NGAUSS);

    assemble_element(target, L.SKE, w.F, E.LM, ND, w.PACKED);
  }
  return M;
}

}  // namespace zirf
