/*
 * Turns an unmet requirement into one console line and a stop of the run: tool_needs words the
 * shortfall and tool_refuse prints it.
 */
#include "tools/tool_checks.h"

#include <ostream>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {

void tool_refuse(std::string_view routine, const std::string& what, int status) {
  console() << ' ' << routine << ": " << what << std::endl;
  stop_run(status);
}

void tool_needs(std::string_view routine, std::string_view item, int64_t needed, int64_t given) {
  // A count equal to the need passes.
  if (given >= needed) return;
  tool_refuse(routine, "needs " + std::to_string(needed) + " " + std::string(item) + ", " +
                           std::to_string(given) + " given");
}

}  // namespace zirf
