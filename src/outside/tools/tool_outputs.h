#pragma once
// What the tool routines outside the programs write besides their checks
// (tools/tool_checks.h): their text files, and reals in their messages.
#include <string>
#include <string_view>

namespace zirf {

// A real as a message shows it (shortest form).
std::string tool_value(double v);

// Opens the text file NAME on CHANNEL for writing from its start; stops naming
// the file when it cannot be opened.
void tool_open(std::string_view routine, int channel, const std::string& name);

}  // namespace zirf
