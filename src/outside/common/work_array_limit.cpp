/*
 * Lets LMAX equal LIMIT; only a larger value reaches out_of_memory.
 */
#include "outside/common/work_array_limit.h"

#include "common/work_array.h"

namespace zirf {

void MEMTEST(int LMAX, int LIMIT, int IUNIT) {
  if (LMAX > LIMIT) out_of_memory(LMAX, LIMIT, IUNIT);
}

}  // namespace zirf
