#pragma once
// The element of the moving-mesh planar loop ALE2D as a kernel of
// element_loop: what ALE2D forms for one element, in the steps a loop that
// adds terms of its own to the residual builds on.
#include <cstring>

#include "common/loop_args.h"
#include "elements/fluid_material.h"
#include "elements/surface_index.h"
#include "elements/wall_face_counts.h"
#include "fluid_planar/ale2d.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

namespace zirf {

// The work areas of one element.
struct AleWork {
  PlanarElement E;
  PlanarMomentum T;
  CoupledTerms D;
  Shp2dPoint PT;
  double F[kPlanarMaxDofs];                    // residual
  double A[kPlanarMaxDofs];                    // mesh-motion vector (ale_point.h)
  double MESHC[kQuadMaxNodes][kQuadMaxNodes];  // its part that convects the velocity by the mesh
  double MESHT[kQuadMaxNodes][kQuadMaxNodes];  // the mesh's part of the temperature's convection
  double PACKED[assembly_work_size(kPlanarMaxDofs)];
};

// The elements of one ALE2D call: each on the current mesh, the mesh block
// into the assembled matrix only, and the side results after each element.
class AleKernel {
 public:
  AleKernel(const LOOPARGS2D& L, const AleArrays& M);

  // Gathers element IEL on the current coordinates.
  int pieces(int iel);
  ElementSystem form(int, int) {
    begin_element(0);
    return end_element();
  }
  // The nodal vector of the element's momentum rows and its wall shear.
  void after(int iel, const ElementSystem&, const AssemblyTarget&);

  double* packed;

 protected:
  // The element's matrix into L.SKE, its residual into w_.F and its
  // mesh-motion vector into w_.A and w_.MESHC: the volume terms (convection
  // relative to the mesh when IALE is 1; otherwise by the fluid's velocity,
  // the temperature's less the mesh's part in w_.MESHT) and the surface loads.
  void begin_element(int IALE);
  // The residual less the mesh-motion vector, and the mesh-convection blocks
  // into the matrix: the element's system.
  ElementSystem end_element();

  // The volume terms of element E into T and D: the full rule (convection
  // relative to E.VM when IALE is 1) with AT_POINT(W) at every point, then the
  // reduced rule. Convection is linearised by the current velocity alone: no
  // Newton blocks. The penalty's cross terms are no linearisation but its
  // derivative, which the matrix needs (without them the iterations diverge),
  // and the pressure takes the reduced rule (on the full one 4-node elements
  // did not converge).
  template <class AtPoint>
  void volume_terms(PlanarElement& E, PlanarMomentum& T, CoupledTerms& D, int IALE,
                    AtPoint&& at_point) {
    const LOOPARGS2D& L = L_;
    // The coupled loop's body force, the fluid's weight with its buoyancy:
    // without the weight the pressure is the coupled loop's less the
    // hydrostatic one, which open ends at different heights cannot take, so
    // the flow would be another than the coupled loop's.
    const double gx = L.FB2 * (1.0 + L.BETA * L.TETAO), gy = L.FB3 * (1.0 + L.BETA * L.TETAO);
    clear_momentum(T);
    std::memset(&D, 0, sizeof D);
    for_each_flow_point(E, L.NGAUSS, w_.PT, S_, IALE, L.INDAMI, T, [&](double W, double R) {
      at_point(W);
      add_body_force_point(D, w_.PT, E.N, W, S_.rho, gx, gy);
      add_heat_point(D, w_.PT, E.N, W, R, S_, L.CC, L.INDAX);
    });
    add_reduced_passes(T, D, E, L.NGAUSS, w_.PT, S_);
  }

  AleWork w_;
  const LOOPARGS2D& L_;
  const AleArrays& M_;
  const int N_;
  const int ND_;  // the element's unknowns, 3 N + 4
  const PointSetup S_;
  const SurfaceIndex sides_;
  const CoupledFactors f_;
};

// A moving-mesh planar loop with the elements of KERNEL (an AleKernel):
// assembled into the nonsymmetric skyline; returns the list's material words.
template <class Kernel>
FluidMaterial ale_loop(const LOOPARGS2D& L, const AleArrays& M) {
  // The wall shear divides by the wall sides at a node, counted afresh (the
  // array holds other counts between the loops).
  count_quad_wall_sides(L.NEL, M.INDEL, L.NET, L.NP, L.NDIM, L.ID);
  Kernel k(L, M);
  element_loop(AssemblySwitches{0, 0, 0, L.ITER}, L, L.NET, k);
  return FluidMaterial{L.GUSM, L.CC, L.AKT, L.AMI};
}

}  // namespace zirf
