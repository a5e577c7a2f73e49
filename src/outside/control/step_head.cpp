/*
 * Writes the step header through a single format per language, with the same three values in the
 * same order.
 */
#include "outside/control/step_head.h"

#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

void STEPHEAD(int NNPER, int NSTEP, double TIME, int IUNIT) {
  // Each slash in the format starts a new line. I5 leaves room for a period or step number up to
  // 99999.
  if (ILANG == 1)
    fwrite(IUNIT,
           "(11X,'PERIOD NUMBER ......................... NNPER =',I5,/,"
           "11X,'STEP NUMBER ........................... NSTEP =',I5,/,"
           "11X,'TIME ................................ TIME =',E10.3)",
           {NNPER, NSTEP, TIME});
  else if (ILANG == 0)
    fwrite(IUNIT,
           "(11X,'PERIOD BROJ ........................... NNPER =',I5,/,"
           "11X,'KORAK BROJ ............................ NSTEP =',I5,/,"
           "11X,'VREME ............................... TIME =',E10.3)",
           {NNPER, NSTEP, TIME});
}

}  // namespace zirf
