/*
 * Formats reals for messages with the stream's default six significant digits, and turns a failed
 * open into a stop that names the file.
 */
#include "outside/tools/tool_outputs.h"

#include <sstream>

#include "common/channels.h"
#include "common/run_stop.h"
#include "tools/tool_checks.h"

namespace zirf {

std::string tool_value(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void tool_open(std::string_view routine, int channel, const std::string& name) {
  if (!open_output(channel, name))
    tool_refuse(routine, "cannot open \"" + name + "\"", kStopFailure);
}

}  // namespace zirf
