/*
 * Builds the closing sentence from the stop's status and cause and the place reached, then sends
 * the same text to the console and, if it is open, to the listing.
 */
#include "control/run_end.h"

#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/refused_allocation.h"

namespace zirf {

namespace {

// The texts that say NAMED ABOVE hold only if the message with the details was written before the
// closing line.
const char* implied_cause(int status, bool input_phase) {
  switch (status) {
    case kStopNormal:
      // The input phase stops normally only after a check-only deck.
      return input_phase ? "THE INPUT WAS READ AND CHECKED WITHOUT AN ERROR (A CHECK-ONLY RUN, "
                           "IREST 0; IREST 1 RUNS THE ANALYSIS)"
                         : "A NORMAL STOP";
    case kStopFailure:
      return "A FAILURE, NAMED ABOVE";
    case kStopInput:
      return "BAD INPUT OR A REFUSED START, NAMED ABOVE";
    default:
      return "AN UNKNOWN CAUSE";
  }
}

}  // namespace

std::string run_end_line(const RunStop& stop, const RunPlace& at) {
  const bool input_phase = at.input_phase;
  std::string line = stop.status == kStopNormal ? " THE RUN ENDED" : " THE RUN STOPPED";
  if (input_phase) {
    line += " IN THE INPUT PHASE";
  } else {
    std::string time = fformat("(1PE10.3)", {at.TIME});
    // The number is right-justified in ten columns, so 0.5 comes as " 5.000E-01"; the blank would
    // otherwise double the one after TIME.
    time = time.substr(time.find_first_not_of(' '));
    time.pop_back();
    line += " AT STEP " + std::to_string(at.KOR) + " OF PERIOD " + std::to_string(at.IPER) +
            " (TIME " + time + ")";
  }
  line += ": ";
  line += stop.why != nullptr ? stop.why : implied_cause(stop.status, input_phase);
  line += ". EXIT STATUS " + std::to_string(stop.status);
  return line;
}

// A stop can come before the listing is opened, as when the run lock is refused, hence the test.
// The console is flushed because the run is about to end.
void say_run_end(const RunStop& stop, const RunPlace& at) {
  const std::string line = run_end_line(stop, at);
  console() << line << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << line << '\n';
}

void say_refused_allocation() {
  const std::string line = " " + refused_allocation_text("THE PROGRAM");
  console() << line << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << line << '\n';
}

}  // namespace zirf
