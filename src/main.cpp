// zirf: finite-element analysis of incompressible viscous flow with heat transfer.
#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/blas_threads.h"
#include "common/channels.h"
#include "common/memory_limits.h"
#include "common/process_end.h"
#include "common/run_stop.h"
#include "control/main_program.h"
#include "control/program_arguments.h"
#include "solvers/mumps_calls.h"

int main(int argc, char** argv) {
  zirf::restore_cpus_after_library_start();
  zirf::start_solver_processes(&argc, &argv);
  const int early = zirf::take_program_arguments(std::vector<std::string>(argv + 1, argv + argc),
                                                 std::cout, std::cerr);
  if (early >= 0) zirf::end_process(early);
  // Past a file-size limit ("ulimit -f") a write fails and is reported with
  // the file's name, instead of the signal ending the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = zirf::kStopFailure;
  try {
    zirf::MAINPR();
  } catch (const zirf::RunStop& stop) {
    status = stop.status;
  } catch (const std::bad_alloc&) {
    zirf::console() << " " << zirf::no_memory_cause() << std::endl;
  }
  // A file that did not reach the disk whole fails the run, whatever ended it.
  if (!zirf::close_all_channels() && status == zirf::kStopNormal) status = zirf::kStopFailure;
  zirf::end_process(status);
}
