#pragma once
// Element integrals and element systems of the segregated scheme on
// tetrahedra: each pass solves for the new values of one DOF kind (the
// pressure, then the velocity components x, y, z), so the element system is in
// total form, with the prescribed values and the other kinds' current values
// moved to the right-hand side. Two forms share it:
//   SEGREGATED  the segregated loop (4, 10 or 11 functions): Newton blocks in
//               the velocity blocks and in the row-sum diagonals; only the
//               diagonal velocity blocks and the pressure block are formed.
//   SPLIT_ROW   the tetrahedra cut from split rows (4 functions): no Newton
//               blocks, one diagonal for all components, plus the penalty
//               cross blocks, the velocity-pressure coupling and the kind-5
//               (heat) block, which the other schemes number.
// Positions follow the element vector of tet_element.h.
#include <cstdint>

#include "elements/flow_constants.h"
#include "elements/prescribed_nodes.h"
#include "elements/surface_index.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_element.h"
#include "solvers/element_assembly.h"

namespace zirf {

enum class TetSegrForm { SEGREGATED, SPLIT_ROW };

// Words shared by every element of one loop call.
struct TetSegrSettings : FlowConstants {
  TetSegrForm FORM = TetSegrForm::SEGREGATED;
  double GUSM = 0;  // density
  double AMI = 0;   // viscosity
  double AKT = 0;   // conductivity (kind-5 block of the split-row form)
  double CC = 0;    // specific heat (the same)
  int METOD = 4;    // 4: the passes of the segregated scheme
  int IPMASK = 0;   // pass mask: 0 pressure, 1 to 3 the velocity components
};

// The settings of one loop call of the given form from its list.
TetSegrSettings tet_segregated_settings(const LOOPARGSTET& LA, int METOD, TetSegrForm FORM);

// Integrals of one element; i, j, r over its N functions, k, l over its P
// pressure positions (P = 4, or 11 for 11 functions), a, b over x, y, z.
struct TetSegrSums : TetFlowIntegrals {
  double G[3][11][11];     // G_a(i, k) = -(dN_i/dx_a) psi_k (PENALT < 1)
  double A[3][11];         // row-sum diagonals of the momentum rows
  double L[11][11];        // pressure operator (PENALT < 1, METOD 4)
  double B[3][3][11][11];  // PENALT (dN_i/dx_a)(dN_j/dx_b) (PENALT > 0)
  TetFaceTerms FACE;       // the loads of the listed faces and their derivatives
};

// The work areas of one element of a segregated loop.
struct TetSegrElement {
  TetElement E;
  TetSegrSums SUMS;
  double UBAR[kTetVectorRoom];  // prescribed values of the element's unknowns
  double K[kTetMaxUnknowns * kTetMaxUnknowns];
  double F[kTetMaxUnknowns];
  double PACKED[assembly_work_size(kTetMaxUnknowns)];
};

// Integrates E: the first rule (4 points) for C, KMU, KTH, M, NAB, G and the
// body forces, the diagonals, the penalty rule, L and, when FACES is not null,
// the terms of the element's listed faces (none for 11 functions). The
// pressure functions psi of G are the vertex functions L1..L4 for 4 and 10
// functions (the corner quadratics do not sum to one) and the 11 functions
// themselves for 11. A zero diagonal leaves its term out of L.
void tet_segregated_integrals(const TetSegrSettings& S, const TetElement& E, const TetFaces* FACES,
                              TetSegrSums& W, TetDetReport& REP);

// The prescribed values of E's unknowns into UBAR (E's layout, 0 where none):
// the velocities of its nodes and the pressures of its pressure positions,
// taken at PRESSURE_NODE for every position when that is not 0.
void tet_prescribed_vector(const TetElement& E, const PrescribedNodes& FIXED, int PRESSURE_NODE,
                           double* UBAR);

// The element matrix K (NE x NE, column-major) and vector F (NE) of the pass;
// returns NE: 3N + P for the segregated form, 4N + P for the split-row form.
//
// Velocity block of component a: ALFA (C + KMU (+ N_aa) - DU) (+ M / DT when
// transient) (+ ALFA B_aa with a penalty), DU the derivative of the face
// loads. Its right-hand side: minus the block times the prescribed values,
// minus the inertia M (U - U0) / DT, minus the penalty blocks of the other
// components times their current values, plus ALFA (N_aa - DU) U_a (the
// partners of the Newton block and of the face block, so that the current
// values stay a fixed point), minus the coupling times the current pressures
// in a velocity pass of the mixed form, plus the body force and the face load.
// Outside the segregated scheme (METOD not 4) the split-row form subtracts
// every penalty block and neither the pressure nor the pressure equations
// enter. Pressure pass (IPMASK 0, METOD 4, PENALT < 1): L, with the
// right-hand side G^T A^-1 (C + KMU) U minus L times the prescribed pressures.
int tet_segregated_system(const TetSegrSettings& S, const TetElement& E, const double* UBAR,
                          const TetSegrSums& W, double* K, double* F);

}  // namespace zirf
