#pragma once
// Numbering of the fluid equations by column groups: the DOF kinds of one pass
// are numbered over all nodes before the next pass starts.
#include <cstdint>

namespace zirf {

// Renumbers the equations of ID (words holding a positive number keep an
// equation) in the passes velocities (kinds 1-3), temperature (5), pressure (4).
// A positive PENALT gives every planar node a pressure equation and takes
// every spatial node's away. NETIP other than 2 and 3 renumbers nothing.
void EQNUMG(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);

// Numberings that treat the words of ID as input codes (0 or less free):
// node by node (EQNUMN) or by the column groups of EQNUMC and EQNUMC2, which
// differ in the word a positive PENALT fixes for planar nodes.
void EQNUMN(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);
void EQNUMC(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);
void EQNUMC2(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);

// After a renumbering of ID: a DOF kind 1-5 that has no equation any more is
// fixed in the input codes ID2 too, so that no pass of the segregated scheme
// numbers an unknown the input left without one.
void fix_unnumbered_codes(const int32_t* ID, int32_t* ID2, int NP);

}  // namespace zirf
