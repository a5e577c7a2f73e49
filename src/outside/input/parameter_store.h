#pragma once
// The parameter lists IPAR and RPAR (common/parameter_slots.h) filled in one call.
#include <cstdint>

#include "common/parameter_slots.h"

namespace zirf {

// Stores the 46 integers IVALS and the 11 reals RVALS into IPAR and RPAR,
// slot k from item k (the last step of the input phase, as one call).
void PARSTORE(int32_t* IPAR, double* RPAR, const int32_t (&IVALS)[kIparSlots],
              const double (&RVALS)[kRparSlots]);

}  // namespace zirf
