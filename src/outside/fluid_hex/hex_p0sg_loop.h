#pragma once
// The older constant-pressure hexahedral loop with the passes of a segregated
// scheme, which the analysis does not call. A test or a later driver calls it
// with the hexahedral list, the solver switches, the pass code NPASS and the
// scheme code METOD (1 coupled, 4 segregated):
//
//   FLUHEXP0SG(list, ALFA, IKEEPK, ISYMSK, ITER, NPASS, METOD) -> last material
//
// Rows of 8 to 21 nodes with one pressure per element, word 4 of the row's
// last node (hex_older_loops.h: a 9-node row is its eight corners and a centre
// that holds the pressure). Solid rows of fluid-solid problems are skipped; each
// element takes its material from FLUMTAB by its domain word. Per element, with
// the plain shape routine HEXSHP and plain test functions:
//   C  = DT rho N_i (v . grad N_j)  (v relative to VMESH when IALE is 1)
//   D  = DT mu grad N_i . grad N_j,  KT = k grad N_i . grad N_j,  M = rho N_i N_j
//   Bk = rho c N_i N_j dT/dx_k,  Gk(i) = -dN_i/dx_k (PENALT below 1)
//   P  = NGAUSS^3 G^T G,  Pkl = PENALT (dN_i/dx_k)(dN_j/dx_l) on the reduced rule
// and the system
//   velocity k, k:   ALFA (C + D) + M (NSTAC 0)      rhs  M u_old (NSTAC 0)
//   velocity k, l:   ALFA Pkl (PENALT above 0)       rhs  -Pkl u_l
//   velocity, p:     ALFA Gk both ways               rhs  -Gk p, -G^T u (METOD 1)
//   p, p:            P (METOD 4)
//   T, T:            ALFA (c C + KT) + c M / DT (NSTAC 0)
//   T, velocity k:   ALFA Bk                         rhs  -(B u + KT T), -c M (T - T_old) / DT
// with body forces FB2 and FB3 times rho (1 + BETA TETAO) on the v and w rows
// and, for ELCTL.INDFL 1, the traction of the current solution on loaded
// faces (rule of the last volume pass: none with NGAUSS 1 and a penalty).
// Assembly by the solver switches (solvers/element_assembly.h).
//
// The segregated scheme's pass codes other than 4 would scale by momentum
// coefficients that this loop has no means to form: they stop the run with a
// message, as do scheme codes other than 1 and 4 and the limits of
// hex_older_loops.h. Returns the material of the last fluid element (the
// list's words when there is none).
#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

FluidMaterial FLUHEXP0SG(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER,
                         int NPASS, int METOD);

}  // namespace zirf
