#include "common/card_input.h"

#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

#include "common/channels.h"
#include "common/implied_point.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

bool is_comment(const Card& c) {
  return c.text[0] == 'C' && (c.text[1] == ' ' || c.text[1] == '*' || c.text[1] == '-');
}

[[noreturn]] void refuse_text(const std::string& msg) {
  console() << msg << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
  stop_run(kStopInput);
}

[[noreturn]] void refuse(const Card& card, std::string_view item, const std::string& value,
                         std::string_view rule) {
  std::string msg = " *** INPUT ERROR in file " + card.file + ", line " +
                    std::to_string(card.line) + ": " + std::string(item) + " = " + value + " " +
                    std::string(rule) + "\n" + card_role_lines(card) + card_fields_lines(card);
  msg.pop_back();
  refuse_text(msg);
}

// The last card that CARDRD fetched of a counted section, while it is the
// last card of that section: the next card of another kind follows it.
struct LastCounted {
  std::string file;
  int line = 0;
  CardRole role;
};

LastCounted& last_counted() {
  static LastCounted last;
  return last;
}

// A card given back to its channel (unread_card), and the stream it came from.
struct Held {
  std::istream* in = nullptr;
  Card card;
};

Held& held() {
  static Held h;
  return h;
}

}  // namespace

void read_record(Card& CARD, int IUNIT, Expected expected) {
  std::istream* in = in_chan(IUNIT);
  std::string raw;
  int& line = chan_line(IUNIT);
  if (!in || !std::getline(*in, raw)) {
    Card at = make_card("", chan_name(IUNIT), line + 1);
    std::string what = "end of file where " + expected.text() + " was expected";
    if (expected.count > 1 && expected.item > 1) {
      what += "\n " + std::to_string(expected.count) + " " + expected.cards() + " expected";
      if (!expected.count_name.empty())
        what +=
            " (" + std::string(expected.count_name) + " = " + std::to_string(expected.count) + ")";
      what += ", " + std::to_string(expected.item - 1) + " read before the end of the file";
    }
    card_error(at, what);
  }
  ++line;
  CARD = make_card(raw, chan_name(IUNIT), line);
  CARD.role = expected;
}

void unread_card(int IULAZ, const Card& CARD) { held() = {in_chan(IULAZ), CARD}; }

void CARDRD(Card& CARD, int IULAZ, Expected expected) {
  write_implied_point_note();
  // A card given back is the channel's next while nothing was read after it.
  Held& h = held();
  if (h.in != nullptr && h.in == in_chan(IULAZ) && h.card.line == chan_line(IULAZ)) {
    CARD = h.card;
    CARD.role = expected;
    CARD.after = {};
    CARD.after_line = 0;
    CARD.note.clear();
    h = {};
  } else {
    h = {};
    do read_record(CARD, IULAZ, expected);
    while (is_comment(CARD));
  }
  // A card of a single-card run (a fibre card of each node) sits inside the
  // section around it and leaves the record of that section alone.
  LastCounted& last = last_counted();
  const bool nested = expected.count == 1;
  if (last.line > 0 && last.line < CARD.line && last.file == CARD.file &&
      last.role.what != expected.what && !nested) {
    CARD.after = last.role;
    CARD.after_line = last.line;
  }
  if (nested) return;
  if (expected.count > 1 && expected.item == expected.count)
    last = {CARD.file, CARD.line, expected};
  else last.line = 0;
}

void bad_value(const Card& card, std::string_view item, long long value, std::string_view rule) {
  refuse(card, item, std::to_string(value), rule);
}

std::string value_text(double value) {
  std::ostringstream text;
  text << std::setprecision(10) << value;
  return text.str();
}

void bad_value(const Card& card, std::string_view item, double value, std::string_view rule) {
  refuse(card, item, value_text(value), rule);
}

void check_range(const Card& card, std::string_view item, int value, int lo, int hi) {
  if (value < lo || value > hi)
    bad_value_int(card, item, value,
                  "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

void refuse_at(const std::string& file, int line, const std::string& what) {
  std::string text = what;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (!standing_note().empty()) text += "\n " + standing_note();
  if (line <= 0) refuse_text(" *** INPUT ERROR: " + text);
  refuse_text(" *** INPUT ERROR in file " + file + ", line " + std::to_string(line) + ": " + text);
}

}  // namespace zirf
