#include "input/card_reader.h"

#include <iomanip>
#include <istream>
#include <sstream>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

constexpr int kListing = 56;

bool is_comment(const Card& c) {
  return c.text[0] == 'C' && (c.text[1] == ' ' || c.text[1] == '*' || c.text[1] == '-');
}

[[noreturn]] void refuse(const Card& card, std::string_view item, const std::string& value,
                         std::string_view rule) {
  const std::string msg = " *** INPUT ERROR in file " + card.file + ", line " +
                          std::to_string(card.line) + ": " + std::string(item) + " = " + value +
                          " " + std::string(rule);
  console() << msg << std::endl;
  if (chan_is_open(kListing)) chan(kListing) << msg << '\n';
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

void HEADNG(int IULAZ, std::string& HEAD, int IIZLAZ, int ILANG) {
  Card card;
  CARDRD(card, IULAZ, "the heading card");
  HEAD = card.text.substr(0, 80);
  HEAD.resize(kCardWidth, ' ');
  if (ILANG == 1)
    fwrite(IIZLAZ, "(/,/,6X,'H E A D I N G  O F  P R O B L E M',/,6X,33('-'))");
  else if (ILANG == 0)
    fwrite(IIZLAZ, "(/,/,6X,'N A S L O V   P R O B L E M A',/,6X,29('-'))");
  fwrite(IIZLAZ, "(/,/,78('*'),/,A80,/,78('*'),/,/,/)", {std::string_view(HEAD).substr(0, 80)});
}

void FMTIND(int IULAZ, int& INDFOR, int IIZLAZ, int ILANG) {
  Card card;
  CARDRD(card, IULAZ, "the format card");
  fread_card(card, "(5I5)", {&INDFOR});
  if (ILANG == 1) {
    fwrite(IIZLAZ, "(/,/,6X,'F O R M A T  F O R  I N P U T  D A T A',/,6X,38('-'),/,/)");
    fwrite(IIZLAZ,
           "(11X,'FORMAT INDIKATOR .............................. INDFOR =',I5,/,"
           "16X,'EQ.0; INDFOR = 1',/,16X,'EQ.1; FREE FORMAT',/,"
           "16X,'EQ.2; FIXED FORMAT, AS DESCRIBED',/,/,/)",
           {INDFOR});
  } else if (ILANG == 0) {
    fwrite(IIZLAZ,
           "(/,/,6X,'F O R M A T  Z A  U L A Z N E  P O D A T K E',/,6X,44('-'),/,/)");
    fwrite(IIZLAZ,
           "(11X,'NACIN UCITAVANJA ULAZNIH PODATAKA ............. INDFOR =',I5,/,"
           "16X,'EQ.0; INDFOR = 1',/,16X,'EQ.1; U SLOBODNOM FORMATU',/,"
           "16X,'EQ.2; U OPISANOM FORMATU',/,/,/)",
           {INDFOR});
  }
}

}  // namespace zirf
