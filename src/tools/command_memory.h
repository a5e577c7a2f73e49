#pragma once
// The memory limit a tools command needs as a whole, estimated before it
// runs from the size of what it reads: a stop for want of memory names it,
// so that a user who follows the stop once sees the command through, where
// the one allocation refused would only carry it to the next.
#include <cstddef>

#include "tools/command_table.h"

namespace zirf {

// The limit in MB that serves command C with ARGUMENTS, started with
// START_MB mapped: the heap its routine takes for each byte of its input
// files (C.memory_per_input_byte, grown vectors' spare halves included), the
// libraries it opens and room for buffers and small tables.
double command_limit_mb(const ToolCommand& C, const ToolArgs& ARGUMENTS, double START_MB);

}  // namespace zirf
