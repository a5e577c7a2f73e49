#pragma once
// The name GoogleTest shows for a case of a table: its description in camel
// case ("8 nodes along x, skyline" -> "8NodesAlongXSkyline"), since a test
// name may hold letters, digits and underscores only.
#include <cctype>
#include <string>

namespace zirf::testsupport {

inline std::string case_name(const char* text) {
  std::string s;
  bool upper = true;
  for (const char* p = text; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      s += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
      upper = false;
    } else {
      upper = true;
    }
  }
  return s;
}

}  // namespace zirf::testsupport
