// libFuzzer target of the whole input phase: the input is a main input file,
// read as a run reads it but without the dialogue, the listing or the graphics
// file, with the analysis' refusals and its check-only stop. Bad input ends
// in RunStop (status 0 for the check-only stop, 1 or 2 for a refusal); a
// crash, a sanitizer report or a hang is a fault.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "input/input_driver.h"

namespace {

// Small enough that zeroing what a deck used stays cheap, large enough for
// every example deck; larger models stop with the out-of-memory lines.
constexpr int64_t kWords = 8'000'000;

std::ostream& quiet() {
  static std::ostream nowhere(nullptr);
  return nowhere;
}

// The deck of one input, in a file of this process's own.
const std::string& deck_name() {
  static const std::string name = "fuzz_deck_" + std::to_string(::getpid()) + ".dat";
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (zirf::A.size() != kWords) zirf::A.allocate(kWords);
  {
    std::ofstream out(deck_name(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  zirf::close_all_channels();
  zirf::reset_records();
  zirf::set_console(&quiet());
  zirf::InputOptions options;
  options.dialogue = false;
  options.deck = deck_name();
  int LMAX = 1;
  try {
    zirf::read_model(options, static_cast<int>(kWords), LMAX);
  } catch (const zirf::RunStop& stop) {
    if (stop.status < 0 || stop.status > 2) __builtin_trap();
  }
  zirf::close_all_channels();
  zirf::set_console(nullptr);
  // The next deck starts from a zero work array, as a run does.
  const int64_t used = std::min<int64_t>(std::max(LMAX, 1), kWords);
  std::memset(zirf::A.ints(1), 0, static_cast<size_t>(used + 1) * 4);
  return 0;
}
