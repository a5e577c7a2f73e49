#pragma once
// The last line of every run, on the console and in the listing: where the
// run ended and why, so that a user need not read back through the iteration
// lines to learn whether it converged, ran out of steps or failed.
#include <string>

#include "common/run_stop.h"

namespace zirf {

// Where a run was when it ended: the input phase, or step KOR of period IPER
// at TIME.
struct RunPlace {
  bool input_phase = true;
  int KOR = 0;
  int IPER = 0;
  double TIME = 0.0;
};

// The line for STOP at AT (with its leading blank, without a newline). A stop
// that gives no cause gets the one its status and phase imply: status 0 in the
// input phase is the check-only verdict.
std::string run_end_line(const RunStop& stop, const RunPlace& at);

// Writes the line on the console and, when it is open, on the listing.
void say_run_end(const RunStop& stop, const RunPlace& at);

// Before the last line of a run that an allocation the system refused
// stopped: what was asked and the room, on the console and the listing.
void say_refused_allocation();

}  // namespace zirf
