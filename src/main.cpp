// zirf: finite-element analysis of incompressible viscous flow with heat transfer.
#include <csignal>
#include <iostream>
#include <new>

#include "common/channels.h"
#include "common/run_stop.h"
#include "control/main_program.h"

int main() {
  // Past a file-size limit ("ulimit -f") a write fails and is reported with
  // the file's name, instead of the signal ending the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = zirf::kStopFailure;
  try {
    zirf::MAINPR();
  } catch (const zirf::RunStop& stop) {
    status = stop.status;
  } catch (const std::bad_alloc&) {
    zirf::console() << " NOT ENOUGH MEMORY ON THIS MACHINE FOR THE WORK ARRAY" << std::endl;
  }
  // A file that did not reach the disk whole fails the run, whatever ended it.
  if (!zirf::close_all_channels() && status == zirf::kStopNormal) status = zirf::kStopFailure;
  return status;
}
