#include "common/card.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/implied_point.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

// While a card is only tried (card_fault), what stops its read is thrown back
// to the trial instead of printed, and no note is kept of it.
int trials = 0;
struct Unreadable {
  std::string what;
};

std::string& standing() {
  static std::string note;
  return note;
}

// Field list of a read: the data descriptors in order, with X skips.
struct Field {
  char kind;  // 'I', 'F' (also E, D, G), 'A', 'X'
  int w;
  int d;
  char letter = 0;  // the descriptor as written: E, D, G stay themselves
};

// Lists nest a few levels at most; deeper ones are not field lists of a card.
constexpr int kDeepestList = 8;

// The columns a field takes; a field without a width takes the rest of the
// card, at least one column.
int64_t columns_of(const Field& f) { return f.w > 0 ? f.w : 1; }

struct ReadParser {
  std::string_view s;
  size_t i = 0;
  bool digit() const { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); }
  // A count or width; anything past a card's width is as wrong as the largest.
  int number() {
    int v = 0;
    while (digit()) {
      v = v * 10 + (s[i++] - '0');
      if (v > kCardWidth * 10) v = kCardWidth * 10;
    }
    return v;
  }
  // Parses a list up to its closing parenthesis; false when it nests too deep
  // or its fields take more columns than a card has.
  bool list(std::vector<Field>& out, int depth) {
    if (depth > kDeepestList) return false;
    int64_t used = 0;
    for (const Field& f : out) used += columns_of(f);
    for (;;) {
      while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '/')) ++i;
      if (i >= s.size() || s[i] == ')') {
        ++i;
        return true;
      }
      int r = digit() ? number() : 1;
      if (i >= s.size()) return true;
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
      std::vector<Field> items;
      if (c == '(') {
        if (!list(items, depth + 1)) return false;
      } else if (c == 'X') {
        items.push_back({'X', r, 0, 'X'});
        r = 1;
      } else if (c == 'P') {
        continue;  // a scale factor does not apply to fields with an exponent
      } else {
        Field f{c, 0, 0, c};
        if (c == 'E' || c == 'D' || c == 'G') f.kind = 'F';
        f.w = digit() ? number() : -1;
        if (i < s.size() && s[i] == '.') {
          ++i;
          f.d = number();
        }
        if (i < s.size() && std::toupper(static_cast<unsigned char>(s[i])) == 'E' &&
            (c == 'E' || c == 'G')) {
          ++i;
          number();
        }
        items.push_back(f);
      }
      int64_t width = 0;
      for (const Field& f : items) width += columns_of(f);
      // Checked before the copies are made: a list of nested repeats never
      // grows past a card.
      if (used + width * r > kCardWidth) return false;
      used += width * r;
      for (int k = 0; k < r; ++k) out.insert(out.end(), items.begin(), items.end());
    }
  }
};

// A read's field list, parsed once per list text: every card of a section is
// read by the same few lists.
const std::vector<Field>& read_fields(std::string_view format) {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
  };
  static std::unordered_map<std::string, std::vector<Field>, Hash, std::equal_to<>> parsed;
  if (auto it = parsed.find(format); it != parsed.end()) return it->second;
  ReadParser p{format};
  while (p.i < format.size() && format[p.i] != '(') ++p.i;
  ++p.i;
  std::vector<Field> out;
  if (!p.list(out, 1)) {
    // Nested too deep or wider than a card: a fault of the list, not of the deck.
    const std::string msg = " *** " + std::string(format) + " IS NOT A FIELD LIST OF A " +
                            std::to_string(kCardWidth) + "-COLUMN CARD";
    console() << msg << std::endl;
    if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
    stop_run(kStopFailure);
  }
  // Lists come from the program's own text, so the table stays small; a caller
  // that makes lists of its own (a fuzzer) must not grow it without end.
  if (parsed.size() > 1024) parsed.clear();
  return parsed.emplace(std::string(format), std::move(out)).first->second;
}

// Integer of an I field: blanks ignored, optional sign, digits.
bool decode_int(std::string_view f, int& out) {
  long long v = 0;
  int sign = 1;
  bool seen_sign = false, seen_digit = false;
  for (char c : f) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
      seen_sign = true;
      sign = c == '-' ? -1 : 1;
    } else if (c >= '0' && c <= '9') {
      seen_digit = true;
      v = v * 10 + (c - '0');
      if (v > 2147483648LL) return false;
    } else {
      return false;
    }
  }
  if (seen_sign && !seen_digit) return false;
  v *= sign;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  out = static_cast<int>(v);
  return true;
}

