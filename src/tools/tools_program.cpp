#include <filesystem>
#include <iostream>
#include <new>
#include <string>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "input/dialogue_files.h"
#include "tools/command_table.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kUsageStatus = 2;

void print_usage(std::ostream& os) {
  os << "usage: zirf-tools COMMAND [ARGUMENTS]   (zirf-tools help lists what each does)\n";
  for (const ToolCommand& c : tool_commands())
    os << "       zirf-tools " << c.name << (c.usage.empty() ? "" : " ") << c.usage << "\n";
}

void print_help(std::ostream& os) {
  os << "zirf-tools: mesh writers and converters of zirf.\n"
        "A DECK is a main input file of zirf; it is read and checked as zirf reads it, without\n"
        "the questions, the listing and the graphics file. Files are written in the working\n"
        "folder; an existing one is replaced only after the question is answered with Enter.\n\n";
  print_usage(os);
  os << "\n";
  for (const ToolCommand& c : tool_commands()) {
    os << "  " << c.name << (c.usage.empty() ? "" : " ") << c.usage << "\n"
       << "      reads:  " << c.reads << "\n"
       << "      writes: " << c.writes << "\n"
       << "      mesh:   " << c.mesh << "\n";
  }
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

// Every file the command is going to write that exists already gets the
// overwrite question (Enter or no answer replaces it); false when one of them
// is to be kept.
bool may_write(const ToolCommand& c, const ToolArgs& args) {
  for (const std::string& name : c.outputs(args)) {
    if (!std::filesystem::exists(name)) continue;
    int result = 0;
    BRIS(name, 0, result, true);
    if (result != 1) {
      console() << " FILE \"" << name << "\" IS KEPT: " << c.name << " WRITES NOTHING"
                << std::endl;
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

int run_command(const ToolCommand& c, const ToolArgs& args) {
  int status = kStopNormal;
  clear_tool_overflows();
  try {
    if (!may_write(c, args)) return kUsageStatus;
    c.run(args);
  } catch (const RunStop& stop) {
    status = stop.status;
  } catch (const std::bad_alloc&) {
    console() << " NOT ENOUGH MEMORY ON THIS MACHINE FOR THIS MESH" << std::endl;
    status = kStopFailure;
  }
  close_all_channels();
  if (status == kStopNormal && tool_overflows().count > 0) {
    report_overflows(tool_overflows());
    status = kStopFailure;
  }
  return status;
}

}  // namespace

int run_tools(int argc, const char* const* argv) {
  ILANG = 1;
  if (argc < 2) return usage_error("no command given");
  const std::string name = argv[1];
  if (name == "help" || name == "-h" || name == "--help") {
    print_help(std::cout);
    return kStopNormal;
  }
  const ToolCommand* c = find_command(name);
  if (!c) return usage_error("unknown command \"" + name + "\"");
  const ToolArgs args(argv + 2, argv + argc);
  const int n = static_cast<int>(args.size());
  if (n < c->min_args || n > c->max_args)
    return usage_error(c->name + " takes " + (c->usage.empty() ? "no arguments" : c->usage) + "; " +
                       std::to_string(n) + (n == 1 ? " argument was" : " arguments were") + " given");
  const std::string wrong = c->check(args);
  if (!wrong.empty()) return usage_error(c->name + ": " + wrong);
  return run_command(*c, args);
}

}  // namespace zirf
