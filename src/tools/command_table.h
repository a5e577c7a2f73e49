#pragma once
// The zirf-tools program: one command per tool routine, named as the routine
// in lower case. A command reads what it needs (a main input file through the
// input phase, a card file, or nothing) and runs the routine, its files
// written beside their names; a job that ended reports fields that did not
// fit their layout, asks before replacing any earlier file and puts its
// files in place.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zirf {

// The arguments after the command name.
using ToolArgs = std::vector<std::string>;

struct ToolCommand {
  std::string name;   // lower case
  std::string usage;  // its arguments, e.g. "DECK [FILE]"
  std::string reads;  // for the help text
  std::string writes;
  std::string mesh;  // the mesh it needs
  int min_args = 0;
  int max_args = 0;
  // What is wrong with the arguments beyond their count; empty when nothing.
  std::function<std::string(const ToolArgs&)> check;
  // The files the command reads and the files it will write for these arguments.
  std::function<std::vector<std::string>(const ToolArgs&)> inputs;
  std::function<std::vector<std::string>(const ToolArgs&)> outputs;
  // The heap the command takes for each byte of its input files, or, where
  // its arguments rather than its files set its size, the bytes it takes for
  // them: a stop for want of memory names the limit they make.
  double memory_per_input_byte = 10.0;
  std::function<double(const ToolArgs&)> need_bytes;
  // The address space of the libraries the command opens as it runs.
  double library_bytes = 0.0;
  // Runs the tool; ends by returning or by a run stop.
  std::function<void(const ToolArgs&)> run;
};

std::span<const ToolCommand> tool_commands();

// The program: exit status 0 at a normal end, 1 when a field overflowed, a
// file was not written whole or the run failed, 2 for wrong arguments (an
// output without a name, in a folder that does not exist, that is a folder
// or one of the inputs among them), a kept file, bad input or a deck whose
// rows or layout the command was not made for.
int run_tools(int argc, const char* const* argv);

}  // namespace zirf
