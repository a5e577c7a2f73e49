#pragma once
// The files the tools write: opened by name on a channel, written record by
// record through the Fortran formatter, with a running tally of the fields
// that overflowed into asterisks, so that a tool run can say where its output
// is not to be trusted.
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "common/fortran_format.h"

namespace zirf {

// Opens NAME on CHANNEL, created when missing and written from its start.
// A file that cannot be opened stops the run with a message.
void open_tool_file(int CHANNEL, const std::string& NAME);

// Names the file that CHANNEL opens at its first record (created or written
// from its start). A tool writing to a unit its caller provides checks its
// mesh first; a mesh it refuses then leaves no empty file behind.
void name_tool_file(int CHANNEL, const std::string& NAME);

// Routes CHANNEL to a stream of the caller's (standard output, a test's
// string), named NAME in the overflow report.
void attach_tool_stream(int CHANNEL, std::ostream& OS, const std::string& NAME);

// Writes the items on CHANNEL by FORMAT (a channel nobody opened goes to its
// default file "fort.N").
void put(int CHANNEL, std::string_view FORMAT, std::span<const FArg> items);
void put(int CHANNEL, std::string_view FORMAT, std::initializer_list<FArg> items = {});

// A free-form line: one blank, then the items.
void put_line(int CHANNEL, std::initializer_list<FArg> items);

// Fields written as asterisks by put since the last clear: how many, and the
// file, record (line, from 1) and value of the first.
struct ToolOverflows {
  long count = 0;
  std::string file;
  long record = 0;
  std::string value;
};
const ToolOverflows& tool_overflows();
// Forgets the tally and the lines counted per channel.
void clear_tool_overflows();

// "Ends the run without a message": every channel is flushed and closed by
// whoever catches the stop.
[[noreturn]] void end_tool_run();

}  // namespace zirf
