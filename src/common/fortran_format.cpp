/*
 * Turns a format text and a list of items into fixed-column records. The parser builds a tree of
 * nodes from the text, and a cache on each thread keeps the tree, so a repeated format is parsed
 * once. A writer then walks the tree, takes one item for each data descriptor, and lays the edited
 * text at the current column of the record. When items remain after a full walk, fformat ends the
 * record and walks the last top-level group, or the whole format if it has no group, until the
 * items or the format stop it.
 */
#include "common/fortran_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <unordered_map>

#include "common/channels.h"

namespace zirf {
namespace {

// ---------------------------------------------------------------- parsing

enum class Kind { I, F, E, D, G, L, A, X, T, TL, TR, P, Lit, Slash, Colon, Group };

// One element of a parsed format. The field w holds more than widths: it is the blank count of X,
// the column of T, the distance of TL and TR, and the signed scale factor of P. Only Lit uses text
// and only Group uses children.
struct Node {
  Kind kind;
  int repeat = 1;
  int w = -1;  // -1: no width given (A)
  int d = 0;
  int e = -1;  // exponent digits of Ew.dEe, -1 when not given
  int m = -1;  // minimum digits of Iw.m
  std::string text;
  std::vector<Node> children;
};

Node make(Kind k) {
  Node n;
  n.kind = k;
  return n;
}

// Recursive descent over the format text, with i as the one cursor that all methods advance.
// Errors leave through fail, which throws with the whole format in the message.
struct Parser {
  std::string_view s;
  size_t i = 0;

