#pragma once
// Terms of the tetrahedral macro-element (tet15_loop.h): one call adds the
// part of one sub-cell, or the penalty of the whole tetrahedron, into the
// macro-element's 45 x 45 matrix and 45-entry vector.
//
// Unknowns, locally and in the macro-element alike, node by node: position
// 3 (n - 1) + c is velocity component c of node n.
//
// NN 8, a hexahedral sub-cell: on 2 x 2 x 2 points of HEXSHPDET (velocities
// relative to the mesh velocities VM when IALE is 1), with rho GUSM and mu
// AMI of the list,
//   S(i, i) = ALFA (C + L + B(ii)) + M / DT (NSTAC 0),  S(i, j) = ALFA B(ij),
//   C = rho N_l (v . grad N_m), L = mu grad N_l . grad N_m, M = rho N_l N_m,
//   B(ij) = rho N_l N_m dv_i/dx_j,
// and the penalty (PENALT above 0) ALFA P(ij), P(ij) = (1 / PENALT)
// (dN_l/dx_i)(dN_m/dx_j) at the centre with weight 8. The vector is
// -(C + L) U - M (U - U0) / DT - P U plus the body forces FB2 and FB3 times
// rho (1 + BETA TETAO) on the v and w rows.
// NN 4, the whole tetrahedron of the first four nodes of X: only the penalty
// P(ij) = -0.8E5 PENALT V (dN_l/dx_i)(dN_m/dx_j) of the linear functions, V
// the signed volume of SHPTET4 (of the sign of the sub-cell Jacobians for
// either vertex order), with -P U on the right-hand side.
//
// ISYMSK 1 symmetrises the local matrix before it is added. Loaded faces add
// nothing: a tetrahedral row does not say which sub-cell faces lie on a loaded
// face of the tetrahedron.
#include <cstdint>

#include "common/loop_args.h"

namespace zirf {

inline constexpr int kMacroNodes = 15;
inline constexpr int kMacroUnknowns = 45;

// U, U0: current and previous velocities of the call's nodes, node by node;
// VM: their mesh velocities (read when IALE is 1); X: their coordinates,
// X(i, c) at (c - 1) 21 + (i - 1); NODES: the macro node of each local node
// (also the node numbers of HEXSHPDET's determinant block); SKE (45 x 45,
// column by column) and FE: the macro-element's matrix and vector.
void FLUTET15SUB(const LOOPARGS3D& LA, double ALFA, int ISYMSK, int NN, const double* U,
                 const double* U0, const double* VM, const double* X, int IEL, const int32_t* NODES,
                 double* SKE, double* FE);

}  // namespace zirf
