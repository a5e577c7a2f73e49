#pragma once
// The files the tools write: opened by name on a channel, written record by
// record through the Fortran formatter, with a running tally of the fields
// that overflowed into asterisks, so that a tool run can say where its output
// is not to be trusted.
//
// A job writes each file beside its name first (".NAME.zirf-tools.PID" in
// the same folder), and the file takes the place of NAME only when the whole
// job has ended and its question has been answered: a job refused at any
// check, stopped at a question or failing midway (a full disk) leaves an
// earlier file of that name as it was and nothing of its own. A name that
// is a symbolic link is written through: the file takes the place of the
// link's target, beside which it is written, and the link stays. A device
// ("/dev/null", or a link to one) is written as it is.
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fortran_format.h"

namespace zirf {

// Opens the job's file NAME on CHANNEL, written from its start. A file that
// cannot be created stops the run with a message naming the cause.
void open_tool_file(int CHANNEL, const std::string& NAME);

// Makes NAME the file of CHANNEL, opened by its first record: a routine that
// checks its mesh before it writes refuses a bad mesh as such, whether or
// not its file could be created.
void assign_tool_file(int CHANNEL, const std::string& NAME);

// Routes CHANNEL to a stream of the caller's (standard output, a test's
// string), named NAME in the overflow report.
void attach_tool_stream(int CHANNEL, std::ostream& OS, const std::string& NAME);

// Writes the items on CHANNEL by FORMAT (a channel nobody opened goes to the
// job's file "fort.N").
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

// The names of the job's files, in the order they were opened.
std::vector<std::string> tool_file_names();
// Closes the job's files; false when one of them was not written whole (the
// console names it).
bool close_tool_files();
// Puts every file of the job in the place of its name, replacing an earlier
// file there (keeping that file's permissions); false, with a console
// message, when one could not be put there.
bool install_tool_files();
// Deletes what the job wrote: every earlier file stays as it was.
void discard_tool_files();

}  // namespace zirf
