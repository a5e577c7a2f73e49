#include "tools/command_memory.h"

#include <filesystem>

#include "common/work_array_size.h"

namespace zirf {
namespace {

// The work array the deck is read into at its least, with its room, and the
// streams, the card reader's buffers and the tables of a small mesh.
constexpr double kSmallTablesMb =
    static_cast<double>(kLeastWorkArrayWords * 4 + kLeastWorkArrayRoom) / 1.0E6 + 4.0;

double input_bytes(const ToolCommand& C, const ToolArgs& ARGUMENTS) {
  double bytes = 0.0;
  for (const std::string& name : C.inputs(ARGUMENTS)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) continue;
    const auto size = std::filesystem::file_size(name, ec);
    if (!ec) bytes += static_cast<double>(size);
  }
  return bytes;
}

}  // namespace

double command_limit_mb(const ToolCommand& C, const ToolArgs& ARGUMENTS, double START_MB) {
  const double heap =
      C.need_bytes ? C.need_bytes(ARGUMENTS) : C.memory_per_input_byte * input_bytes(C, ARGUMENTS);
  return START_MB + kSmallTablesMb + (heap + C.library_bytes) / 1.0E6;
}

}  // namespace zirf