  [[noreturn]] void fail(const char* what) const {
    throw std::invalid_argument(std::string("bad format ") + std::string(s) + ": " + what);
  }
  void skip_blanks() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  bool digit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
  int number() {
    int v = 0;
    if (!digit()) fail("number expected");
    while (digit()) v = v * 10 + (s[i++] - '0');
    return v;
  }
  char up(char c) const { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

  // Commas are simply skipped, so they are optional between descriptors. A nested group calls this
  // method again, and the inner call consumes its own ')' before the outer one goes on.
  std::vector<Node> list() {  // after '(' up to the matching ')'
    std::vector<Node> out;
    for (;;) {
      skip_blanks();
      if (i >= s.size()) fail("missing )");
      char c = s[i];
      if (c == ')') {
        ++i;
        return out;
      }
      if (c == ',') {
        ++i;
        continue;
      }
      if (c == '/') {
        ++i;
        out.push_back(make(Kind::Slash));
        continue;
      }
      if (c == ':') {
        ++i;
        out.push_back(make(Kind::Colon));
        continue;
      }
      if (c == '\'' || c == '"') {
        out.push_back(literal());
        continue;
      }
      int sign = 1;
      if (c == '-' || c == '+') {
        sign = c == '-' ? -1 : 1;
        ++i;
      }
      // -1 means that no count was written, which differs from a written 0: a missing count
      // becomes 1 for X, groups and descriptors but 0 for P.
      int r = -1;
      if (digit()) r = number();
      skip_blanks();
      if (i >= s.size()) fail("descriptor expected");
      c = up(s[i]);
      if (c == 'P') {
        ++i;
        Node n = make(Kind::P);
        n.w = sign * (r < 0 ? 0 : r);
        out.push_back(n);
        continue;
      }
      if (c == 'X') {
        ++i;
        Node n = make(Kind::X);
        n.w = r < 0 ? 1 : r;
        out.push_back(n);
        continue;
      }
      if (c == '(') {
        ++i;
        Node n = make(Kind::Group);
        n.repeat = r < 0 ? 1 : r;
        n.children = list();
        out.push_back(std::move(n));
        continue;
      }
      if (c == '\'' || c == '"') {
        Node n = literal();
        // A repeated text is stored as separate nodes: 3'ab' becomes three Lit nodes, each with
        // repeat 1.
        for (int k = 0; k < (r < 0 ? 1 : r); ++k) out.push_back(n);
        continue;
      }
      Node n = descriptor();
      n.repeat = r < 0 ? 1 : r;
      out.push_back(std::move(n));
    }
  }

  // Expects the cursor on the opening quote. A doubled quote stands for one quote of the text, so
  // 'it''s' yields it's, while the other kind of quote is an ordinary character.
  Node literal() {
    char q = s[i++];
    Node n = make(Kind::Lit);
    for (;;) {
      if (i >= s.size()) fail("unterminated text");
      if (s[i] == q) {
        if (i + 1 < s.size() && s[i + 1] == q) {
          n.text += q;
          i += 2;
          continue;
        }
        ++i;
        return n;
      }
      n.text += s[i++];
    }
  }

  Node descriptor() {
    char c = up(s[i++]);
    Node n = make(Kind::I);
    switch (c) {
      case 'I':
        n.kind = Kind::I;
        break;
      case 'F':
        n.kind = Kind::F;
        break;
      case 'E':
        n.kind = Kind::E;
        break;
      case 'D':
        n.kind = Kind::D;
        break;
      case 'G':
        n.kind = Kind::G;
        break;
      case 'L':
        n.kind = Kind::L;
        break;
      case 'A':
        n.kind = Kind::A;
        break;
      case 'T': {
        n.kind = Kind::T;
        if (i < s.size() && up(s[i]) == 'L') n.kind = Kind::TL, ++i;
        else if (i < s.size() && up(s[i]) == 'R') n.kind = Kind::TR, ++i;
        n.w = number();
        return n;
      }
      default:
        fail("unknown descriptor");
    }
    // Only A may go without a width. Its w then stays -1, which edit_field takes as the length of
    // the item.
    if (digit()) n.w = number();
    else if (n.kind != Kind::A) fail("width expected");
    if (i < s.size() && s[i] == '.') {
      ++i;
      if (n.kind == Kind::I) n.m = number();
      else n.d = number();
    }
    if ((n.kind == Kind::E || n.kind == Kind::G) && i < s.size() && up(s[i]) == 'E') {
      ++i;
      n.e = number();
    }
    return n;
  }
};

// The map owns the parsed trees, and last points into it. Elements of an unordered_map keep their
// address when it grows, so last and the references given out stay valid as long as nothing is
// erased. The transparent hash lets a string_view be looked up without building a string.
struct FormatCache {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
  };
  std::unordered_map<std::string, std::vector<Node>, Hash, std::equal_to<>> map;
  // Most writes repeat the format of the write before (one line per node).
  std::string last_text;
  const std::vector<Node>* last = nullptr;
};

// Returns the tree of the format, valid until the thread ends. A format that fails to parse throws
// before anything is stored, so the cache keeps its former state.
const std::vector<Node>& parsed(std::string_view format) {
  // One cache per thread: the program is single-threaded, tests may not be.
  thread_local FormatCache cache;
  if (cache.last && format == cache.last_text) return *cache.last;
  auto it = cache.map.find(format);
  if (it == cache.map.end()) {
    Parser p{format};
    p.skip_blanks();
    if (p.i >= format.size() || format[p.i] != '(') p.fail("must start with (");
    ++p.i;
    auto nodes = p.list();
    it = cache.map.emplace(std::string(format), std::move(nodes)).first;
  }
  cache.last_text.assign(format);
  cache.last = &it->second;
  return it->second;
}

// ---------------------------------------------------------------- editing

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

// Right-aligns s in w columns, or fills the field with asterisks when s is too long: "123" in 2
// columns gives "**". The integer, real and logical edits all end here, which gives them the same
// overflow rule.
std::string right(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(w - s.size(), ' ') + s;
}

// An m of -1 means no minimum digit count. With m = 3 and w = 5, -7 becomes "007", then "-007",
// then " -007". A zero with m = 0 has no digits and leaves the field blank.
std::string edit_int(int64_t v, int w, int m) {
  std::string digits;
  if (!(v == 0 && m == 0)) {
    // The negation is done in unsigned arithmetic because the smallest int64_t has no positive
    // counterpart and negating it directly would overflow.
    uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    digits = std::to_string(u);
  }
  if (m > 0 && static_cast<int>(digits.size()) < m) digits.insert(0, m - digits.size(), '0');
  if (v < 0) digits.insert(0, 1, '-');
  return right(digits, w);
}

// The long word is used only where it fits with its sign, or without one for a positive value in
// exactly 8 columns. The plus sign appears only if there is room: +infinity is "+Inf" in 4 columns
// and "Inf" in 3, where -infinity gives asterisks.
std::string edit_special(double x, int w) {
  if (std::isnan(x)) return right("NaN", w);
  std::string s = (w >= 9 || (w == 8 && x > 0)) ? "Infinity" : "Inf";
  if (x < 0) s = "-" + s;
  else if (w > static_cast<int>(s.size())) s = "+" + s;
  return right(s, w);
}

// Fw.d with scale factor k: the value times 10**k, rounded to d decimals.
std::string edit_f(double x, int w, int d, int k) {
  if (!std::isfinite(x)) return edit_special(x, w);
  const bool neg = std::signbit(x);
  const double a = std::fabs(x);
  // Print with d+k decimals and move the point k places: exact decimal scaling.
  int prec = d + k;
  if (prec < 0) prec = 0;
  // 400 characters hold the 309 integer digits of the largest double and a usual number of
  // decimals. A longer result is detected by the length snprintf returns and printed again into a
  // buffer of that size.
  std::vector<char> buf(400);
  int n = std::snprintf(buf.data(), buf.size(), "%.*f", prec, a);
  if (n >= static_cast<int>(buf.size())) {
    buf.resize(n + 1);
    std::snprintf(buf.data(), buf.size(), "%.*f", prec, a);
  }
  std::string s(buf.data());
  std::string digits;
  size_t point = s.find('.');
  std::string ip = point == std::string::npos ? s : s.substr(0, point);
  std::string fp = point == std::string::npos ? "" : s.substr(point + 1);
  digits = ip + fp;
  // For 1.5 with d = 2 and k = 1, three decimals are printed, "1.500". The digits are "1500", the
  // point moves from 1 to 2, and the result is "15.00". With a negative k the point may fall
  // before the first digit, so zeros are put in front until one digit precedes it.
  long pos = static_cast<long>(ip.size()) + k;  // new position of the point
  while (pos <= 0) {
    digits.insert(0, 1, '0');
    ++pos;
  }
  std::string intpart = digits.substr(0, pos);
  std::string frac = digits.substr(pos);
  frac.resize(d, '0');
  size_t nz = intpart.find_first_not_of('0');
  intpart = nz == std::string::npos ? "" : intpart.substr(nz);
  std::string body = intpart + "." + frac;
  std::string sign = neg ? "-" : "";
  if (intpart.empty()) {
    // The zero before the point is optional and gives way when the field is tight: 0.5 is "0.5" in
    // 4 columns but ".5" in 2. With d = 0 it is required, since a lone point would show no digit.
    if (static_cast<int>(sign.size() + body.size()) < w || d == 0) body = "0" + body;
  }
  return right(sign + body, w);
}

// Ew.d / Dw.d with scale factor k and optional exponent width e.
std::string edit_e(double x, int w, int d, int e, int k, char letter) {
  if (!std::isfinite(x)) return edit_special(x, w);
  const bool neg = std::signbit(x);
  const double a = std::fabs(x);
  // A positive k puts k digits before the point and d - k + 1 after it, d + 1 in all. Otherwise -k
  // zeros follow the point and leave d + k significant digits. Scale factors that leave no valid
  // digit layout give asterisks. For 1234.56 with d = 4, k = 1 gives 1.2346E+03 and k = 0 gives
  // 0.1235E+04.
  int sig = k > 0 ? d + 1 : d + k;
  if (sig < 1 || (k > 0 && k >= d + 2) || k <= -d) return stars(w);
  std::string mant;
  int exp10 = 0;
  if (a == 0.0) {
    mant.assign(sig, '0');
    exp10 = k - 1;  // so that the printed exponent is 0
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, a);
    std::string s(buf);
    size_t epos = s.find('e');
    for (size_t j = 0; j < epos; ++j)
      if (s[j] != '.') mant += s[j];
    exp10 = std::atoi(s.c_str() + epos + 1);
  }
  // value = 0.mant * 10**(exp10+1); with scale k the point moves k places right.
  int pexp = exp10 + 1 - k;
  std::string body;
  if (k > 0) {
    body = mant.substr(0, k) + "." + mant.substr(k);
  } else {
    body = "." + std::string(-k, '0') + mant;
  }
  std::string ex;
  int ae = std::abs(pexp);
  char esign = pexp < 0 ? '-' : '+';
  if (e >= 0) {
    std::string dg = std::to_string(ae);
    if (static_cast<int>(dg.size()) > e) return stars(w);
    ex = std::string(1, letter) + esign + std::string(e - dg.size(), '0') + dg;
  } else if (ae <= 99) {
    char b[8];
    std::snprintf(b, sizeof b, "%c%c%02d", letter, esign, ae);
    ex = b;
  } else if (ae <= 999) {
    // A three-digit exponent drops the letter so that the exponent part still takes four columns:
    // with k = 0, 1e-200 ends in "-199".
    char b[8];
    std::snprintf(b, sizeof b, "%c%03d", esign, ae);
    ex = b;
  } else {
    return stars(w);
  }
  std::string sign = neg ? "-" : "";
  std::string out = sign + body + ex;
  if (k <= 0 && static_cast<int>(out.size()) < w) out = sign + "0" + body + ex;
  return right(out, w);
}

// Values whose rounded size suits d significant digits are edited as F, followed by blanks where
// the exponent would stand; others go to edit_e. For 12.5 by G12.4 there are two digits before the
// point, so it becomes F8.2 and four blanks. The scale factor k affects only the exponent form.
std::string edit_g(double x, int w, int d, int e, int k) {
  const double a = std::fabs(x);
  if (std::isfinite(x) &&
      (a == 0.0 || (a >= 0.1 - 0.05 * std::pow(10.0, -d) && a < std::pow(10.0, d) - 0.5))) {
    int n = 4;
    if (e >= 0) n = e + 2;
    int digits_before =
        a == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(a + 0.5 * std::pow(10.0, -d)))) + 1;
    if (digits_before < 0) digits_before = 0;
    int dd = d - digits_before;
    if (dd < 0) dd = 0;
    return edit_f(x, w - n, dd, 0) + std::string(n, ' ');
  }
  return edit_e(x, w, d, e, k, 'E');
}

