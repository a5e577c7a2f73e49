// Fetching cards: comment cards, the end of the file, the heading and format
// cards with their echoes.
#include "input/card_reader.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using CardReader = CardDeck;

// Reads cards from unit 57 through CARDRD, HEADNG and FMTIND and checks the text, line number and
// echo they produce. CARDRD passes over comment cards and returns the next data card as 130
// columns of text with its line in the file; when none is left it stops the run.
TEST_F(CardReader, CommentCardsNeedCapitalCAndBlankStarOrHyphen) {
  deck("C a comment\nC*another\nC-and another\nc lower case is data\nCX is data too\n");
  Card card;
  CARDRD(card, 57);
  EXPECT_EQ(card.text.substr(0, 20), "c lower case is data");
  EXPECT_EQ(card.line, 4);
  EXPECT_EQ(card.text.size(), 130u);
  CARDRD(card, 57);
  EXPECT_EQ(card.text.substr(0, 14), "CX is data too");
  EXPECT_EQ(card.line, 5);
}

TEST_F(CardReader, EndOfFileNamesTheFileTheLineAndWhatWasExpected) {
  deck("C only a comment\n");
  Card card;
  EXPECT_EQ(stop_status([&] { CARDRD(card, 57, "the heading card"); }), kStopInput);
  EXPECT_NE(console_text().find("in file deck.dat, line 2: end of file where the heading card "
                                "was expected"),
            std::string::npos)
      << console_text();
}

TEST_F(CardReader, ColumnsBeyond130AreLost) {
  deck(std::string(130, '1') + "999\n");
  Card card;
  CARDRD(card, 57);
  EXPECT_EQ(card.text, std::string(130, '1'));
}

TEST_F(CardReader, HeadingSkipsACommentLookingFirstLineAndIsEchoed) {
  deck("C  Flow in a bend\nFlow in a bend, steady" + std::string(70, 'x') + "\n");
  std::string head;
  ILANG = 1;
  HEADNG(57, head, 56);
  // The heading has 22 + 70 = 92 characters. It is cut to 80, then padded with 50 blanks to the
  // card width of 130.
  const std::string first80 = ("Flow in a bend, steady" + std::string(70, 'x')).substr(0, 80);
  EXPECT_EQ(head, first80 + std::string(50, ' '));
  EXPECT_EQ(echo(), "\n\n      H E A D I N G  O F  P R O B L E M\n      " + std::string(33, '-') +
                        "\n\n\n" + std::string(78, '*') + "\n" + first80 + "\n" +
                        std::string(78, '*') + "\n\n\n\n");
}

// Starting from 2 shows that the card's 0 is stored; FMTIND hands it back as read.
TEST_F(CardReader, FormatCardIsEchoedAndKept) {
  deck("    0    7\n");
  int INDFOR = 2;
  ILANG = 1;
  FMTIND(57, INDFOR, 56);
  EXPECT_EQ(INDFOR, 0);
  EXPECT_EQ(echo(), "\n\n      F O R M A T  F O R  I N P U T  D A T A\n      " +
                        std::string(38, '-') +
                        "\n\n\n"
                        "           FORMAT INDIKATOR .............................. INDFOR =    0\n"
                        "                EQ.0; INDFOR = 1\n"
                        "                EQ.1; FREE FORMAT\n"
                        "                EQ.2; FIXED FORMAT, AS DESCRIBED\n\n\n\n");
}

}  // namespace
}  // namespace zirf::testing
