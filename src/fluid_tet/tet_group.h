#pragma once
// What the tetrahedral loops share before they form a group: the checks of
// the group and the words of the element terms taken from the loop's list.
#include <cstdint>

#include "common/loop_args.h"
#include "fluid_tet/tet_coupled_terms.h"

namespace zirf {

// Stops the run with a message on the console and channel IUNIT when NDIM is
// not a kind of the tetrahedral family (4, 5, 8, 10 or 11 functions).
void tet_require_kind(int NDIM, int IUNIT);

// The words of the coupled element terms that the list gives for the whole
// group (the material words CC and AKT are set per element by the loop).
TetFlowSettings tet_flow_settings(const LOOPARGSTET& LA);

}  // namespace zirf
