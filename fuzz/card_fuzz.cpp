// libFuzzer target of the card decoders. The first byte chooses the read:
// a fixed-width read by one of the program's own field lists, a fixed-width
// read by a field list that the input itself supplies (its first line), or a
// list-directed read; the next byte chooses the kinds of the targets, the rest
// is the card. A card that cannot be decoded stops with RunStop, which is the
// decoder's answer to bad input; anything else (a crash, a sanitizer report,
// a hang) is a fault.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/card.h"
#include "common/channels.h"
#include "common/run_stop.h"

namespace {

// The field lists the input readers use.
constexpr const char* kFormats[] = {
    "(10F10.2)",
    "(10F10.6)",
    "(13I5)",
    "(13I10)",
    "(15I5)",
    "(2D10.3)",
    "(2F10.2)",
    "(2I5)",
    "(2I5,F10.2)",
    "(3I5,D10.3)",
    "(4F10.3)",
    "(4I5)",
    "(5F10.3)",
    "(5I5)",
    "(6D10.2)",
    "(7I5,2F10.3)",
    "(8I10)",
    "(A7,D13.5)",
    "(A80)",
    "(I10,15I5)",
    "(I5,1X,3I2)",
    "(I5,D10.3)",
    "(I5,I10,7I5)",
    "(F10.3,I5,2F10.7,E10.3)",
    "(2I5,2F10.7,F10.3,I5,2F10.7,2I5)",
    "(4I5,2F10.2,5I5,F10.5)",
    "(F10.2,I5,2F10.3)",
};
constexpr size_t kFormatCount = sizeof(kFormats) / sizeof(kFormats[0]);

std::ostream& quiet() {
  static std::ostream nowhere(nullptr);
  return nowhere;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  zirf::set_console(&quiet());
  const uint8_t mode = data[0], kinds = data[1];
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string format;
  if (mode % 3 == 0) {
    format = kFormats[(mode / 3) % kFormatCount];
  } else if (mode % 3 == 1) {
    const size_t eol = rest.find('\n');
    format = std::string(rest.substr(0, eol));
    rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
  }
  const zirf::Card card = zirf::make_card(rest.substr(0, rest.find('\n')), "fuzz.dat", 1);

  // Up to 30 targets of the kinds the second byte spells, two bits a target.
  int ints[30] = {};
  double reals[30] = {};
  std::string texts[30];
  std::vector<zirf::FOut> outs;
  const int count = 1 + kinds % 30;
  for (int k = 0; k < count; ++k) {
    switch ((kinds >> (k % 4) * 2) & 3) {
      case 0:
        outs.push_back(&reals[k]);
        break;
      case 1:
        outs.push_back(&texts[k]);
        break;
      default:
        outs.push_back(&ints[k]);
        break;
    }
  }
  try {
    if (mode % 3 == 2) zirf::lread_card(card, outs);
    else zirf::fread_card(card, format, outs);
  } catch (const zirf::RunStop&) {}
  zirf::set_console(nullptr);
  return 0;
}
