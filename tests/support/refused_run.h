#pragma once
// A run the input refuses, read as its user reads it: the exit status, the
// message on the console and in the listing, no step file, and the card of
// the deck at the line the message names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/run_stop.h"
#include "support/run_program.h"

namespace zirf::testsupport {

// Checks that R, a run of DECK, was refused at input with MESSAGE and wrote no
// step file; returns the deck's line that the message names (empty when it
// names none).
inline std::string refused_card(const ProgramRun& r, const std::string& deck,
                                const std::string& message) {
  EXPECT_EQ(r.status, kStopInput) << r.console();
  const std::string con = r.console();
  EXPECT_NE(con.find(message), std::string::npos) << con;
  EXPECT_NE(r.read("zirf.lst").find(message), std::string::npos);
  EXPECT_EQ(r.read("ZIRF0001.vtk"), "");
  const std::string head = " *** INPUT ERROR in file zirf.dat, line ";
  const size_t at = con.find(head);
  EXPECT_NE(at, std::string::npos) << con;
  if (at == std::string::npos) return {};
  const int line = std::stoi(con.substr(at + head.size()));
  std::istringstream in(deck);
  std::string text;
  for (int n = 1; n <= line && std::getline(in, text); ++n) {}
  return text;
}

}  // namespace zirf::testsupport
