#include "control/period_loop.h"

#include <new>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/memory_limits.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "control/run_end.h"
#include "control/step_setup.h"
#include "solvers/sparse_solver.h"

namespace zirf {

namespace {

// The closing line gives the time the steps run at: a restart's clock starts
// at the initial-state file's time.
// How often the run analysed and factorised a sparse system, at every end
// of the run (the normal one as well comes here).
void say_sparse_tally(int IUNIT) {
  const std::string line = sparse_tally_line();
  if (line.empty()) return;
  console() << line << '\n';
  if (chan_is_open(IUNIT)) chan(IUNIT) << line << '\n';
}

void end_at(const RunStop& stop, int KOR, int IPER, double TIME) {
  const RunPlace at{false, KOR, IPER, TIME + initial_state_time()};
  say_sparse_tally(kListingChannel);
  // The triplets of a failed run's last system are of no use, and can be large.
  if (stop.status != kStopNormal && SOLPTR.ISPARS == 1) discard_triplet_file();
  say_run_end(stop, at);
}

}  // namespace

void PERLOOP(const int32_t* NTABF, const double* VREME, int NPER, int LAHEAD, int LMAX,
             StepRoutine step) {
  // The time is the running sum of the steps' DT, one addition at a time.
  double TIME = 0.0;
  int KOR = 0;
  int IPER = 0;
  try {
    for (int i = 1; i <= NPER; ++i) {
      IPER = i;
      const double DT = VREME[i - 1];
      for (int k = 1; k <= NTABF[i - 1]; ++k) {
        ++KOR;
        TIME += DT;
        TIME = step(LAHEAD, i, LMAX, TIME, DT, KOR);
      }
    }
    ENDRUN(kListingChannel);
  } catch (const RunStop& stop) {
    end_at(stop, KOR, IPER, TIME);
    throw;
  } catch (const std::bad_alloc&) {
    say_refused_allocation();
    const RunStop stop{kStopFailure, no_memory_cause()};
    end_at(stop, KOR, IPER, TIME);
    throw stop;
  }
}

void ENDRUN(int IUNIT) {
  fwrite(IUNIT,
         "(/,/,78('*'),/,'.............................END OF ANALYSIS"
         "....................................',/,78('*'),/)");
  // The end is announced only when every file was written whole.
  check_written_files();
  fline(console(), {"END OF CALCULATION"});
  // A segregated run that converged has stopped at an output step before.
  stop_run(kStopNormal, CTLGEN.METOD == 4
                            ? "THE LAST STEP WAS REACHED; THE SEGREGATED PASSES HAD NOT CONVERGED "
                              "AT AN OUTPUT STEP"
                            : "THE LAST STEP WAS REACHED");
}

}  // namespace zirf
