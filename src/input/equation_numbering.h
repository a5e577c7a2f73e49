#pragma once
// Numbering of the fluid equations by column groups: the DOF kinds of one pass
// are numbered over all nodes before the next pass starts.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zirf {

// Renumbers the equations of ID (words holding a positive number keep an
// equation) in the passes velocities (kinds 1-3), temperature (5), pressure (4).
// The penalty form (penalty_form) takes every node's pressure equation away.
// NETIP other than 2 and 3 renumbers nothing.
void EQNUMG(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP);

// Whether the element rows of kind NETIP take the penalty form, which has no
// pressure unknowns: on planar rows PENALT 1.0 and more (below it the mixed
// form runs with the penalty terms added); on spatial rows any PENALT above 0
// (the caller passes 0 for 9-node hexahedra, which keep their centre
// pressures below 1.0).
bool penalty_form(double PENALT, int NETIP);

// Takes the pressure equation (kind 4) of every node of ID away and numbers
// the equations that stay node by node over kinds 1 to KINDS, as the node
// cards numbered them.
void drop_pressure_equations(int32_t* ID, int& NEQF, int NP, int KINDS);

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
