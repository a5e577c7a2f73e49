/*
 * Catches a process exit that happens while a guard is alive and turns it into a reported failure
 * with kStopFailure. The guard stores the name of the work in a global, and the exit handler acts
 * only when that name is set.
 */
#include "common/library_exit.h"

#include <stdlib.h>  // on_exit

#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/memory_limits.h"
#include "common/memory_room.h"
#include "common/process_end.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

const char* g_library_work = nullptr;

void say(const std::string& line) {
  console() << line << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << line << '\n';
}

// Runs before the handlers registered earlier, the C++ run-time's among
// them, so the streams still work.
void end_library_exit(int status, void*) {
  if (g_library_work == nullptr) return;
  const char* work = g_library_work;
  // Cleared first, so that an exit during the reporting below finds no name and does not report
  // again.
  g_library_work = nullptr;
  say(" A LIBRARY ENDED THE PROCESS ITSELF IN " + std::string(work) + " (ITS EXIT STATUS " +
      std::to_string(status) + "): ITS WORK WAS NOT DONE");
  if (process_memory_limited())
    say(" A LIBRARY ENDS SO WHEN IT IS REFUSED MEMORY: " + memory_room_text(memory_room()));
  say(" THE RUN STOPPED IN " + std::string(work) + ": A LIBRARY ENDED THE PROCESS. EXIT STATUS " +
      std::to_string(kStopFailure));
  close_all_channels();
  end_process(kStopFailure);
}

}  // namespace

// The outer name is kept so that guards can nest. The handler is registered once, by the first
// guard.
LibraryExitGuard::LibraryExitGuard(const char* what) : outer_(g_library_work) {
  static const bool registered = on_exit(end_library_exit, nullptr) == 0;
  (void)registered;
  g_library_work = what;
}

LibraryExitGuard::~LibraryExitGuard() { g_library_work = outer_; }

}  // namespace zirf
