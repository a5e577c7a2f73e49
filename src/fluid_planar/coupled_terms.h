#pragma once
// The parts of the coupled planar flow-heat element that several planar loops
// share beyond the momentum matrices of planar_element.h: the convective
// linearisation and heat terms of a point, the element matrix and residual of
// the Newton step built from them, and the lookup of boundary sides.
#include <cstdint>
#include <vector>

#include "elements/flow_constants.h"
#include "elements/surface_index.h"
#include "fluid_planar/planar_element.h"

namespace zirf {

// Convective linearisation, conduction, heat convection and the load vectors.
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

// The load vectors of the body force at one full-order point, for density
// RHO; gravity_x and gravity_y are the body-force accelerations (buoyancy
// reference included).
void add_body_force_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double RHO,
                          double gravity_x, double gravity_y);

// The convective linearisation blocks and the load vectors at one full-order
// point, as above.
void add_convective_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double RHO,
                          double gravity_x, double gravity_y);

// Conduction and heat convection at one full-order point.
void add_heat_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double R,
                    const PointSetup& m, double SPECH, int INDAX);

// The convective and the heat terms at one full-order point.
void add_coupled_point(CoupledTerms& D, const Shp2dPoint& PT, int N, double W, double R,
                       const PointSetup& m, double SPECH, double gravity_x, double gravity_y,
                       int INDAX);

// After the penalty pass: its cross terms belong to the convective
// linearisation blocks of the matrix.
void add_penalty_cross_terms(CoupledTerms& D, const PlanarMomentum& T, int N);

// The passes of the element on the rule of order NGAUSS - 1: with PENALT
// below 1 the pressure gradient (and when axisymmetric the hoop term of
// continuity), with PENALT above 0 the penalty terms, their cross terms in
// the linearisation blocks of D. The reduced rule keeps the corner pressures
// of a 4-node element from the spurious modes the full rule leaves them.
void add_reduced_passes(PlanarMomentum& T, CoupledTerms& D, const PlanarElement& E, int NGAUSS,
                        Shp2dPoint& PT, const PointSetup& S);

// The scalars the element matrix and residual read: the flow constants (ALFA the time-integration
// factor of the matrix blocks, NSTAC 1 steady: no M / DT terms; BETA, FB2 and FB3 the buoyancy) and
// the element's specific heat.
struct CoupledFactors : FlowConstants {
  double SPECH = 0.0;
};

// The element matrix K of the Newton step (leading dimension ND >= 3N + 4;
// all ND x ND terms are written, those beyond 3N + 4 zero).
void coupled_matrix(double* SKE, int ND, const PlanarElement& E, const PlanarMomentum& T,
                    const CoupledTerms& D, const CoupledFactors& f);

// The element residual at the current values, entries 1 .. 3N + 4. The
// temperature is convected by the velocity relative to E.VM (zero unless the
// element was gathered with its mesh velocities): the matrix's temperature
// block matches it when T.C convects by that velocity too, or when the loop
// adds the mesh's part itself.
void coupled_residual(double* F, const PlanarElement& E, const PlanarMomentum& T,
                      const CoupledTerms& D, const CoupledFactors& f);

// The wall shear of element IEL, from its values E.V on the point work PT,
// into the wall nodes' shares of L.VNOD3 (INDEL: the wall sides at each node).
void planar_wall_shear(const LOOPARGS2D& L, const PlanarElement& E, Shp2dPoint& PT,
                       const PointSetup& S, const int32_t* INDEL, int IEL);

// The heat flux into a side by time function IFN at L.TIME, 0 for function 0
// (a side without flux) or a number outside the table (no function).
double side_heat_flux(const LOOPARGS2D& L, int IFN);

// Local corners of an element side given by two node numbers, with its fixed
// coordinate: side 1-4 is r = +1, 2-3 r = -1, 1-2 s = +1, 3-4 s = -1, in
// either node order. False when the nodes are not the ends of one side.
bool find_side(const PlanarElement& E, int n1, int n2, bool& on_r, double& fixed);

// Calls F(r, s, weight) at the ORDER points of a side: the coordinate that
// runs along the side takes the points of the planar table, the other one is
// FIXED (r when ON_R).
template <class F>
void for_each_side_point(int ORDER, bool ON_R, double FIXED, F&& f) {
  for (int i = 1; i <= ORDER; ++i) {
    const double x = GAUSTAB2D.XR[gt2d(ORDER, i)];
    f(ON_R ? FIXED : x, ON_R ? x : FIXED, GAUSTAB2D.WGT[gt2d(ORDER, i)]);
  }
}

// Calls F(record, found, r, s, weight) at the ORDER side points of every
// surface record of element E: FOUND is false for a record whose two nodes are
// not the ends of one side, whose points are visited all the same (the
// loops trace every point of every record).
template <class F>
void for_each_record_point(const PlanarElement& E, const int32_t* NGPSIL, const SurfaceIndex& sides,
                           int ORDER, F&& f) {
  for (const int32_t k : sides.records(E.IEL)) {
    const int32_t* rec = surface_record(NGPSIL, k);
    bool on_r = false;
    double fixed = 0.0;
    const bool found = find_side(E, rec[1], rec[2], on_r, fixed);
    for_each_side_point(ORDER, on_r, fixed,
                        [&](double r, double s, double wt) { f(rec, found, r, s, wt); });
  }
}

}  // namespace zirf
