#pragma once
// An older element loop of the coupled tetrahedral scheme, kept beside
// TETCOUP; the analysis does not call it. It differs from TETCOUP in that it
// refreshes the prescribed values itself, reads the row's last word as the
// node of a pressure that the element shares (0: its own corners), takes the
// heat words of the list for every element, forms no Newton blocks, couples
// velocity and pressure through the gradients of the vertex functions
// whenever PENALT < 1 (with the penalty terms too when 0 < PENALT < 1), and
// has the pressure terms of an older segregated scheme in mode 4.
#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// Reads of the list as TETCOUP, without NDVEC, plus NUMZAD, NZAD, ZADVR, TABF,
// ITFMAX, NTABFT and TIME (the prescribed values written into GNODE at entry).
// MODE 4 with pass word IPASS:
//   0 or 4: the pressure block gets sum_i sum_a H_a(i,q) G_a(i,r) / D(i)
//           (PENALT < 1), H_a(i,q) the integral of dN_i/dx_a L_q and D(i) the
//           absolute row sum of convection and viscosity;
//   4:      the pressure rows get 0.01 times minus sum_i sum_a H_a(i,q) u_a(i);
//   5:      the free velocities of each element's nodes in GNODE grow by
//           sum_q G_a(i,q) T(q) / D(i), T(q) the kind-5 value of pressure node q.
// A shared-pressure word outside 1..NP stops the run with a message naming the
// element and the word. Returns the list's material words.
FluidMaterial TETCOUPO(const LOOPARGSTET& LA, int MODE, int IPASS);

}  // namespace zirf
