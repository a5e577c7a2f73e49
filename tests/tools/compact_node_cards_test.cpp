#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "tool_fixture.h"
#include "tools/compact_node_cards.h"

using namespace zirf;

namespace {

class CompactNodeCards : public tooltest::ToolDir {
 protected:
  // Reads NP cards of TEXT with NODCRD; the echo goes to echo_.
  int read_cards(const std::string& text, int NP, int NDOF = 3) {
    write("cards.txt", text);
    ID.assign(3 * size_t(NP), 0);
    CORD.assign(3 * size_t(NP), 0.0);
    echo_.str("");
    return run([&] {
      open_input(57, "cards.txt");
      attach_tool_stream(6, echo_, "standard output");
      NODCRD(ID.data(), CORD.data(), NP, 57, 6, NDOF, NEQ);
    });
  }
  std::vector<int32_t> ID;
  std::vector<double> CORD;
  int NEQ = -1;
  std::ostringstream echo_;
};

// A card: node number (I5), a blank, the code columns 7-12 as given, two
// blanks and the three 10-column coordinate fields as given.
std::string card(int node, const std::string& codes, const std::string& x = "",
                 const std::string& y = "", const std::string& z = "") {
  auto pad = [](std::string s, size_t w) { return std::string(w - s.size(), ' ') + s; };
  return pad(std::to_string(node), 5) + " " + pad(codes, 6) + "  " + pad(x, 10) + pad(y, 10) +
         pad(z, 10) + "\n";
}

TEST_F(CompactNodeCards, NumbersEquationsInCardOrder) {
  // Node 7 first (codes 0 1 0), then node 2 with blank codes (free), the others fixed.
  const std::string cards = card(7, " 0 1 0", "1.5", "15", "") + "C  a comment card is skipped\n" +
                            card(2, "") + card(1, " 1 1 1", "-2.25", "0.000001", "3.0") +
                            card(3, " 1 1 1") + card(4, " 1 1 1") + card(5, " 1 1 1") +
                            card(6, " 1 1 1");
  ASSERT_EQ(read_cards(cards, 7), -1);
  EXPECT_EQ(NEQ, 5);
  EXPECT_EQ((std::vector<int32_t>(ID.begin() + 18, ID.end())), (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ((std::vector<int32_t>(ID.begin() + 3, ID.begin() + 6)),
            (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ((std::vector<int32_t>(ID.begin(), ID.begin() + 3)), (std::vector<int32_t>{0, 0, 0}));
  // A point keeps its place; without one the last six digits are decimals;
  // a blank field is 0.
  EXPECT_EQ(CORD[18], 1.5);
  EXPECT_EQ(CORD[19], 0.000015);
  EXPECT_EQ(CORD[20], 0.0);
  EXPECT_EQ(CORD[0], -2.25);
  EXPECT_EQ(CORD[1], 1e-6);
  EXPECT_EQ(CORD[2], 3.0);
}

TEST_F(CompactNodeCards, LaterCardReplacesEarlierAndItsEquationsStayCounted) {
  const std::string cards = card(1, " 0 0 0", "1.0", "2.0", "3.0") +
                            card(2, " 1 1 1", "4.0", "5.0", "6.0") +
                            card(1, " 1 0 1", "7.0", "8.0", "9.0");
  ASSERT_EQ(read_cards(cards, 3), -1);
  EXPECT_EQ(NEQ, 4);
  EXPECT_EQ((std::vector<int32_t>(ID.begin(), ID.begin() + 6)),
            (std::vector<int32_t>{0, 4, 0, 0, 0, 0}));
  EXPECT_EQ(CORD[0], 7.0);
  EXPECT_EQ(echo_.str(),
            "\n\n           REDNI BROJEVI,OGRANICENJA I KOORDINATE CVOROVA\n\n"
            "    1  0 4 0    7.000000  8.000000  9.000000\n"
            "    2  0 0 0    4.000000  5.000000  6.000000\n"
            "    3  0 0 0    0.000000  0.000000  0.000000\n");
  EXPECT_EQ(tool_overflows().count, 0);
}

// Equation numbers above 99 fill their two columns with asterisks, and the
// tally names the echo, its record and the value.
TEST_F(CompactNodeCards, WideEquationNumbersOverflowInTheEcho) {
  std::string cards;
  for (int n = 1; n <= 34; ++n) cards += card(n, "");
  ASSERT_EQ(read_cards(cards, 34), -1);
  EXPECT_EQ(NEQ, 102);
  const std::string echo = echo_.str();
  EXPECT_NE(echo.find("   33 979899    0.000000"), std::string::npos);
  EXPECT_NE(echo.find("   34 ******    0.000000"), std::string::npos);
  EXPECT_EQ(tool_overflows().count, 3);
  EXPECT_EQ(tool_overflows().file, "standard output");
  EXPECT_EQ(tool_overflows().record, 4 + 34);
  EXPECT_EQ(tool_overflows().value, "100");
}

TEST_F(CompactNodeCards, BadCardsStopTheRun) {
  EXPECT_EQ(read_cards(card(3, " 0 0 0"), 2), 2);
  EXPECT_NE(console_text().find("INPUT ERROR in file cards.txt, line 1: node number = 3"),
            std::string::npos);
  EXPECT_EQ(read_cards(card(1, " 0 0 0"), 2), 2);
  EXPECT_NE(console_text().find("READ ERROR in file cards.txt, line 2: end of file"),
            std::string::npos);
  EXPECT_EQ(read_cards(card(1, " 0 0 0", "x.5"), 1), 2);
  EXPECT_EQ(read_cards(card(1, " 0 0 0"), 1, 2), 2);
  EXPECT_NE(console_text().find("NODCRD: the node cards carry 3 codes per node; NDOF = 2"),
            std::string::npos);
  EXPECT_EQ(echo_.str(), "");
}

}  // namespace
