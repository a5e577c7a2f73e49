/*
 * A value is tested by printing it through its own field and reading the text back; if it is lost
 * there, a line with its full digits goes in below the echo line.
 */
#include "input/echo_values.h"

#include <cstdlib>

#include "common/fortran_format.h"

namespace zirf {

bool field_shows(std::string_view FIELD, double VALUE) {
  const std::string text = fformat("(" + std::string(FIELD) + ")", {VALUE});
  if (text.find('*') != std::string::npos) return false;
  // With F10.3 the value 0.0004 prints as 0.000 and reads back as 0, so it fails.
  return VALUE == 0.0 || std::strtod(text.c_str(), nullptr) != 0.0;
}

std::string full_value_line(double VALUE) {
  return fformat(R"f((16X,"VALUE READ",1PD23.15))f", {VALUE});
}

std::string with_full_values(std::string ECHO, std::string_view FIELD,
                             const std::vector<std::pair<std::string_view, double>>& VALUES) {
  for (const auto& [label, value] : VALUES) {
    if (field_shows(FIELD, value)) continue;
    const size_t at = ECHO.find(label);
    if (at == std::string::npos) continue;
    const size_t end = ECHO.find('\n', at);
    if (end == std::string::npos) continue;
    ECHO.insert(end + 1, full_value_line(value));
  }
  return ECHO;
}

}  // namespace zirf
