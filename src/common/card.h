#pragma once
// Decoding of input cards: fixed-width reads by a Fortran field list and
// free-format (list-directed) reads. A card that cannot be decoded stops the
// run with a message naming the file, the line and the field.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zirf {

constexpr int kCardWidth = 130;

struct Card {
  std::string text;  // always kCardWidth characters, blank padded
  std::string file;  // where it came from, for messages
  int line = 0;      // 1-based line number in that file
  int length = 0;    // columns the line really had (before padding)
};

// Makes a card of a raw line: tabs and line ends are kept as read, the text is
// padded with blanks or cut to 130 columns.
Card make_card(std::string_view raw, const std::string& file, int line);

// One input target. A string target receives the characters of an A field.
using FOut = std::variant<int*, double*, std::string*>;

// Fixed-width read of the card by a field list such as "(2I5,F10.3,A8)".
// A real field without a decimal point takes its last d digits as the fraction,
// except a short field that the end of the line cuts off: "1.5,2" read by
// (2F10.2) gives 1.5 and 2.0, as decks written for free-hand typing expect.
void fread_card(const Card& card, std::string_view format, std::span<const FOut> outs);
void fread_card(const Card& card, std::string_view format, std::initializer_list<FOut> outs);

// Free-format read: values separated by blanks or commas, r*v repeats, a slash
// ends the values and leaves the remaining targets unchanged, an empty value
// between two commas leaves its target unchanged. All values must be on the card.
void lread_card(const Card& card, std::span<const FOut> outs);
void lread_card(const Card& card, std::initializer_list<FOut> outs);

// Stops the run with a read error on this card.
[[noreturn]] void card_error(const Card& card, const std::string& what);

}  // namespace zirf