// ---------------------------------------------------------------- execution

struct Writer {
  // A view of the caller's items, which must outlive the writer.
  std::span<const FArg> items;
  size_t next = 0;
  std::string out;
  std::string rec;
  size_t col = 0;  // current position in the record (0-based)
  // Set by P and kept for the real fields that follow, across record ends and format reversion
  // too. A new writer starts at 0.
  int scale = 0;
  bool stopped = false;

  // Positioning descriptors only move col; blanks are added here, when text is really written.
  // Trailing X or TR therefore leaves no blanks in the record. After a move to the left, the new
  // text replaces what stands there: 'ABCDE',T2,'x' gives "AxCDE".
  void put(const std::string& s) {
    if (col > rec.size()) rec.append(col - rec.size(), ' ');
    rec.replace(col, std::min(s.size(), rec.size() - col), s);
    col += s.size();
  }
  void end_record() {
    out += rec;
    out += '\n';
    rec.clear();
    col = 0;
  }

  double real_of(const FArg& a) const {
    if (auto p = std::get_if<double>(&a.v)) return *p;
    if (auto p = std::get_if<int64_t>(&a.v)) return static_cast<double>(*p);
    throw std::invalid_argument("real item expected");
  }

  // Runs the node list once; returns false when output must stop (no item left
  // for a data descriptor).
  bool run(const std::vector<Node>& nodes) {
    for (const Node& n : nodes) {
      for (int r = 0; r < n.repeat; ++r) {
        switch (n.kind) {
          case Kind::Group:
            if (!run(n.children)) return false;
            break;
          case Kind::Lit:
            put(n.text);
            break;
          case Kind::X:
            col += n.w;
            break;
          case Kind::T:
            // T counts columns from 1, while col counts from 0.
            col = n.w > 0 ? n.w - 1 : 0;
            break;
          case Kind::TL:
            col = col > static_cast<size_t>(n.w) ? col - n.w : 0;
            break;
          case Kind::TR:
            col += n.w;
            break;
          case Kind::P:
            scale = n.w;
            break;
          case Kind::Slash:
            end_record();
            break;
          case Kind::Colon:
            // The colon ends output when no item is left, so texts after it are not written.
            // Without a colon, texts go on being written until the next data descriptor finds no
            // item.
            if (next >= items.size()) return false;
            break;
          default:
            if (next >= items.size()) return false;
            edit(n, items[next++]);
        }
      }
    }
    return true;
  }

