#include "outside/output/motion_output_count.h"

#include "common/records.h"

namespace zirf {

void MOTOUTCNT() {
  // An interval of 0 or less names no output steps; the words stay as they are.
  if (RSTDAT.NOUTIV <= 0) return;
  MOVBND.MOTI3 = (RSTDAT.NOUTL - RSTDAT.NOUTF) / RSTDAT.NOUTIV + 1;
  MOVBND.MOTC *= RSTDAT.NOUTIV;
}

}  // namespace zirf
