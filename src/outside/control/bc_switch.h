#pragma once
// Constraint switching of a 2D mesh of element columns: the velocities of the
// valve elements of a column open or close by the direction of the flow
// through the column, and the velocity equations are numbered again.
#include <cstdint>

namespace zirf {

// The columns: the first element's node words 1 and 4 give NC, the elements
// of a column are EPC = NC - 1 consecutive rows, column c starting at element
// (c - 1) EPC + 1; the domain word of a row is its flag (1 flow, 2 valve).
// In a column whose first element has flag 1, S sums a quarter of the current
// Y velocities of the nodes of its flag-1 elements (1 to EPC - 1, in order);
// each flag-2 element met sets ID words 1 and 2 of its nodes to 1 (open) when
// S >= 0, else 0 (closed). Without flag-1 elements, S of element NET - EPC + 1
// decides word 2 of every third node word (1st, 4th, ...) of the flag-2
// elements. Then kinds 1 and 2 are numbered node by node (a 0 stays 0 and
// both levels of that kind in GNODE become 0; any other word gets the next
// equation), NEQ is their count and MAXATE sizes the skyline (MHT, MAXA, NWK).
//
// The run stops, with nothing changed, when NC is 1 or less, when a node
// holds an equation of another kind (the renumbered velocities would share
// its numbers), or when NEQ passes NEQMAX, the equations MHT and MAXA hold.
void BCSWITCH(double* GNODE, int32_t* ID, const int32_t* NEL, int NET, int NP, int NDIM, int& NEQ,
              int& NWK, int32_t* MHT, int32_t* MAXA, int IUNIT, int NEQMAX);

}  // namespace zirf
