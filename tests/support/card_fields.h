#pragma once
// Fields of the fixed-width cards of an input file, as a test writes them.
#include <cstdio>
#include <string>

namespace zirf::testsupport {

// The text printf would write.
template <class... V>
std::string printf_text(const char* format, V... values) {
  const int n = std::snprintf(nullptr, 0, format, values...);
  std::string s(n > 0 ? n : 0, '\0');
  std::snprintf(s.data(), s.size() + 1, format, values...);
  return s;
}

// An integer right-justified in W columns (wider when it needs more).
inline std::string int_field(long v, int w) { return printf_text("%*ld", w, v); }

// A real in a 10-column field with as many digits as fit (up to 7), always
// with a decimal point: a field without one is read with implied decimals.
inline std::string real10(double v) {
  for (int digits = 7; digits > 0; --digits) {
    std::string s = printf_text("%.*G", digits, v);
    if (s.find('.') == std::string::npos) {
      const size_t e = s.find('E');
      if (e == std::string::npos) s += '.';
      else s.insert(e, ".");
    }
    if (s.size() <= 10) return std::string(10 - s.size(), ' ') + s;
  }
  return "        0.";
}

}  // namespace zirf::testsupport
