#pragma once
// The element data and integration-point terms shared by the planar coupled
// loop and the planar force pass: gathering of one quadrilateral (4 or 9 nodes)
// from the model arrays, and the momentum matrices accumulated over its points.
//
// Element degree-of-freedom order (NDES = 3N + 4): u of the N nodes, v of the
// N nodes, p of the 4 corners, T of the N nodes. The nodal arrays are 1-based
// in the model (node numbers of NEL, rows of ID, GNODE, CCORD, VMESH); inside
// one element the work arrays are plain 0-based C++ arrays.
#include <cstdint>

#include "common/array_utils.h"
#include "common/loop_args.h"
#include "elements/gauss_rules.h"
#include "elements/quad_shape.h"
#include "elements/relative_velocity.h"
#include "elements/viscosity.h"

namespace zirf {

constexpr int kQuadMaxNodes = 9;
constexpr int kPlanarMaxDofs = 3 * kQuadMaxNodes + 4;

// Positions (0-based) of the degrees of freedom of node a (0-based) of an
// N-node element in the element vector.
inline int pos_u(int a) { return a; }
inline int pos_v(int N, int a) { return N + a; }
inline int pos_p(int N, int corner) { return 2 * N + corner; }
inline int pos_t(int N, int a) { return 2 * N + 4 + a; }

// Calls F(r, s, weight) at the ORDER x ORDER Gauss points of the planar
// tables, r outer and s inner; no point when ORDER < 1.
template <class F>
void for_each_quad_point(int ORDER, F&& f) {
  for (int i = 1; i <= ORDER; ++i)
    for (int j = 1; j <= ORDER; ++j)
      f(GAUSTAB2D.XR[gt2d(ORDER, i)], GAUSTAB2D.XS[gt2d(ORDER, j)],
        GAUSTAB2D.WGT[gt2d(ORDER, i)] * GAUSTAB2D.WGT[gt2d(ORDER, j)]);
}

// One element as the loops see it.
struct PlanarElement {
  int IEL = 0;                    // element number
  int N = 0;                      // nodes per element
  int nodes[kQuadMaxNodes] = {};  // model node numbers
  int DOMAIN = 0;                 // domain word of the row (the fluid material)
  double X[kQuadMaxNodes] = {};   // first coordinate (the radius when axisymmetric)
  double Y[kQuadMaxNodes] = {};
  int32_t LM[kPlanarMaxDofs] = {};    // equation numbers (0: none)
  double V[kPlanarMaxDofs] = {};      // current values
  double V0[kPlanarMaxDofs] = {};     // values of the previous step
  double VM[2 * kQuadMaxNodes] = {};  // mesh velocity, x block then y block
};

// Gathers element IEL (1-based) of the rows of N + 1 words of NEL: nodes,
// domain word, coordinates of CCORD, equation numbers of ID (none when ID is
// null), current and previous values of GNODE and, when IALE is 1, the mesh
// velocities of VMESH.
void gather_planar(PlanarElement& E, const int32_t* NEL, int IEL, int N, const int32_t* ID,
                   const double* CCORD, const double* GNODE, const double* VMESH, int IALE);

// The start of step 1 has no previous state: during the iteration whose counter
// is 1 of step 1, the previous values are the current ones.
void first_step_start(PlanarElement& E, int KKORAK, int ITER);

// Momentum matrices of one element, a the row (test function), b the column.
// Index helpers take 0-based a and b; pressure blocks have 4 columns.
struct PlanarMomentum {
  double AU[kQuadMaxNodes][kQuadMaxNodes];  // viscous (+ penalty) of u
  double AV[kQuadMaxNodes][kQuadMaxNodes];  // viscous (+ penalty) of v
  double C[kQuadMaxNodes][kQuadMaxNodes];   // convection
  double M[kQuadMaxNodes][kQuadMaxNodes];   // mass
  double HU[kQuadMaxNodes][kQuadMaxNodes];  // axisymmetric viscous terms
  double HV[kQuadMaxNodes][kQuadMaxNodes];
  double GU[kQuadMaxNodes][4];  // pressure gradient
  double GV[kQuadMaxNodes][4];
  double GR[kQuadMaxNodes][4];               // axisymmetric pressure (continuity hoop term)
  double PUV[kQuadMaxNodes][kQuadMaxNodes];  // penalty cross terms
  double PVU[kQuadMaxNodes][kQuadMaxNodes];
  double QUU[kQuadMaxNodes][kQuadMaxNodes];  // axisymmetric penalty terms
  double QVU[kQuadMaxNodes][kQuadMaxNodes];
};

void clear_momentum(PlanarMomentum& T);

// Viscous, convection and mass terms of one full-order point, with the
// axisymmetric viscous terms when INDAX is 1. U, V are the convecting velocity
// at the point, R the radius factor, W the point weight.
void add_flow_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W, double R, double AMU,
                    double RHO, double U, double V, int INDAX);

