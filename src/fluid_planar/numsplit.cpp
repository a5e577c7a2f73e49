#include "fluid_planar/numsplit.h"

namespace zirf {

void NUMSPLIT(int32_t* IDSPL, int32_t* ID, int NP, int& NEQ) {
  NEQ = 0;
  for (int i = 0; i < NP; ++i) {
    int32_t* idrow = ID + 11 * static_cast<int64_t>(i);
    int32_t* flags = IDSPL + 3 * static_cast<int64_t>(i);
    for (int k = 0; k < 3; ++k) {
      flags[k] = idrow[k];
      idrow[k] = 0;
    }
    // Pressure before temperature at every node; any non-zero entry is free.
    for (int k = 3; k < 5; ++k) idrow[k] = idrow[k] != 0 ? ++NEQ : 0;
  }
}

}  // namespace zirf
