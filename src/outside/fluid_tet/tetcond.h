#pragma once
// Meshes of 4-node tetrahedra computed as quadratic 10-node tetrahedra whose
// six mid-edge nodes exist only inside the element: each element is formed
// with ten functions in node-interleaved slots (four per node: the velocity
// components and the pressure) and its mid-edge unknowns are removed by
// static condensation, so that only the corners reach the system. The
// element has no pressure terms: the loop serves the penalty form. The
// analysis does not call these routines.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"
#include "elements/surface_index.h"

namespace zirf {

inline constexpr int kTetCondSlots = 40;

// One element as TETCONDEL takes it: slot 4 (i - 1) + a of node i holds
// velocity component a (1..3) or the pressure (a = 4); nodes 1..4 are the
// corners, 5..10 the mid-edge nodes on the edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4.
struct TetCondElement {
  int IEL = 0;
  int32_t corners[4] = {};
  double X[21 * 3] = {};  // coordinates of the ten nodes, tet_x layout
  double U[kTetCondSlots] = {};
  double U0[kTetCondSlots] = {};
  int32_t FLAG[kTetCondSlots] = {};  // input code of the slot's DOF kind
};

// K (40 x 40, column-major) and F (40) of the element: the coupled
// tetrahedral element of ten functions (convection with its Newton blocks,
// viscosity, mass over DT when transient, the penalty terms when PENALT > 0,
// body forces, the tractions of its listed faces) in interleaved slots. The
// pressure slots get nothing. With an analysis kind (ELCTL.INDFL) other than
// 0 and 1 the first traction component is dropped. With ISYMSK 1 K is
// replaced by its symmetric part; unless ISPARS is 1 the rows and columns of
// slots whose flag is 1 are cleared (F keeps them). Points where the Jacobian
// cannot be inverted add nothing.
void TETCONDEL(const LOOPARGSTET& LA, const TetCondElement& C, const SurfaceIndex& faces, double* K,
               double* F);

// The loop: prescribed values at LA.TIME into GNODE first; then for every row
// of NEL (NDIM 4; the domain word is not read) the element with mid-edge
// coordinates and values halfway between the corners and mid-edge flags the
// bitwise AND of the corners' codes (ICODE, the input codes in IDROW layout),
// condensed over its mid-edge velocity slots that carry terms, and its corner
// block added to the nonsymmetric skyline. PENALT <= 0, NDIM other than 4, a
// corner pressure with an equation, or a singular mid-edge block stop the run
// with a message. Returns the list's material words.
FluidMaterial TETCOND(const LOOPARGSTET& LA, const int32_t* ICODE);

}  // namespace zirf
