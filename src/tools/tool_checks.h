#pragma once
// What every tool routine does before it touches anything: check the counts
// its fixed layouts need and open its output files, stopping the run with a
// message that names the routine when either fails.
#include <cstdint>
#include <string>
#include <string_view>

namespace zirf {

// Writes " ROUTINE: WHAT" on the console and stops the run with STATUS (2:
// the data do not fit the routine; 1: a file or program failed).
[[noreturn]] void tool_refuse(std::string_view routine, const std::string& what, int status = 2);

// Stops unless GIVEN >= NEEDED, naming the routine, the item, the count needed and the count given.
void tool_needs(std::string_view routine, std::string_view item, int64_t needed, int64_t given);

// A real as a message shows it (shortest form).
std::string tool_value(double v);

// Opens the text file NAME on CHANNEL for writing from its start; stops naming
// the file when it cannot be opened.
void tool_open(std::string_view routine, int channel, const std::string& name);

}  // namespace zirf
