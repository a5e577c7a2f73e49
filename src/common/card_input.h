#pragma once
// Fetching the cards of an input channel and refusing the values read from
// them. Every reader of the main input file uses these, whatever library it
// lives in, so that all cards and all refusals read alike.
#include <string>
#include <string_view>

#include "common/card.h"

namespace zirf {

// What a card is, for the messages about it: WHAT, or "WHAT I of N" of a
// counted section (common/card.h). The text is formed only when a message
// needs it, so reading many cards costs nothing for it.
using Expected = CardRole;

// Reads the next record of the channel as a card, comment cards included.
// The end of the file stops the run with a message that names the file, the
// line after the last one read and what was expected there.
void read_record(Card& CARD, int IUNIT, Expected expected);

// Reads the next card that is not a comment card (capital C in column 1 and a
// blank, an asterisk or a hyphen in column 2). The card keeps what it was read
// as and, when a counted section ended just before it, that section's last card.
void CARDRD(Card& CARD, int IULAZ, Expected expected = "a card");

// Gives CARD, the last card CARDRD read from channel IULAZ, back to it: the
// next CARDRD returns it again, as what that reader expects, while nothing
// else was read from the channel in between.
void unread_card(int IULAZ, const Card& CARD);

// Refuses a value read from a card: prints the card's file and line, the item,
// its value and the rule it breaks on the console and the listing, then what
// the card was read as, then stops the run with the input status.
[[noreturn]] void bad_value(const Card& card, std::string_view item, long long value,
                            std::string_view rule);
[[noreturn]] void bad_value(const Card& card, std::string_view item, double value,
                            std::string_view rule);
inline void bad_value_int(const Card& card, std::string_view item, int value,
                          std::string_view rule) {
  bad_value(card, item, static_cast<long long>(value), rule);
}

// A real as the refusals print it (ten significant digits, no blanks).
std::string value_text(double value);

// Refuses an integer outside LO..HI.
void check_range(const Card& card, std::string_view item, int value, int lo, int hi);

// Refuses what a check made after the cards found, at the card that gave it:
// " *** INPUT ERROR in file FILE, line LINE: WHAT" on the console and the
// listing (and the standing note, common/card.h), then stops the run with the
// input status. Without a line (0) the message names no place.
[[noreturn]] void refuse_at(const std::string& file, int line, const std::string& what);

}  // namespace zirf
