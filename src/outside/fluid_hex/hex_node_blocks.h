#pragma once
// Node-pair blocks of hexahedra of up to 21 shape nodes, summed over the
// integration points of one element: the terms of the flow and heat
// equations that the older hexahedral loops and the sub-cells of the
// tetrahedral macro-element share. Each loop places them into its own element
// matrix and vector.
#include "elements/hex_shape.h"

namespace zirf {

inline constexpr int kMaxHexShapeNodes = 21;

// Material and load words of the point terms.
struct NodeBlockProps {
  double RHO = 0;           // density
  double MU = 0;            // viscosity of the viscous block
  double COND = 0;          // conductivity
  double CP = 0;            // specific heat
  double FB2 = 0, FB3 = 0;  // body forces per unit mass of the v and w rows
  double LIFT = 1;          // 1 + BETA TETAO
};

struct NodeBlocks {
  int NS = 8;  // shape nodes; entry (i, j) of a block at at(i, j)
  static constexpr int kSize = kMaxHexShapeNodes * kMaxHexShapeNodes;
  double C[kSize];      // convection   rho N_i (v . grad N_j)
  double V[kSize];      // viscous      mu grad N_i . grad N_j
  double M[kSize];      // mass         rho N_i N_j
  double KT[kSize];     // conduction   k grad N_i . grad N_j
  double NB[9][kSize];  // Newton       rho (dv_a/dx_b) N_i N_j, NB[3(a-1)+(b-1)]
  double HB[3][kSize];  // heat Newton  rho c (dT/dx_b) N_i N_j
  double P[9][kSize];   // penalty      f (dN_i/dx_a)(dN_j/dx_b), P[3(a-1)+(b-1)]
  double BV[kMaxHexShapeNodes], BW[kMaxHexShapeNodes];  // body force of the v and w rows

  int at(int i, int j) const { return (j - 1) * NS + (i - 1); }
  // Clears the blocks of an element of ns shape nodes.
  void clear(int ns);
};

// Terms of one volume point: PT from the shape routine (H, PJ and the
// gradients DV, DT of the current nodal values), (VX, VY, VZ) the convecting
// velocity, W the weight times the Jacobian determinant.
void add_flow_point(NodeBlocks& B, const HexPoint& PT, double VX, double VY, double VZ, double W,
                    const NodeBlockProps& P);

// Penalty terms of one point: P_ab += F W (dN_i/dx_a)(dN_j/dx_b).
void add_penalty_point(NodeBlocks& B, const double* PJ, double W, double F);

}  // namespace zirf
