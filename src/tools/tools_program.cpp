#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <set>
#include <string>

#include "common/channels.h"
#include "common/memory_limits.h"
#include "common/records.h"
#include "common/refused_allocation.h"
#include "common/run_stop.h"
#include "input/dialogue_files.h"
#include "tools/command_memory.h"
#include "tools/command_table.h"
#include "tools/hidden_files.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kUsageStatus = 2;

void print_usage(std::ostream& os) {
  os << "usage: zirf-tools COMMAND [ARGUMENTS]   (zirf-tools help [COMMAND] tells what each "
        "does)\n";
  for (const ToolCommand& c : tool_commands())
    os << "       zirf-tools " << c.name << (c.usage.empty() ? "" : " ") << c.usage << "\n";
}

void print_command(std::ostream& os, const ToolCommand& c) {
  os << "  " << c.name << (c.usage.empty() ? "" : " ") << c.usage << "\n"
     << "      reads:  " << c.reads << "\n"
     << "      writes: " << c.writes << "\n"
     << "      mesh:   " << c.mesh << "\n";
}

void print_help(std::ostream& os) {
  os << "zirf-tools: mesh writers and converters of zirf.\n"
        "A DECK is a main input file of zirf; it is read and checked as zirf reads it, without\n"
        "the questions, the listing and the graphics file. Files are written in the working\n"
        "folder; an existing one is replaced only after the question is answered with Enter.\n\n";
  print_usage(os);
  os << "\n";
  for (const ToolCommand& c : tool_commands()) print_command(os, c);
}

int usage_error(const std::string& what) {
  std::cerr << "zirf-tools: " << what << "\n";
  print_usage(std::cerr);
  return kUsageStatus;
}

const ToolCommand* find_command(const std::string& name) {
  for (const ToolCommand& c : tool_commands())
    if (c.name == name) return &c;
  return nullptr;
}

// "help" alone describes every command, "help COMMAND" that one.
int help(const ToolArgs& args) {
  if (args.empty()) {
    print_help(std::cout);
    return kStopNormal;
  }
  if (args.size() > 1)
    return usage_error("help takes [COMMAND]; " + std::to_string(args.size()) +
                       " arguments were given");
  const ToolCommand* c = find_command(args[0]);
  if (!c) return usage_error("unknown command \"" + args[0] + "\"");
  print_command(std::cout, *c);
  return kStopNormal;
}

// A device ("/dev/null", or a link to one): written as it is, in no folder
// of the job's.
bool is_device(const std::string& out) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(out, ec)) &&
         !replaceable_file(out);
}

// What is wrong with the files the arguments name: an output without a name,
// in a folder that does not exist (its own, or that of the file a link of
// that name points to), that is a folder, or that is an input too (the
// question would delete it before it is read).
std::string file_arguments_wrong(const ToolCommand& c, const ToolArgs& args) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const std::string& out : c.outputs(args)) {
    if (out.empty()) return "the output file has an empty name";
    const fs::path folder = fs::path(out).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
      return "the folder \"" + folder.string() + "\" of the output file \"" + out + "\" " +
             (fs::exists(folder, ec) ? "is not a folder" : "does not exist");
    const fs::path target = place_of(out);
    const fs::path target_folder = target.parent_path();
    if (target != out && !target_folder.empty() && !fs::is_directory(target_folder, ec))
      return "the output file \"" + out + "\" is a link to \"" + target.string() +
             "\", whose folder " +
             (fs::exists(target_folder, ec) ? "is not a folder" : "does not exist");
    if (fs::is_directory(out, ec)) return "the output file \"" + out + "\" is a folder";
    for (const std::string& in : c.inputs(args))
      if (same_file(out, in))
        return "the input file \"" + in + "\" is the output file \"" + out +
               "\" too: the command would write over what it reads";
  }
  return {};
}

// The folders the job writes its files in: each output's, or for a link the
// folder of its target.
std::set<std::filesystem::path> output_folders(const ToolCommand& c, const ToolArgs& args) {
  std::set<std::filesystem::path> folders;
  for (const std::string& out : c.outputs(args))
    if (!is_device(out)) folders.insert(place_of(out).parent_path());
  return folders;
}

// Why the job could not write its files in their folders (no permission, a
// read-only file system): the one cause, told before anything is read.
std::string folder_refusal(const ToolCommand& c, const ToolArgs& args) {
  for (const std::filesystem::path& folder : output_folders(c, args)) {
    const std::string f = folder.empty() ? "." : folder.string();
    if (::access(f.c_str(), W_OK | X_OK) != 0)
      return "cannot write in the folder \"" + f + "\" of " +
             (c.outputs(args).size() == 1 ? "its output file" : "its output files") + ": " +
             std::strerror(errno) + "; nothing is read or written";
  }
  return {};
}

