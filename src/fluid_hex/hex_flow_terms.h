#pragma once
// Flow and heat terms of one 8-node hexahedron of the coupled implicit scheme:
// Newton-linearised incompressible Navier-Stokes in velocity-pressure form
// with an optional penalty form of continuity, and the heat equation with
// convection and conduction. The terms are gathered point by point into 8 x 8
// blocks and placed into the element matrix and the residual once per element.
//
// Unknowns of the element (the order of the matrix, the vector and ELEMLM):
// VX 1-8, VY 1-8, VZ 1-8, the 8 pressures, T 1-8 (hex_unknown below).
#include "elements/flow_constants.h"
#include "elements/hex_shape.h"

namespace zirf {

inline constexpr int kHexNodes = 8;
inline constexpr int kHexUnknowns = 40;

// Position (1-based) of unknown `kind` of local node i: kind 1-3 the velocity
// components, 4 the pressure, 5 the temperature.
inline constexpr int hex_unknown(int kind, int i) { return (kind - 1) * kHexNodes + i; }

// Entry (i, j) of an 8 x 8 block, column-major, 1-based.
inline constexpr int blk(int i, int j) { return (j - 1) * kHexNodes + (i - 1); }

// The blocks of one element, cleared at its start.
struct HexFlowBlocks {
  double C[64];      // convection        rho N_i (v . grad N_j)
  double V[64];      // viscous           mu_eff grad N_i . grad N_j
  double M[64];      // mass              rho N_i N_j
  double NB[9][64];  // convection Newton rho g_ab N_i N_j, NB[3(a-1)+(b-1)]
  double KT[64];     // conduction        k grad N_i . grad N_j
  double HB[3][64];  // heat Newton       rho c (dT/dx_b) N_i N_j
  double G[3][64];   // coupling G_a(i, k): velocity node i, pressure unknown k
  double P[9][64];   // penalty           PENALT dN_i/dx_a dN_j/dx_b
  double BV[8];      // body force of the VY rows at temperature 0
  double BW[8];      // body force of the VZ rows at temperature 0
  double GT[2];      // BETA FB2, BETA FB3: the body force falls by GT M T along y and z
  bool coupled;      // G was built (PENALT below 1.0)
  bool penalised;    // P was built (PENALT above 0.0)

  void clear();

  // Body force on the velocity row of component A (1-3) of local node I at
  // the temperatures of the element's values U (in the order of the unknowns).
  double body_force(int A, int I, const double* U) const;
};

// Material and switches that the point terms read: of the flow constants
// PENALT, BETA, TETAO, FB2, FB3 and IUPW (1: balancing diffusion along the
// flow), and the element's own words.
struct HexFlowProps : FlowConstants {
  double RHO = 0;    // GUSM
  double CP = 0;     // CC
  double COND = 0;   // AKT
  double HDIAG = 0;  // distance between element nodes 1 and 7
  // false: every pressure unknown is interpolated by the constant 1; true: the
  // pressure of node k by its weighting function W_k of the shape routine.
  bool SHAPE_PRESSURE = false;
};

// Terms of one volume point. PT holds the shape data (PJ, H, the gradients DV
// and DT of the current nodal values); VX, VY, VZ is the convecting velocity
// (relative to the mesh when the mesh moves); W is the Gauss weight product
// times the Jacobian determinant; AMI the viscosity after the viscosity law.
void hex_volume_terms(HexFlowBlocks& B, const HexPoint& PT, double VX, double VY, double VZ,
                      double W, double AMI, const HexFlowProps& P);

// Penalty terms of one point of the reduced rule.
void hex_penalty_terms(HexFlowBlocks& B, const HexPoint& PT, double W, double PENALT);

// Element matrix SKE (NDES x NDES, column-major; cleared here, the first 40
// rows and columns filled) and residual FE (NDES values, cleared here) from the
// blocks, the current values U and the previous-step values U0 (40 each, in
// the order of the unknowns), plus the body force at the temperatures of U,
// whose derivative enters the temperature columns of the velocity rows. RDT is
// 1/DT for a transient step and 0 for a steady one. VM, the nodal mesh
// velocities in x, y, z blocks, is given when the blocks convect by the
// velocity relative to the mesh, so that the temperature's residual does too;
// null otherwise.
void hex_element_system(const HexFlowBlocks& B, const double* U, const double* U0, const double* VM,
                        double ALFA, double RDT, double CP, double* SKE, int NDES, double* FE);

}  // namespace zirf
