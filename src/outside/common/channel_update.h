#pragma once
// Channels that a routine writes and then reads back from their start.
#include <string>

namespace zirf {

// Opens channel N on a file for writing and reading back, emptying it first.
bool open_update(int n, const std::string& path);

// Positions channel N at its start for reading and for writing; nothing is dropped.
void rewind_chan(int n);

}  // namespace zirf