// Real of an F/E/D field: blanks ignored; without a decimal point the last d
// digits are the fraction; the exponent is a letter E or D, or a sign.
// PLACED: the field had neither point nor exponent and d placed the point.
bool decode_real(std::string_view f, int d, double& out, bool& placed) {
  placed = false;
  std::string t;
  for (char c : f)
    if (c != ' ') t += c;
  if (t.empty()) {
    out = 0.0;
    return true;
  }
  size_t i = 0;
  std::string mant;
  if (t[i] == '+' || t[i] == '-') mant += t[i++];
  bool point = false, digits = false;
  std::string intdigits, fracdigits;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      (point ? fracdigits : intdigits) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  int exp = 0;
  const bool exponent = i < t.size();
  if (exponent) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
    if (c == 'E' || c == 'D' || c == 'Q') ++i;
    else if (c != '+' && c != '-') return false;
    if (i >= t.size()) return false;
    int es = 1;
    if (t[i] == '+' || t[i] == '-') es = t[i++] == '-' ? -1 : 1;
    if (i >= t.size()) return false;
    int ev = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      if (ev < 100000) ev = ev * 10 + (t[i] - '0');
    }
    exp = es * ev;
  }
  placed = !point && d > 0 && !exponent;
  if (!point && d > 0) {
    // Implied decimal point: the last d digits are the fraction.
    while (static_cast<int>(intdigits.size()) < d) intdigits.insert(0, 1, '0');
    fracdigits = intdigits.substr(intdigits.size() - d);
    intdigits.resize(intdigits.size() - d);
  }
  std::string text =
      mant + (intdigits.empty() ? "0" : intdigits) + "." + fracdigits + "e" + std::to_string(exp);
  out = std::strtod(text.c_str(), nullptr);
  // 1E999 overflows to infinity: a model value must be a finite number.
  return std::isfinite(out);
}

// The field as written, without the blanks around it.
std::string_view trimmed(std::string_view field) {
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// The descriptor of a field as the field list writes it ("D10.2").
std::string descriptor(const Field& f) {
  std::string d(1, f.letter);
  if (f.w > 0) d += std::to_string(f.w);
  if (f.kind == 'F') d += "." + std::to_string(f.d);
  return d;
}

// A decimal real as a list-directed card writes it: optional sign, digits
// with at most one point, then optionally E and a signed exponent. The C
// library also reads "nan", "inf" and hexadecimal floats, which no model value
// may be, so the text is checked before it is converted.
bool decimal_real_text(const std::string& t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] == '.' && !point) point = true;
    else break;
  }
  if (!digits) return false;
  if (i == t.size()) return true;
  if (t[i] != 'E') return false;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

