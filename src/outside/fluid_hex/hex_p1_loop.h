#pragma once
// The older corner-pressure hexahedral loop of a projection scheme, which the
// analysis does not call. A test or a later driver calls it with the
// hexahedral list, the solver switches, the pass code NPASS and the scheme
// code METOD:
//
//   FLUHEXP1(list, ALFA, IKEEPK, ISYMSK, ITER, NPASS, METOD)
//
// Rows of 8 to 21 nodes with a trilinear pressure at the eight corners (word
// 4 of each corner); a 9-node row is its eight corners and a centre without
// unknowns. At entry the prescribed values of every node are written into the
// current level from their time functions. One material for every element:
// GUSM (rho) and AMI (mu) of the list. Per element, with the plain shape
// routine HEXSHP and the pressure functions Np_a it returns (corner functions
// plus the upwind term of the upwind switch):
//   M = rho N_i N_j,  V = mu grad N_i . grad N_j,  A = rho N_i (v_old . grad N_j)
//   Lp(a, b) = grad N_a . grad N_b (corners),  Gk(i, a) = (dN_i/dx_k) Np_a (PENALT below 1)
//   Pkl = PENALT (dN_i/dx_k)(dN_j/dx_l) on the reduced rule (PENALT above 0)
// The pass code chooses the step of the scheme (rows of velocity k at node i,
// pressure row a):
//   1 predictor   matrix M (NSTAC 0)  rhs (M - DT (V + A)) u_old (NSTAC 0) - DT G p_old
//   2 correction  matrix M (NSTAC 0)  rhs M u_cur (NSTAC 0) - DT G (p_cur - p_old)
//   0 pressure    matrix Lp (METOD 4) rhs -(rho / DT) G^T u_cur + Lp p_old (METOD 4)
//   5 correction  no system terms: the current velocities of every element's
//                 nodes receive G p_cur, element by element
//   3, 4          no pass terms
// and on every pass ALFA Pkl in the matrix with -Pkl u_cur, body forces FB2 and
// FB3 times rho (1 + BETA TETAO) on the v and w rows and, for ELCTL.INDFL 1,
// the traction of the current solution on loaded faces (reduced rule) on the
// right-hand side. Assembly by the solver switches (solvers/element_assembly.h).
//
// Temperatures get no terms: a free temperature equation stops the run with a
// message, as do a free unknown of a 9-node centre, a free pressure of a
// non-corner node, pass codes outside 0..5 and the limits of
// hex_older_loops.h.
#include "common/loop_args.h"

namespace zirf {

void FLUHEXP1(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER, int NPASS,
              int METOD);

}  // namespace zirf