// Every file the job wrote whose name holds a file already gets the
// overwrite question, all of them before any is replaced; false when one of
// them is to be kept (or the console input has ended).
bool may_replace(const ToolCommand& c) {
  for (const std::string& name : tool_file_names()) {
    if (!replaceable_file(name)) continue;
    if (!ask_overwrite(name)) {
      console() << " FILE \"" << name << "\" IS KEPT: " << c.name << " WRITES NOTHING" << std::endl;
      return false;
    }
  }
  return true;
}

void report_overflows(const ToolOverflows& o) {
  console() << " *** " << o.count << (o.count == 1 ? " FIELD" : " FIELDS")
            << " TOO NARROW FOR THE VALUE WRITTEN AS ASTERISKS; THE FIRST IN \"" << o.file
            << "\", RECORD " << o.record << ", VALUE " << o.value << std::endl;
}

// One line that says what a command that ended well wrote.
void report_written(const ToolCommand& c, const ToolArgs& args) {
  const std::vector<std::string> files = c.outputs(args);
  std::string what;
  for (const std::string& name : files) {
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) continue;
    what += (what.empty() ? "\"" : ", \"") + name + "\"";
    if (!std::filesystem::is_regular_file(name, ec)) continue;
    std::ifstream in(name, std::ios::binary);
    const long lines = std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    what += " (" + std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
  }
  if (files.empty()) what = c.writes;
  console() << "zirf-tools " << c.name << ": wrote " << (what.empty() ? "no file" : what)
            << std::endl;
}

// The whole job runs first, its files written beside their names: every
// check it makes, down to the last of its routine, comes before any
// question, and a job that stops (refused, or failing midway) leaves every
// earlier file as it was. Then the questions, then the files take their
// places.
int run_command(const ToolCommand& c, const ToolArgs& args) {
  int status = kStopNormal;
  // The folders of the names too: a link's folder may hold what a job left
  // that wrote beside the link.
  std::set<std::filesystem::path> folders = output_folders(c, args);
  for (const std::string& out : c.outputs(args))
    if (!is_device(out)) folders.insert(std::filesystem::path(out).parent_path());
  for (const std::filesystem::path& folder : folders) remove_leftover_files(folder);
  clear_tool_overflows();
  set_whole_run_limit_mb(command_limit_mb(c, args, mapped_megabytes()));
  try {
    c.run(args);
  } catch (const RunStop& stop) {
    status = stop.status;
  } catch (const std::bad_alloc&) {
    console() << " NOT ENOUGH MEMORY FOR THIS MESH: " << refused_allocation_text("THE COMMAND")
              << std::endl;
    status = kStopFailure;
  }
  // A file that did not reach the disk whole fails the command.
  const bool channels_whole = close_all_channels();
  const bool whole = close_tool_files() && channels_whole;
  const bool ended = status == kStopNormal && whole;
  if (!ended) {
    discard_tool_files();
    return status == kStopNormal ? kStopFailure : status;
  }
  // Fields written as asterisks fail the command; the files are written
  // whole and the report names where to look.
  if (tool_overflows().count > 0) {
    report_overflows(tool_overflows());
    status = kStopFailure;
  }
  try {
    if (!may_replace(c)) {
      discard_tool_files();
      return kUsageStatus;
    }
  } catch (const RunStop& stop) {
    discard_tool_files();
    return stop.status;
  }
  if (!install_tool_files()) return kStopFailure;
  if (status == kStopNormal) report_written(c, args);
  return status;
}

}  // namespace

int run_tools(int argc, const char* const* argv) {
  ILANG = 1;
  if (argc < 2) return usage_error("no command given");
  const std::string name = argv[1];
  const ToolArgs args(argv + 2, argv + argc);
  if (name == "help" || name == "-h" || name == "--help") return help(args);
  const ToolCommand* c = find_command(name);
  if (!c) return usage_error("unknown command \"" + name + "\"");
  const int n = static_cast<int>(args.size());
  if (n < c->min_args || n > c->max_args)
    return usage_error(c->name + " takes " + (c->usage.empty() ? "no arguments" : c->usage) + "; " +
                       std::to_string(n) + (n == 1 ? " argument was" : " arguments were") +
                       " given");
  std::string wrong = c->check(args);
  if (wrong.empty()) wrong = file_arguments_wrong(*c, args);
  if (!wrong.empty()) return usage_error(c->name + ": " + wrong);
  const std::string refused = folder_refusal(*c, args);
  if (!refused.empty()) {
    std::cerr << "zirf-tools: " << c->name << ": " << refused << std::endl;
    return kUsageStatus;
  }
  return run_command(*c, args);
}

}  // namespace zirf