bool decode_list_real(const std::string& tok, double& out) {
  std::string t = tok;
  for (char& c : t)
    if (c == 'e' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'E';
  // A Fortran real may also carry its exponent after a bare sign: 1.5+3.
  size_t epos = t.find('E');
  if (epos == std::string::npos) {
    size_t s = t.find_first_of("+-", 1);
    if (s != std::string::npos) t.insert(s, "E");
  }
  if (!decimal_real_text(t)) return false;
  out = std::strtod(t.c_str(), nullptr);
  return std::isfinite(out);
}

bool decode_list_int(const std::string& tok, int& out) {
  return decode_int(tok, out) && !tok.empty();
}

std::string describe(const FOut& o) {
  if (std::holds_alternative<int*>(o)) return "an integer";
  if (std::holds_alternative<double*>(o)) return "a finite decimal number";
  return "a text";
}

// The item as a message names it: "item 4, the dynamic viscosity AMI" with
// the layout, "item 4" without.
std::string item_name(const CardLayout* layout, size_t item) {
  if (layout == nullptr) return "item " + std::to_string(item);
  return layout->item_label(static_cast<int>(item));
}

// The item with its value: "item 4, the dynamic viscosity AMI ('x')," with
// the layout, "item 4 ('x')" without.
std::string item_text(const CardLayout* layout, size_t item, std::string_view value) {
  const std::string quoted = "('" + std::string(value) + "')";
  return item_name(layout, item) + " " + quoted + (layout == nullptr ? "" : ",");
}

// Where a field lies on the card as read, from column COL (0-based) on: a
// comma ends a numeric field early, and the next field starts after it.
struct Extent {
  size_t first, width;
};
Extent next_extent(const std::string& t, size_t& col, const Field& f) {
  const size_t w = f.w < 0 ? t.size() - std::min(col, t.size()) : static_cast<size_t>(f.w);
  // A field past the card's end (a field list wider than the card) is empty,
  // at the card's end.
  const Extent e{std::min(col, t.size()), col < t.size() ? std::min(w, t.size() - col) : 0};
  const size_t comma = f.kind == 'A' || e.width == 0
                           ? std::string_view::npos
                           : std::string_view(t).substr(e.first, e.width).find(',');
  if (comma != std::string_view::npos) {
    col += comma + 1;
    return {e.first, comma};
  }
  col += w;
  return e;
}

// The card last read by a field list, and the item of it that could not be
// read (0: none), for the messages about that card.
struct FixedRead {
  std::string file, text, format;
  int line = 0;
  size_t failed = 0;
};
FixedRead& last_fixed_read() {
  static FixedRead last;
  return last;
}

// The label of a field W columns wide: its item number in brackets, filled
// with FILL, as much of it as fits.
std::string field_mark(size_t item, size_t w, char fill) {
  const std::string n = std::to_string(item);
  if (w >= n.size() + 2) {
    const size_t left = (w - 2 - n.size()) / 2;
    return "[" + std::string(left, fill) + n + std::string(w - 2 - n.size() - left, fill) + "]";
  }
  if (w >= n.size()) return n + std::string(w - n.size(), fill);
  return std::string(w, fill);
}

void fread_fields(const Card& card, std::string_view format, std::span<const FOut> outs,
                  const CardLayout* layout) {
  const std::vector<Field>& fields = read_fields(format);
  FixedRead& last = last_fixed_read();
  last = {card.file, card.text, std::string(format), card.line, 0};
  size_t col = 0, item = 0;
  const std::string& t = card.text;
  for (const Field& f : fields) {
    if (item >= outs.size()) break;
    if (f.kind == 'X') {
      col += f.w;
      continue;
    }
    const Extent at = next_extent(t, col, f);
    const std::string_view field = std::string_view(t).substr(at.first, at.width);
    const bool cut_by_line_end = at.first + at.width > static_cast<size_t>(card.length);
    const FOut& o = outs[item++];
    bool ok = true;
    if (f.kind == 'A') {
      if (auto p = std::get_if<std::string*>(&o)) **p = std::string(field);
      else ok = false;
    } else if (f.kind == 'I') {
      if (auto p = std::get_if<int*>(&o)) ok = decode_int(field, **p);
      else ok = false;
    } else if (auto p = std::get_if<double*>(&o)) {
      bool placed = false;
      ok = decode_real(field, cut_by_line_end ? 0 : f.d, **p, placed);
      if (ok && placed && **p != 0.0 && trials == 0)
        note_implied_point(card, item_name(layout, item), trimmed(field), descriptor(f), **p);
    } else {
      ok = false;
    }
    if (!ok) {
      last.failed = item;
      card_error(card, item_text(layout, item, field) + " cannot be read as " + describe(o) +
                           " by " + std::string(format));
    }
  }
}

void lread_fields(const Card& card, std::span<const FOut> outs, const CardLayout* layout) {
  const std::string& t = card.text;
  size_t i = 0, item = 0;
  auto sep = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
  while (item < outs.size()) {
    // Skip blanks; one comma is a separator, a second one in a row is a null value.
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i >= t.size()) {
      std::string what = "the card ends after " + std::to_string(item) + " of " +
                         std::to_string(outs.size()) + " values";
      if (layout != nullptr)
        what += "; " + layout->item_label(static_cast<int>(item) + 1) + ", is missing";
      card_error(card, what);
    }
    if (t[i] == '/') return;
    if (t[i] == ',') {
      ++item;  // null value
      ++i;
      continue;
    }
    size_t j = i;
    std::string tok;
    const bool quoted = t[i] == '\'' || t[i] == '"';
    if (quoted) {
      char q = t[j++];
      while (j < t.size() && t[j] != q) tok += t[j++];
      if (j >= t.size()) card_error(card, "unterminated text in item " + std::to_string(item + 1));
      ++j;
    } else {
      while (j < t.size() && !sep(t[j]) && t[j] != '/') tok += t[j++];
    }
    i = j;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i < t.size() && t[i] == ',') ++i;
    int repeat = 1;
    std::string value = tok;
    size_t star = tok.find('*');
    if (star != std::string::npos && !quoted) {
      int r = 0;
      if (!decode_int(tok.substr(0, star), r) || r <= 0)
        card_error(card, "bad repeat count '" + tok + "' in item " + std::to_string(item + 1));
      repeat = r;
      value = tok.substr(star + 1);
    }
    for (int k = 0; k < repeat && item < outs.size(); ++k) {
      const FOut& o = outs[item++];
      if (value.empty()) continue;  // r* alone: r null values
      bool ok = true;
      if (auto pi = std::get_if<int*>(&o)) ok = decode_list_int(value, **pi);
      else if (auto pd = std::get_if<double*>(&o)) ok = decode_list_real(value, **pd);
      else **std::get_if<std::string*>(&o) = value;
      if (!ok)
        card_error(card, item_text(layout, item, value) + " cannot be read as " + describe(o));
    }
  }
}

