#pragma once
// Element matrix and right-hand side of the coupled tetrahedral scheme: flow
// with a transported kind-5 scalar (storage, convection, conduction), in
// incremental form (K acts on the increments, F is the residual at the
// current values), with Newton-linearised convection, and incompressibility by
// velocity-pressure coupling (mixed form, PENALT <= 0; only the 4- and
// 5-function kinds couple) or by a penalty term (PENALT > 0).
#include <cstdint>

#include "elements/flow_constants.h"
#include "fluid_tet/tet_element.h"
#include "fluid_tet/tet_face_loads.h"

namespace zirf {

// Words shared by every element of one loop call.
// FB2 and FB3 are the body force along y and z.
struct TetFlowSettings : FlowConstants {
  double GUSM = 0;     // density
  double AMI = 0;      // viscosity
  double CC = 0;       // specific heat of the element's material
  double AKT = 0;      // conductivity of the element's material
  bool COUPLE = true;  // form the velocity-pressure coupling at all
};

// The integrals of the first volume rule that the coupled and the segregated
// elements share; i and j over the element's functions.
struct TetFlowIntegrals {
  double C[11][11];          // rho N_i (u . grad N_j)
  double KMU[11][11];        // mu grad N_i . grad N_j
  double KTH[11][11];        // k grad N_i . grad N_j
  double M[11][11];          // rho N_i N_j
  double NAB[3][3][11][11];  // rho (du_a/dx_b) N_i N_j
  double B2[11], B3[11];     // body forces along y and z
};

// Clears the parts of W that an element of N functions uses (rows and
// columns below N): clearing the whole record would cost more than the
// element's integrals of the small kinds.
void clear_flow_integrals(TetFlowIntegrals& W, int N);

// Adds point P of weight WJ (the rule weight times the volume factor) of an
// element of N functions: density GUSM, viscosity AMI, conductivity AKT, the
// body forces per unit volume F2 and F3 along y and z.
void add_flow_integrals(TetFlowIntegrals& W, const TetPoint& P, int N, double WJ, double GUSM,
                        double AMI, double AKT, double F2, double F3);

// Integrals of one element, i and j over its functions.
struct TetFlowSums : TetFlowIntegrals {
  double PAB[3][3][11][11];  // PENALT (dN_i/dx_a)(dN_j/dx_b)
  double G[3][11][4];        // -(dN_i/dx_a) L_q
  // rho c (dT/dx_b) N_i N_j: how the convection of kind 5 changes with the
  // velocities; formed (heat) only under buoyancy with a heat capacity.
  double HT[3][11][11];
  bool heat = false;
  TetFaceTerms FACE;  // the loads of the listed faces and their derivatives
};

// Integrates E's volume passes (and, when FACES is not null, its listed
// faces) and writes K (E.NE x E.NE, column-major) and, when F is not null,
// F (E.NE). SUMS is the caller's work area.
void tet_coupled_element(const TetFlowSettings& S, const TetElement& E, const TetFaces* FACES,
                         TetFlowSums& SUMS, double* K, double* F, TetDetReport& REP);

// K and, when F is not null, F of E from its integrals SUMS (the work of
// tet_coupled_element after its integration); without NEWTON the convection
// enters K by the transporting velocity alone (no N_ab or HT blocks).
void tet_coupled_system(const TetFlowSettings& S, const TetElement& E, const TetFlowSums& SUMS,
                        bool NEWTON, double* K, double* F);

}  // namespace zirf
