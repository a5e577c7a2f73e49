#pragma once
// The planar element of the segregated scheme (METOD 4) on 4- and 9-node
// quadrilaterals: its integrals and the element system of one pass. Each pass
// solves for the new values of one DOF kind (the corner pressures, then u,
// then v), so the system is in total form, with the prescribed values and the
// other kinds' current values on the right-hand side. Element vector as in
// planar_element.h (u, v of the N nodes, p of the corners, T of the nodes).
#include <cstdint>

#include "elements/flow_constants.h"
#include "elements/prescribed_nodes.h"
#include "elements/surface_index.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"

namespace zirf {

// The terms beyond the momentum matrices of PlanarMomentum (whose AU and AV
// hold K + the penalty blocks L_xx, L_yy; HU, HV the axisymmetric viscous
// terms R_u, R_v; PUV, PVU the penalty cross blocks; QUU, QVU their
// axisymmetric terms Q_u, Q_v).
struct Segr2dTerms {
  CoupledTerms D;               // DUU, DVV: Newton blocks N_u, N_v; FU, FV: body forces
  double DU[kQuadMaxNodes];     // lumped diagonals: sum_j |C| + |K| + |N_u|
  double DV[kQuadMaxNodes];     //                   sum_j |C| + |K| + |N_v|
  double GX[kQuadMaxNodes][4];  // -H_i dHP_k/dx, reduced rule (PENALT < 1)
  double GY[kQuadMaxNodes][4];  // -H_i dHP_k/dy
  double P[4][4];               // pressure operator G^T D^-1 G (PENALT < 1)
  double FTU[kQuadMaxNodes];    // edge tractions
  double FTV[kQuadMaxNodes];
};

// One element of a segregated planar loop call: its data, the point of the
// shape routine and the integrals.
struct Segr2dElement {
  PlanarElement E;
  Shp2dPoint PT;
  PlanarMomentum T;
  Segr2dTerms X;
  double UBAR[kPlanarMaxDofs];  // prescribed values: u, v of the nodes, p of the corners
};

// Words shared by every element of one call.
struct Segr2dSettings : FlowConstants {
  PointSetup point{};  // viscosity, density, conductivity, PENALT, INDAX, upwind, channel
  int IALE = 0;        // 1: convection by the velocity relative to VMESH
  int IPMASK = 0;      // pass mask: 0 pressure, 1 u, 2 v, 3 (no planar unknown)
};

// The prescribed values of the element's u, v and corner pressures (a
// prescribed pressure of a mid-side or centre node has no place).
void segr2d_prescribed(Segr2dElement& W, const PrescribedNodes& FIXED);

// Integrates the gathered element W.E: full-order points (M, C, K, N_u, N_v,
// body forces, R_u, R_v), the lumped diagonals, the reduced rule of G and P
// (PENALT < 1) and of the penalty blocks (PENALT > 0), and the tractions of
// the element's surface records (NGPSIL words 2, 3 the side's corner nodes,
// 4 and 5 the indicators of u and v; 3 in word 4 takes the conductive flux).
void segr2d_integrate(Segr2dElement& W, const Segr2dSettings& S, const SurfaceIndex& SIDES,
                      const int32_t* NGPSIL);

// The element matrix (ND x ND, ND >= 3N + 4, column-major) and vector of the
// pass: the u block ALFA (C + K_u + N_u + R_u + Q_u) (+ M / DT when
// transient), the v block ALFA (C + K_v + N_v + R_v) (+ M / DT), P in the
// pressure rows of the pressure pass. The momentum right-hand sides carry the
// body force, the edge traction, the current pressures, the penalty coupling
// to the other component (and its axisymmetric term Q_v u), buoyancy, and
// ALFA N_u u (N_v v), the Newton block's partner, so that the current values
// stay a fixed point; blocks already in the matrix are not subtracted again.
void segr2d_system(const Segr2dElement& W, const Segr2dSettings& S, double* SKE, int ND, double* F);

}  // namespace zirf
