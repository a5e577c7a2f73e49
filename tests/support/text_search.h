#pragma once
// How often a text holds a line or label: the tests count per-step lines of
// listings and consoles.
#include <string>

namespace zirf::testsupport {

inline int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace zirf::testsupport