  // Remembers where the field begins so that the check sees this field alone. L and A are left out
  // because asterisks in a text item may be the text itself.
  void edit(const Node& n, const FArg& a) {
    const size_t start = col;
    edit_field(n, a);
    if (n.kind == Kind::I || n.kind == Kind::F || n.kind == Kind::E || n.kind == Kind::D ||
        n.kind == Kind::G)
      tally_if_stars(start, a);
  }

  // A numeric field of asterisks only is a value that did not fit: no number
  // is ever edited that way.
  void tally_if_stars(size_t start, const FArg& a) {
    // The search runs from the field's start to the end of the record. A hit at or beyond col
    // belongs to older text that a move to the left kept, so only a hit before col shows that the
    // field holds something else.
    if (col <= start || rec.find_first_not_of('*', start) < col) return;
    FieldOverflows& tally = field_overflows();
    if (tally.count++ > 0) return;
    char buf[32];
    std::to_chars_result r{};
    if (auto p = std::get_if<int64_t>(&a.v)) r = std::to_chars(buf, buf + sizeof buf, *p);
    else r = std::to_chars(buf, buf + sizeof buf, real_of(a));
    tally.first_value.assign(buf, r.ptr);
    // At this point out holds just the finished records, so its newline count is the index of the
    // current line.
    tally.first_line = static_cast<int>(std::count(out.begin(), out.end(), '\n'));
  }

