#include "control/main_program.h"

#include <cstdint>
#include <new>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define ZIRF_HAVE_MXCSR 1
#endif

#include "common/array_utils.h"
#include "common/memory_limits.h"
#include "common/records.h"
#include "common/run_lock.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "control/period_loop.h"
#include "control/run_end.h"
#include "control/step_setup.h"
#include "input/input_driver.h"
#include "solvers/sparse_out_of_core.h"

namespace zirf {

void set_flush_to_zero() {
#ifdef ZIRF_HAVE_MXCSR
  _mm_setcsr(_mm_getcsr() | 0x8040u);  // FTZ (bit 15) and DAZ (bit 6)
#endif
}

void MAINPR() {
  // The main program's period tables: the input phase refuses more periods.
  int32_t NTABF[MAXPERIODS + 4] = {};
  double VREME[MAXPERIODS] = {};
  int NPER = 0;
  int LMAX = 1;
  try {
    // Before the dialogue: a second run in this folder must not touch a file.
    LOCKRUN();
    // A folder for the sparse solver's factors that cannot serve is refused
    // now, not after the input and the first assembly.
    (void)out_of_core_folder();
    set_flush_to_zero();
    hold_work_array(MTOT);
    // Every reservation is tested against what the array holds.
    INPDRV(static_cast<int>(A.size()), LMAX, NTABF, VREME, NPER);
  } catch (const RunStop& stop) {
    say_run_end(stop, RunPlace{});
    throw;
  } catch (const std::bad_alloc&) {
    say_refused_allocation();
    const RunStop stop{kStopFailure, no_memory_cause()};
    say_run_end(stop, RunPlace{});
    throw stop;
  }
  int IND = 0;
  DIVTEST(LMAX, 2, IND);
  if (IND == 0) LMAX += 1;
  PERLOOP(NTABF, VREME, NPER, 1, LMAX, STEPSET);
}

}  // namespace zirf
