#pragma once
// The node update of the coupled scheme: the solution X of the last solve,
// indexed by equation number, into the node values; ID holds the equation
// numbers in rows of 11 words per node.
#include <cstdint>

namespace zirf {

// Adds X to the current level of DOF kinds 1 to 5 of every node that has an
// equation for the kind.
void ADDINCR(double* GNODE, const double* X, const int32_t* ID, int NP);

}  // namespace zirf
