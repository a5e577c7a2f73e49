#pragma once
// Equation numbering of the split-step scheme: velocities leave the system
// (their old numbers stay behind as free/fixed flags) and pressures and
// temperatures are numbered again, node by node.
#include <cstdint>

namespace zirf {

// IDSPL (3 words per node, out) receives IDROW words 1-3 of every node, which
// are then cleared; words 4 and 5, where non-zero, get consecutive new numbers.
// NEQ (out) is the count of new numbers; 0 when NP < 1.
void NUMSPLIT(int32_t* IDSPL, int32_t* ID, int NP, int& NEQ);

}  // namespace zirf
