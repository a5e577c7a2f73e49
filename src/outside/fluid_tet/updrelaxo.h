#pragma once
// The older variant of the segregated scheme's node update.
#include <cstdint>

namespace zirf {

// RELAXF := 0.99; the pressure pass (IPMASK 0) blends as UPDRELAX does with
// the weights 0.99 and 1 - 0.99, the velocity passes take the solution as the
// new value (SOLNODE).
void UPDRELAXO(double* GNODE, const double* X, const int32_t* ID, int NP, int IPMASK);

}  // namespace zirf
