#include "common/card_input.h"

#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

bool is_comment(const Card& c) {
  return c.text[0] == 'C' && (c.text[1] == ' ' || c.text[1] == '*' || c.text[1] == '-');
}

[[noreturn]] void refuse(const Card& card, std::string_view item, const std::string& value,
                         std::string_view rule) {
  const std::string msg = " *** INPUT ERROR in file " + card.file + ", line " +
                          std::to_string(card.line) + ": " + std::string(item) + " = " + value +
                          " " + std::string(rule);
  console() << msg << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
  stop_run(kStopInput);
}

}  // namespace

std::string Expected::text() const {
  std::string t(what);
  if (item > 0) t += " " + std::to_string(item) + " of " + std::to_string(count);
  return t;
}

void read_record(Card& CARD, int IUNIT, Expected expected) {
  std::istream* in = in_chan(IUNIT);
  std::string raw;
  int& line = chan_line(IUNIT);
  if (!in || !std::getline(*in, raw)) {
    Card at = make_card("", chan_name(IUNIT), line + 1);
    card_error(at, "end of file where " + expected.text() + " was expected");
  }
  ++line;
  CARD = make_card(raw, chan_name(IUNIT), line);
}

void CARDRD(Card& CARD, int IULAZ, Expected expected) {
  do read_record(CARD, IULAZ, expected);
  while (is_comment(CARD));
}

void bad_value(const Card& card, std::string_view item, long long value, std::string_view rule) {
  refuse(card, item, std::to_string(value), rule);
}

void bad_value(const Card& card, std::string_view item, double value, std::string_view rule) {
  std::ostringstream text;
  text << std::setprecision(10) << value;
  refuse(card, item, text.str(), rule);
}

void check_range(const Card& card, std::string_view item, int value, int lo, int hi) {
  if (value < lo || value > hi)
    bad_value_int(card, item, value,
                  "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

}  // namespace zirf
