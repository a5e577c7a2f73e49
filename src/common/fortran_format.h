#pragma once
// Fortran edit-descriptor output: every fixed-format line of the program goes
// through fwrite, so widths, rounding, overflow asterisks and exponents are
// those of the Fortran run-time everywhere.
//
// Supported: Iw[.m], Fw.d, Ew.d[Ee], Dw.d, Gw.d, Lw, Aw, A, nX, Tn, TLn, TRn,
// kP, 'text' and "text" (doubled quotes inside), r(...) repeat groups, "/" and
// ":". Items left over when the format ends start a new line and reuse the
// last top-level group, as Fortran's format reversion does.
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zirf {

// One output item. Strings are viewed, not copied: they must live for the call.
struct FArg {
  std::variant<int64_t, double, std::string_view, bool> v;
  FArg(int x) : v(static_cast<int64_t>(x)) {}
  FArg(long x) : v(static_cast<int64_t>(x)) {}
  FArg(long long x) : v(static_cast<int64_t>(x)) {}
  FArg(double x) : v(x) {}
  FArg(bool x) : v(x) {}
  FArg(const char* s) : v(std::string_view(s)) {}
  FArg(std::string_view s) : v(s) {}
  FArg(const std::string& s) : v(std::string_view(s)) {}
};

// Formats the items by the format (with its outer parentheses) into text;
// every record ends with a newline.
std::string fformat(std::string_view format, std::span<const FArg> items);
std::string fformat(std::string_view format, std::initializer_list<FArg> items = {});

void fwrite(std::ostream& os, std::string_view format, std::span<const FArg> items);
void fwrite(std::ostream& os, std::string_view format, std::initializer_list<FArg> items = {});
void fwrite(int channel, std::string_view format, std::span<const FArg> items);
void fwrite(int channel, std::string_view format, std::initializer_list<FArg> items = {});

// Numeric fields that the formatter filled with asterisks because the value
// did not fit, counted on this thread since the caller last cleared the tally
// (`field_overflows() = {}`). The first such field keeps its value, as the
// shortest text that reads back to it, and the line of its call's text that
// it fell in (0 for the first line).
struct FieldOverflows {
  long count = 0;
  std::string first_value;
  int first_line = 0;
};
FieldOverflows& field_overflows();

// A free-format (list-directed) line: one leading blank, texts as given,
// integers right-aligned in 12 columns, reals in 25 columns at full precision.
std::string fline_text(std::span<const FArg> items);
std::string fline_text(std::initializer_list<FArg> items);
void fline(std::ostream& os, std::initializer_list<FArg> items);
void fline(int channel, std::initializer_list<FArg> items);

}  // namespace zirf
