#pragma once
// Reading texts the program writes as a user reads them: how often a line or
// label occurs (per-step lines of listings and consoles), the closing line of
// a console or listing, and the rows of a comma-separated table.
#include <sstream>
#include <string>
#include <vector>

namespace zirf::testsupport {

inline int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The last line of a text that is not blank.
inline std::string last_line(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find_first_not_of(' ') != std::string::npos) last = line;
  return last;
}

// The numbers of each line of a comma-separated table.
inline std::vector<std::vector<double>> csv_rows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) row.push_back(std::stod(field));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zirf::testsupport
