#pragma once
// The equations of the nodes against what the element loop of a
// three-dimensional model assembles: a free equation that no element holds
// has an empty row (the sparse solver stops on it, the skyline solvers skip it
// and report nothing), and some schemes leave kinds of unknowns alone.
#include <cstdint>

namespace zirf {

// NEL: NET rows of NDIM node words and the domain word; ID: equation numbers
// (11 words per node, 0 fixed). The loop is the one the dispatch table gives
// the model (METOD, PENALT, IALE). Checks, first failure stopping the run with
// a message naming the node and the kind, on the console and channel IIZLAZ:
//  - 9-node rows under the coupled and moving-mesh loops: a node word holds
//    only the kinds its place carries (the corners velocities, temperatures
//    and, under the moving-mesh loop, pressures; the centre the element
//    pressure under the coupled loop, nothing under the moving-mesh loop);
//  - the split-step scheme: no free temperature (it never advances one) and
//    at least one fixed pressure (its pressure equation is otherwise
//    singular).
// Rows of solid elements of fluid-solid problems (domain word 2, INDFL 3) hold
// no fluid unknowns; nodes outside every fluid row are not checked.
void check_loop_equations(const int32_t* NEL, int NET, int NDIM, const int32_t* ID, int NP,
                          int METOD, double PENALT, int IALE, int INDFL, int IIZLAZ);

// The split-step scheme's part of the checks above, for any element kind.
void check_split_step_codes(const int32_t* ID, int NP, int IIZLAZ);

}  // namespace zirf
