#include "fluid_planar/coup2d.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/array_utils.h"
#include "common/records.h"
#include "elements/fluid_material.h"
#include "elements/surface_index.h"
#include "elements/wall_face_counts.h"
#include "elements/wall_shear.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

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
    const double q = side_heat_flux(L, ifn);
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
  add_reduced_passes(w.T, w.D, E, L.NGAUSS, w.PT, S);
}

// One call's coupled planar elements, each with its own material.
class Coup2dKernel {
 public:
  Coup2dKernel(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
               const int32_t* INDEL)
      : L_(L),
        VMESH_(VMESH),
        IALE_(IALE),
        INDEL_(INDEL),
        N_(L.NDIM),
        ND_(3 * N_ + 4),
        edges_(L.NGPSIL, L.MAXSIL, L.NET),
        flow_(flow_constants(L, ALFA)),
        M{L.GUSM, L.CC, L.AKT, L.AMI},
        packed(w_.PACKED) {}

  int pieces(int iel) {
    PlanarElement& E = w_.E;
    gather_planar(E, L_.NEL, iel, N_, L_.ID, L_.CORD, L_.GNODE, VMESH_, IALE_);
    const int mat = fluid_material(E.DOMAIN, iel, L_.IIZLAZ);
    M = material_words(mat);
    return 1;
  }

  ElementSystem form(int iel, int) {
    PlanarElement& E = w_.E;
    const PointSetup S{M.AMI, M.GUSM, M.AKT, L_.PENALT, L_.INDAX, kPlanarUpwind, L_.IIZLAZ};
    first_step_start(E, L_.KKORAK, L_.ITER);

    clear_momentum(w_.T);
    std::memset(&w_.D, 0, sizeof w_.D);
    integrate_element(w_, L_, S, M.CC, IALE_);
    add_edge_flux(w_, L_, S, edges_);

    const CoupledFactors f{flow_, M.CC};
    coupled_matrix(L_.SKE, ND_, E, w_.T, w_.D, f);
    coupled_residual(w_.F, E, w_.T, w_.D, f);

    planar_wall_shear(L_, E, w_.PT, S, INDEL_, iel);
    return {L_.SKE, w_.F, E.LM, ND_};
  }

 private:
  Coup2dWork w_;
  const LOOPARGS2D& L_;
  const double* VMESH_;
  const int IALE_;
  const int32_t* INDEL_;
  const int N_;
  const int ND_;
  const SurfaceIndex edges_;
  const FlowConstants flow_;

 public:
  FluidMaterial M;  // the last element's (the list's when none)
  double* packed;
};

}  // namespace

FluidMaterial COUP2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
                     int32_t* INDEL, int IKEEPK, int ISYMSK) {
  // The wall shear divides by the wall sides at a node, counted afresh as
  // the hexahedral loops count their wall faces (the array holds other counts
  // between the loops).
  count_quad_wall_sides(L.NEL, INDEL, L.NET, L.NP, L.NDIM, L.ID);
  Coup2dKernel k(L, VMESH, IALE, ALFA, INDEL);
  element_loop({SOLPTR.ISPARS, IKEEPK, ISYMSK, L.ITER}, L, L.NET, k);
  return k.M;
}

}  // namespace zirf