// A reader whose targets are not its layout's items is a fault of the
// program: the message names the layout so that the two are mended together.
void check_targets(const CardLayout& layout, std::span<const FOut> outs) {
  const size_t items = static_cast<size_t>(layout.items());
  bool ok = layout.leading ? outs.size() <= items : outs.size() == items;
  size_t k = 0;
  if (layout.free_format())
    for (const CardField& f : layout.fields)
      for (int n = 0; n < f.items && k < outs.size(); ++n, ++k) {
        const bool integer = std::holds_alternative<int*>(outs[k]);
        if ((f.kind == 'I') != integer) ok = false;
      }
  if (ok) return;
  const std::string msg = " *** THE CARD LAYOUT \"" + std::string(layout.title) + "\" HAS " +
                          std::to_string(items) + " ITEMS, ITS READER GIVES " +
                          std::to_string(outs.size()) + " TARGETS OF OTHER KINDS OR NUMBER";
  console() << msg << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
  stop_run(kStopFailure);
}

}  // namespace

std::string CardRole::text() const {
  std::string t(what);
  if (item > 0) t += " " + std::to_string(item) + " of " + std::to_string(count);
  return t;
}

std::string CardRole::cards() const {
  return plural.empty() ? std::string(what) + "s" : std::string(plural);
}

int CardLayout::items() const {
  int n = 0;
  for (const CardField& f : fields) n += f.items;
  return n;
}

std::string CardLayout::item_label(int item) const {
  std::string label = "item " + std::to_string(item);
  int k = 0;
  for (const CardField& f : fields) {
    if (item <= k + f.items) {
      std::string name(f.name);
      if (f.items > 1) name += std::to_string(f.first + item - k - 1);
      return label + ", " + std::string(f.what) + " " + name;
    }
    k += f.items;
  }
  return label;
}

Card make_card(std::string_view raw, const std::string& file, int line) {
  Card c;
  c.text = std::string(raw.substr(0, std::min<size_t>(raw.size(), kCardWidth)));
  while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == '\n')) c.text.pop_back();
  c.length = static_cast<int>(c.text.size());
  c.text.resize(kCardWidth, ' ');
  c.file = file;
  c.line = line;
  return c;
}

std::string card_role_lines(const Card& card) {
  const CardRole& r = card.role;
  if (r.what.empty()) return standing().empty() ? std::string() : " " + standing() + "\n";
  const std::string at = std::to_string(card.line);
  std::string s = " line " + at + " was read as " + r.text();
  if (r.count > 1 && r.item > 1) {
    s += ": " + std::to_string(r.count) + " " + r.cards() + " expected";
    if (!r.count_name.empty())
      s += " (" + std::string(r.count_name) + " = " + std::to_string(r.count) + ")";
    s += ", " + std::to_string(r.item - 1) + " read before line " + at;
  }
  s += "\n";
  const CardRole& a = card.after;
  if (a.count > 0 && r.item <= 1 && card.after_line > 0) {
    const std::string count = a.count_name.empty()
                                  ? "the count " + std::to_string(a.count)
                                  : std::string(a.count_name) + " = " + std::to_string(a.count);
    s += " it follows " + a.text() + " on line " + std::to_string(card.after_line) +
         ": if it is one more " + std::string(a.what) + ", " + count + " is too small\n";
  }
  if (!card.note.empty()) s += " " + card.note + "\n";
  if (!standing().empty()) s += " " + standing() + "\n";
  return s;
}