  void edit_field(const Node& n, const FArg& a) {
    switch (n.kind) {
      case Kind::I: {
        int64_t v;
        if (auto p = std::get_if<int64_t>(&a.v)) v = *p;
        else throw std::invalid_argument("integer item expected");
        put(edit_int(v, n.w, n.m));
        break;
      }
      case Kind::F:
        put(edit_f(real_of(a), n.w, n.d, scale));
        break;
      case Kind::E:
        put(edit_e(real_of(a), n.w, n.d, n.e, scale, 'E'));
        break;
      case Kind::D:
        put(edit_e(real_of(a), n.w, n.d, n.e, scale, 'D'));
        break;
      case Kind::G:
        put(edit_g(real_of(a), n.w, n.d, n.e, scale));
        break;
      case Kind::L: {
        bool b = false;
        if (auto pb = std::get_if<bool>(&a.v)) b = *pb;
        else if (auto pi = std::get_if<int64_t>(&a.v)) b = *pi != 0;
        put(right(b ? "T" : "F", n.w));
        break;
      }
      case Kind::A: {
        std::string_view s;
        if (auto p = std::get_if<std::string_view>(&a.v)) s = *p;
        else throw std::invalid_argument("text item expected");
        // A longer text keeps its leftmost w characters and a shorter one is right-aligned: "ABC"
        // gives "AB" by A2 and "  ABC" by A5.
        if (n.w < 0) put(std::string(s));
        else if (static_cast<int>(s.size()) >= n.w) put(std::string(s.substr(0, n.w)));
        else put(std::string(n.w - s.size(), ' ') + std::string(s));
        break;
      }
      default:
        break;
    }
  }
};

