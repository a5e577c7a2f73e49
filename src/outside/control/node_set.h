#pragma once
// The assigning counterpart of the coupled scheme's ADDINCR, for a caller
// that solves for values: another name of SOLNODE.
#include "outside/elements/node_values.h"

namespace zirf {

// The current level of DOF kinds 1 to 5 of every node with an equation e for
// the kind becomes X(e).
inline constexpr auto& NODSET = SOLNODE;

}  // namespace zirf
