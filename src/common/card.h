#pragma once
// Decoding of input cards: fixed-width reads by a Fortran field list and
// free-format (list-directed) reads. A card that cannot be decoded stops the
// run with a message naming the file, the line, the item and, when the reader
// gives the card's layout, the quantity the item holds.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zirf {

constexpr int kCardWidth = 130;

// What a reader took a card for: WHAT ("node card"), or card ITEM of COUNT of
// a counted section, the count read as COUNT_NAME ("NP") and the section's
// cards called PLURAL ("node cards"; empty: WHAT with an "s"). The texts are
// the reader's literals: a role is kept with its card.
struct CardRole {
  CardRole() = default;
  CardRole(std::string_view w) : what(w) {}
  CardRole(const char* w) : what(w) {}
  CardRole(std::string_view w, int i, int n, std::string_view name = {},
           std::string_view plural_text = {})
      : what(w), item(i), count(n), count_name(name), plural(plural_text) {}
  // "node card 65 of 65", or WHAT.
  std::string text() const;
  // The section's cards: PLURAL, or WHAT with an "s".
  std::string cards() const;
  std::string_view what;
  int item = 0, count = 0;
  std::string_view count_name, plural;
};

struct Card {
  std::string text;  // always kCardWidth characters, blank padded
  std::string file;  // where it came from, for messages
  int line = 0;      // 1-based line number in that file
  int length = 0;    // columns the line really had (before padding)
  CardRole role;     // what the reader took it for (empty: not known)
  // The counted section whose last card came just before this one, and that
  // card's line: a card too many there lands here.
  CardRole after;
  int after_line = 0;
  // A fact of the reader's that the messages about this card add on a line
  // of its own (which numbers of a counted section are still without a card).
  std::string note;
};

// Makes a card of a raw line: tabs and line ends are kept as read, the text is
// padded with blanks or cut to 130 columns.
Card make_card(std::string_view raw, const std::string& file, int line);

// One input target. A string target receives the characters of an A field.
using FOut = std::variant<int*, double*, std::string*>;

// One quantity of a card layout: NAME as the listing calls it ("AMI"), WHAT
// it is ("the dynamic viscosity"). A field of ITEMS > 1 is a run of numbered
// items NAME<FIRST> .. NAME<FIRST + ITEMS - 1> ("N1" .. "N8"). KIND, for free
// format only: 'I' an integer, 'F' a real (fixed fields take theirs from the
// field list).
struct CardField {
  std::string_view name;
  std::string_view what;
  char kind = 0;
  int items = 1;
  int first = 1;
};

// The layout of one kind of card: its TITLE in the card reference, its field
// list FORMAT ("*": free format) and its quantities in the order of the card.
// LEADING: the reader takes only the first items, as many as a count read
// elsewhere says.
struct CardLayout {
  std::string_view title;
  std::string_view format;
  std::vector<CardField> fields;
  bool leading = false;
  bool free_format() const { return format == "*"; }
  int items() const;
  // "item 4, the dynamic viscosity AMI" for ITEM (1-based).
  std::string item_label(int item) const;
};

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

// Reads the card by its layout, fixed or free, and names the quantity of an
// item that cannot be read. The targets must be the layout's items (its
// leading ones for a LEADING layout): anything else is a fault of the reader.
void read_card(const Card& card, const CardLayout& layout, std::span<const FOut> outs);
void read_card(const Card& card, const CardLayout& layout, std::initializer_list<FOut> outs);

// What stops CARD being read by LAYOUT into OUTS (the text a read error
// would give), or empty when it reads; nothing is printed or noted. A reader
// tries a card so before it takes it for another than it expected.
std::string card_fault(const Card& card, const CardLayout& layout, std::span<const FOut> outs);

// One data field of a field list: its descriptor as written ("D10.2") and the
// columns it takes (1-based, inclusive).
struct FieldSpan {
  std::string descriptor;
  char kind;  // 'I', 'F' (also E, D, G) or 'A'
  int first, last;
};
// The data fields of FORMAT in order; X skips take columns and give no field.
std::vector<FieldSpan> field_spans(std::string_view format);

// The lines that tell what the card was read as and, for a counted section,
// how many cards were expected and read ("65 node cards expected (NP = 65),
// 64 read before line 81"); each line starts with a blank and ends with a
// line end. Empty when the reader named no role.
std::string card_role_lines(const Card& card);

// For a card last read by a field list (fixed columns): the card as read
// and under it each field where the read took it, numbered by item (the
// item that could not be read filled with "="), so that a value typed
// across two fields shows where each part went; each line starts with a
// blank and ends with a line end. Empty for other cards.
std::string card_fields_lines(const Card& card);

// Stops the run with a read error on this card.
[[noreturn]] void card_error(const Card& card, const std::string& what);

// A fact that every refusal of the input adds on a line of its own while it
// stands (empty: none): how the input read a card it could take two ways,
// so that a refusal met later on that reading shows both.
void set_standing_note(std::string note);
const std::string& standing_note();

}  // namespace zirf