// Pressure-gradient terms of one point.
void add_pressure_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W);

// The axisymmetric term u / R of continuity at one point, into GR.
void add_hoop_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W, double R);

// Penalty terms of one reduced-order point: the penalty parts of AU and AV,
// PUV and PVU and, when INDAX is 1, QUU and QVU.
void add_penalty_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W, double R,
                       double PENALT, int INDAX);

// The planar loops weight with the shape functions themselves (SHP2D's
// upwind switch off). The streamline change of UPWIND2D takes its length
// 2 nu / |v| from the velocity at one edge midpoint: it is not scaled by the
// element, grows without bound as that velocity vanishes and does not fade
// under refinement, and with it a channel along y or a fluid at rest never
// converged and axial Couette flow came out wrong.
constexpr int kPlanarUpwind = 0;

// What SHP2D needs besides the element: material and switches.
struct PointSetup {
  double mu, rho, k;  // viscosity, density, conductivity
  double PENALT;
  int INDAX;  // 1 axisymmetric
  int IUPW;   // SHP2D's upwind switch: kPlanarUpwind in the planar loops
  int IUNIT;  // listing channel of the determinant message
};

// The setup of a loop over the list L: the list's material words.
inline PointSetup point_setup(const LOOPARGS2D& L) {
  return PointSetup{L.AMI, L.GUSM, L.AKT, L.PENALT, L.INDAX, kPlanarUpwind, L.IIZLAZ};
}

// SHP2D at (r, s) on the element's current values (interior point) and the
// radius factor R of the point (1 unless axisymmetric).
inline double eval_point(const PlanarElement& E, double r, double s, Shp2dPoint& PT,
                         const PointSetup& S) {
  SHP2D(r, s, 0, E.V, PT, E.X, E.Y, E.N, S.mu, S.PENALT, S.INDAX, S.k, S.rho, S.IUPW, E.IEL,
        S.IUNIT);
  double R = 1.0;
  AXIFAC(S.INDAX, R, PT.H, E.X, E.N);
  return R;
}

// Calls F(W, R) at the ORDER x ORDER points, W the point weight with det J.
template <class F>
void for_each_element_point(const PlanarElement& E, int ORDER, Shp2dPoint& PT, const PointSetup& S,
                            F&& f) {
  for_each_quad_point(ORDER, [&](double r, double s, double wrs) {
    const double R = eval_point(E, r, s, PT, S);
    f(wrs * PT.DET, R);
  });
}

// The full-order points of the momentum equations: viscous, convection (by
// the velocity relative to the mesh when IALE is 1) and mass terms into T,
// the Casson law called as the loops call it (its value is not used); then
// F(W, R) for the caller's own terms.
template <class F>
void for_each_flow_point(const PlanarElement& E, int ORDER, Shp2dPoint& PT, const PointSetup& S,
                         int IALE, int INDAMI, PlanarMomentum& T, F&& f) {
  for_each_element_point(E, ORDER, PT, S, [&](double W, double R) {
    double u = PT.VX, v = PT.VY;
    if (IALE == 1) RELVEL2D(E.V, E.VM, u, v, E.N, PT.H);
    if (INDAMI == 1) VISCASSON(PT.PX, PT.PY, E.V0);
    add_flow_point(T, PT, E.N, W, R, S.mu, S.rho, u, v, S.INDAX);
    f(W, R);
  });
}

}  // namespace zirf
