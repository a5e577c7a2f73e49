/*
 * Copies two whole arrays, whose lengths the parameter types fix; IPAR and RPAR must have room for
 * them.
 */
#include "outside/input/parameter_store.h"

#include <algorithm>
#include <iterator>

namespace zirf {

void PARSTORE(int32_t* IPAR, double* RPAR, const int32_t (&IVALS)[kIparSlots],
              const double (&RVALS)[kRparSlots]) {
  std::copy(std::begin(IVALS), std::end(IVALS), IPAR);
  std::copy(std::begin(RVALS), std::end(RVALS), RPAR);
}

}  // namespace zirf
