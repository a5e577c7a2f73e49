#pragma once
// What every tool routine does before it touches anything: check the counts
// its fixed layouts need, stopping the run with a message that names the
// routine when they do not fit.
#include <cstdint>
#include <string>
#include <string_view>

namespace zirf {

// Writes " ROUTINE: WHAT" on the console and stops the run with STATUS (2:
// the data do not fit the routine; 1: a file or program failed).
[[noreturn]] void tool_refuse(std::string_view routine, const std::string& what, int status = 2);

// Stops unless GIVEN >= NEEDED, naming the routine, the item, the count needed and the count given.
void tool_needs(std::string_view routine, std::string_view item, int64_t needed, int64_t given);

}  // namespace zirf
