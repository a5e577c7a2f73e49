#pragma once
// Refusals of 2D models that the prescribed motions or the split-step scheme
// cannot run. Each stops the run with a message that names the value and the
// card that gave it, on the console and the listing.
#include <cstdint>

namespace zirf {

// The values of the motion cards against the model (MOVBND, CTLGEN):
//  - code 3 needs NP >= 2 NBIN + 2 (two inflow lines at the end of the nodes);
//  - code 1 with tabulated inflow (ITABV 1) needs NCOLN <= NUMZAD and < NP;
//  - code 11 needs a node with both velocities prescribed (its number sizes
//    the groups of the wall);
//  - a code that moves the mesh (2, 5, 11, and 1 without tabulated inflow)
//    needs IALE 1 or 2, whose loops convect relative to the mesh, and a
//    positive DT in every period (the mesh velocity divides by it).
// ID holds the ordinary numbering (0: no equation); VREME the periods' DT.
void check_motion_model(const int32_t* ID, int NP, int NUMZAD, const double* VREME, int NPER,
                        int IIZLAZ);

// The split-step scheme of 2D models (METOD 2): planar (INDAX 0), mixed
// (PENALT < 1), node cards of five codes (INDFL 1 or 2), no free temperature
// and at least one prescribed pressure.
void check_planar_split(const int32_t* ID, int NP, int INDFL, int INDAX, double PENALT, int IIZLAZ);

}  // namespace zirf
