// A real written without its decimal point in a fixed field with decimals
// keeps the reading of the field list (`5` read by D10.2 is 0.05), and the
// first such field of a run is named on the console and in the listing.
#include "common/implied_point.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/card.h"
#include "common/card_input.h"
#include "common/card_layouts.h"
#include "common/channels.h"
#include "support/captured_output.h"
#include "support/text_search.h"

using namespace zirf;
using zirf::testsupport::occurrences;

namespace {

constexpr const char* kNote = " *** NOTE: file deck.dat, line 7, ";

class ImpliedPoint : public zirf::testsupport::CapturedOutput {
 protected:
  static Card card(const std::string& text) { return make_card(text, "deck.dat", 7); }
};

TEST_F(ImpliedPoint, OnlyANonzeroRealWithoutPointOrExponentInAFieldWithDecimalsIsNamed) {
  struct Case {
    const char* format;
    const char* text;
    double value;
    bool named;
  };
  const Case cases[] = {
      {"(D10.2)", "         5", 0.05, true},
      {"(F10.3)", "    -12345", -12.345, true},
      {"(2F10.2)", "5,2", 0.05, true},        // a comma ends the field, not the line
      {"(F10.2)", "          ", 0.0, false},  // blank
      {"(F10.2)", "         0", 0.0, false},  // nothing to misplace
      {"(F10.2)", "        5.", 5.0, false},
      {"(E10.3)", "     5E+02", 0.5, false},  // an exponent: written as meant
      {"(F10.2)", "       5+2", 5.0, false},
      {"(F10.0)", "         5", 5.0, false},  // no decimals to place
      {"(F10.2)", "5", 5.0, false},           // cut by the line end: read as written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " '" + c.text + "'");
    reset_records();
    screen.str("");
    listing.str("");
    double v = -1.0, w = -1.0;
    fread_card(card(c.text), c.format, {&v, &w});
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(occurrences(screen.str(), kNote), c.named ? 1 : 0) << screen.str();
    EXPECT_EQ(occurrences(listing.str(), kNote), c.named ? 1 : 0) << listing.str();
  }
}

// The note names the card's place, the item by its layout, the text and the
// value taken; a later such field, on this card or another, is not named.
TEST_F(ImpliedPoint, TheFirstFieldIsNamedOnce) {
  const CardLayout& layout = card_layout(CardKind::FLUID_GRAVITY);
  double g[6] = {};
  read_card(card("        0.        0.        0.         5        0.         7"), layout,
            {&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]});
  EXPECT_DOUBLE_EQ(g[3], 0.05);
  EXPECT_DOUBLE_EQ(g[5], 0.07);
  double t = 0, f = 0;
  fread_card(card("         3       0.5"), "(2D10.3)", {&t, &f});
  EXPECT_DOUBLE_EQ(t, 0.003);
  const std::string note =
      " *** NOTE: file deck.dat, line 7, item 4, the viscosity AMI: '5' has no decimal point, so"
      " its field D10.2 placed the point and 0.05 was taken; write the point where another value"
      " is meant (a later such field is not named)\n";
  EXPECT_EQ(screen.str(), note);
  EXPECT_EQ(listing.str(), note);
}

// Before the listing is open the note goes to the console at once, and into
// the listing when the next card is fetched with the listing open.
TEST_F(ImpliedPoint, ANoteMetBeforeTheListingOpensIsWrittenThereLater) {
  close_chan(kUnit);
  double v = 0;
  fread_card(card("         5"), "(F10.2)", {&v});
  EXPECT_EQ(occurrences(screen.str(), kNote), 1);
  attach_output(kUnit, listing);
  std::istringstream deck("first card\nsecond card\n");
  attach_input(kInputChannel, deck, "deck.dat");
  Card next;
  CARDRD(next, kInputChannel);
  EXPECT_EQ(occurrences(listing.str(), kNote), 1) << listing.str();
  CARDRD(next, kInputChannel);
  EXPECT_EQ(occurrences(listing.str(), kNote), 1);
  EXPECT_EQ(occurrences(screen.str(), kNote), 1);
  close_chan(kInputChannel);
}

}  // namespace
