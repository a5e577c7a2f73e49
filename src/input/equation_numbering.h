#pragma once
// Numbering of the fluid equations by column groups: the DOF kinds of one pass
// are numbered over all nodes before the next pass starts.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zirf {

// Renumbers the equations of ID (words holding a positive number keep an
// equation) in the passes velocities (kinds 1-3), temperature (5), pressure (4).
// A positive PENALT gives every planar node a pressure equation and takes
// every spatial node's away. NETIP other than 2 and 3 renumbers nothing.
void EQNUMG(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);

// Word K of every node of ID := VALUE.
void set_id_word(int32_t* ID, int NP, int K, int value);

// Numbers the kinds of every pass over all nodes, node by node within a pass,
// and returns the count. With CODES a word of 0 or less is free (an input
// code); otherwise a positive word marks an existing equation.
int number_id_passes(int32_t* ID, int NP, std::initializer_list<std::vector<int>> passes,
                     bool codes);

// After a renumbering of ID: a DOF kind 1-5 that has no equation any more is
// fixed in the input codes ID2 too, so that no pass of the segregated scheme
// numbers an unknown the input left without one.
void fix_unnumbered_codes(const int32_t* ID, int32_t* ID2, int NP);

}  // namespace zirf
