#include "tools/command_table.h"

#include <charconv>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "tools/compact_node_cards.h"
#include "tools/test_grids.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

// Channels the commands open for the tools that write to a unit of their
// caller, and for the cards they read.
constexpr int kCommandFile = 47;
constexpr int kCardFile = 57;
constexpr int kStandardOutput = 6;

// Argument I (0-based), or DEFLT when it is not given.
std::string arg_or(const ToolArgs& a, size_t i, const char* deflt) {
  return a.size() > i ? a[i] : std::string(deflt);
}

std::string no_check(const ToolArgs&) { return {}; }

std::vector<std::string> nothing_written(const ToolArgs&) { return {}; }

// ------------------------------------------------------------ no deck

std::vector<std::string> genchan2d_file(const ToolArgs& a) { return {arg_or(a, 0, "GENCHAN2D.DAT")}; }
std::vector<std::string> genslab3d_file(const ToolArgs& a) { return {arg_or(a, 0, "GENSLAB3D.DAT")}; }

void run_genchan2d(const ToolArgs& a) {
  open_tool_file(kCommandFile, genchan2d_file(a)[0]);
  GENCHAN2D(kCommandFile);
}

void run_genslab3d(const ToolArgs& a) {
  open_tool_file(kCommandFile, genslab3d_file(a)[0]);
  GENSLAB3D(kCommandFile);
}

// NP: a positive whole number.
bool node_count(const std::string& s, int& NP) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, NP);
  return r.ec == std::errc() && r.ptr == end && NP > 0;
}

std::string check_nodcrd(const ToolArgs& a) {
  int NP = 0;
  if (!node_count(a[1], NP)) return "NP must be a positive whole number, not \"" + a[1] + "\"";
  return {};
}

void run_nodcrd(const ToolArgs& a) {
  int NP = 0;
  node_count(a[1], NP);
  if (!open_input(kCardFile, a[0])) {
    console() << " CANNOT OPEN CARD FILE \"" << a[0] << "\"" << std::endl;
    stop_run(kStopInput);
  }
  std::vector<int32_t> ID(3 * static_cast<size_t>(NP));
  std::vector<double> CORD(3 * static_cast<size_t>(NP));
  attach_tool_stream(kStandardOutput, console(), "standard output");
  int NEQ = 0;
  NODCRD(ID.data(), CORD.data(), NP, kCardFile, kStandardOutput, 3, NEQ);
}

// ------------------------------------------------------------ the table

const ToolCommand kCommands[] = {
    {"genchan2d", "[FILE]", "nothing",
     "FILE (default \"GENCHAN2D.DAT\"): node, element and inflow-velocity sections", "none",
     0, 1, no_check, genchan2d_file, run_genchan2d},
    {"genslab3d", "[FILE]", "nothing",
     "FILE (default \"GENSLAB3D.DAT\"): node and element sections", "none", 0, 1, no_check,
     genslab3d_file, run_genslab3d},
    {"nodcrd", "CARDS NP", "NP compact node cards (I5,1X,3I2,2X,3F10.6) from the file CARDS",
     "the numbered table on standard output", "none", 2, 2, check_nodcrd, nothing_written,
     run_nodcrd},
};

}  // namespace

std::span<const ToolCommand> tool_commands() { return kCommands; }

}  // namespace zirf