// The group that format reversion returns to: the last top-level group.
const Node* last_group(const std::vector<Node>& nodes) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->kind == Kind::Group) return &*it;
  return nullptr;
}

// Looks into nested groups too. fformat asks this before it reuses a format, because one without a
// data descriptor would never use up the items.
bool has_data(const std::vector<Node>& nodes) {
  for (const Node& n : nodes) {
    switch (n.kind) {
      case Kind::I:
      case Kind::F:
      case Kind::E:
      case Kind::D:
      case Kind::G:
      case Kind::L:
      case Kind::A:
        return true;
      case Kind::Group:
        if (has_data(n.children)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

// Returns a reference so that the caller can both read the tally and clear it by assignment. Each
// thread has its own.
FieldOverflows& field_overflows() {
  thread_local FieldOverflows tally;
  return tally;
}

// With (I3,(I2)) and the items 1, 2, 3 the first pass writes "  1 2"; one item is left, so the
// record ends and the group alone writes " 3". The last record is always ended here, so even an
// empty format gives one newline.
std::string fformat(std::string_view format, std::span<const FArg> items) {
  const std::vector<Node>& nodes = parsed(format);
  Writer w;
  w.items = items;
  bool more = w.run(nodes);
  if (more && w.next < items.size()) {
    if (!has_data(nodes)) throw std::invalid_argument("format has no data descriptor");
    const Node* g = last_group(nodes);
    // The group is wrapped in a list of its own so that run applies its repeat count again.
    std::vector<Node> tail;
    if (g) tail.push_back(*g);
    const std::vector<Node>& again = g ? tail : nodes;
    while (more && w.next < items.size()) {
      w.end_record();
      more = w.run(again);
    }
  }
  w.end_record();
  return w.out;
}

std::string fformat(std::string_view format, std::initializer_list<FArg> items) {
  return fformat(format, std::span<const FArg>(items.begin(), items.size()));
}

// The text is complete before it is sent, so a bad format or item type throws with nothing written
// to the stream.
void fwrite(std::ostream& os, std::string_view format, std::span<const FArg> items) {
  os << fformat(format, items);
}
void fwrite(std::ostream& os, std::string_view format, std::initializer_list<FArg> items) {
  os << fformat(format, items);
}
void fwrite(int channel, std::string_view format, std::span<const FArg> items) {
  chan(channel) << fformat(format, items);
}
void fwrite(int channel, std::string_view format, std::initializer_list<FArg> items) {
  chan(channel) << fformat(format, items);
}

std::string fline_text(std::initializer_list<FArg> items) {
  return fline_text(std::span<const FArg>(items.begin(), items.size()));
}

// Reals use scale factor 1 with 16 decimals, which is 17 significant digits, enough to read the
// same double back. An integer too wide for its 12 columns becomes asterisks, and since the edit
// functions are called directly here, field_overflows does not count it.
std::string fline_text(std::span<const FArg> items) {
  std::string s = " ";
  for (const FArg& a : items) {
    if (auto ps = std::get_if<std::string_view>(&a.v)) s += *ps;
    else if (auto pi = std::get_if<int64_t>(&a.v)) s += edit_int(*pi, 12, -1);
    else if (auto pd = std::get_if<double>(&a.v)) s += edit_e(*pd, 25, 16, -1, 1, 'E');
    else if (auto pb = std::get_if<bool>(&a.v)) s += *pb ? " T" : " F";
  }
  return s;
}

void fline(std::ostream& os, std::initializer_list<FArg> items) { os << fline_text(items) << '\n'; }

void fline(int channel, std::initializer_list<FArg> items) { fline(chan(channel), items); }

}  // namespace zirf