std::string card_fields_lines(const Card& card) {
  const FixedRead& last = last_fixed_read();
  if (last.line != card.line || last.file != card.file || last.text != card.text) return {};
  std::vector<Extent> extents;
  size_t col = 0;
  for (const Field& f : read_fields(last.format))
    if (f.kind == 'X') col += f.w;
    else extents.push_back(next_extent(card.text, col, f));
  // The card up to its last column, or to the end of the field that could
  // not be read when that lies further; the fields that start there.
  size_t shown = static_cast<size_t>(card.length);
  std::string where;
  if (last.failed > 0 && last.failed <= extents.size()) {
    const Extent& at = extents[last.failed - 1];
    shown = std::max(shown, at.first + at.width);
    where = ", item " + std::to_string(last.failed) + " (columns " + std::to_string(at.first + 1) +
            "-" + std::to_string(at.first + std::max<size_t>(at.width, 1)) + ") marked with \"=\"";
  }
  std::string marks;
  for (size_t item = 1; item <= extents.size(); ++item) {
    const Extent& at = extents[item - 1];
    if ((at.first >= shown && item > 1) || at.first >= card.text.size()) break;
    marks.resize(at.first, ' ');
    marks += field_mark(item, at.width, item == last.failed ? '=' : '-');
  }
  std::string text = card.text.substr(0, std::min(shown, card.text.size()));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return " the card as read, and below it the columns of its fields by " + last.format + where +
         ":\n |" + text + "\n |" + marks + "\n";
}

void set_standing_note(std::string note) { standing() = std::move(note); }

const std::string& standing_note() { return standing(); }

void card_error(const Card& card, const std::string& what) {
  if (trials > 0) throw Unreadable{what};
  std::string msg = " *** READ ERROR in file " + card.file + ", line " + std::to_string(card.line) +
                    ": " + what + "\n" + card_role_lines(card) + card_fields_lines(card);
  msg.pop_back();
  console() << msg << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
  stop_run(kStopInput);
}

void fread_card(const Card& card, std::string_view format, std::span<const FOut> outs) {
  fread_fields(card, format, outs, nullptr);
}

void fread_card(const Card& card, std::string_view format, std::initializer_list<FOut> outs) {
  fread_card(card, format, std::span<const FOut>(outs.begin(), outs.size()));
}

void lread_card(const Card& card, std::span<const FOut> outs) { lread_fields(card, outs, nullptr); }

void lread_card(const Card& card, std::initializer_list<FOut> outs) {
  lread_card(card, std::span<const FOut>(outs.begin(), outs.size()));
}

void read_card(const Card& card, const CardLayout& layout, std::span<const FOut> outs) {
  check_targets(layout, outs);
  if (layout.free_format()) lread_fields(card, outs, &layout);
  else fread_fields(card, layout.format, outs, &layout);
}

void read_card(const Card& card, const CardLayout& layout, std::initializer_list<FOut> outs) {
  read_card(card, layout, std::span<const FOut>(outs.begin(), outs.size()));
}

std::string card_fault(const Card& card, const CardLayout& layout, std::span<const FOut> outs) {
  // A trial leaves no trace: the messages about the card show how it was
  // read for real, not how the trial read it.
  const FixedRead before = last_fixed_read();
  ++trials;
  std::string fault;
  try {
    read_card(card, layout, outs);
  } catch (const Unreadable& u) {
    fault = u.what;
  }
  --trials;
  last_fixed_read() = before;
  return fault;
}

std::vector<FieldSpan> field_spans(std::string_view format) {
  std::vector<FieldSpan> spans;
  int col = 1;
  for (const Field& f : read_fields(format)) {
    const int w = static_cast<int>(columns_of(f));
    if (f.kind != 'X') spans.push_back({descriptor(f), f.kind, col, col + w - 1});
    col += w;
  }
  return spans;
}

}  // namespace zirf
