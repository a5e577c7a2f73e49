// The element group card with its motion cards and the connectivity cards.
#include "input/element_cards.h"
#include "common/fortran_format.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using ElementCards = CardDeck;

TEST_F(ElementCards, GroupDefaultsAndTheElementDataEcho) {
  // The second card asks for 5 materials, model 2 and an NP2DMX of 0. The zero becomes 4, and the
  // echo reports NMAT2D = 1 in spite of the 5.
  deck("    2        12    0   11    7\n    5    2    0       0.0\n");
  // INDAX, NP2DMX and PENALT start at -1, so a value that GRPDAT failed to write could not pass
  // for the 4 or 0.0 expected below.
  int NETIP = 0, NET = 0, INDAX = -1, NP2DMX = -1, MATMODEL = 0;
  double PENALT = -1.0;
  ILANG = 1;
  GRPDAT(57, NETIP, NET, INDAX, NP2DMX, PENALT, 56, MATMODEL);
  EXPECT_EQ(NETIP, 2);
  EXPECT_EQ(NET, 12);
  // Motion code 11 takes no motion cards here: the material card follows the group card directly.
  EXPECT_EQ(MOVBND.MOTCODE, 11);
  EXPECT_EQ(NP2DMX, 4);
  EXPECT_EQ(MATMODEL, 2);
  // A zero penalty comes back as 0.0; the default appears only as text in the echo.
  EXPECT_EQ(PENALT, 0.0);
  EXPECT_NE(echo().find("TOTAL NUMBER OF MATERIAL (SET TO 1)......       NMAT2D =    1\n"),
            std::string::npos);
  EXPECT_NE(echo().find("NP2DMX =    4\n"), std::string::npos);
  EXPECT_NE(echo().find("           PENALTY FACTOR ................................ PENALT = "
                        "0.000D+00\n                EQ.0; SET BY DEFAULT TO 10^9 \n\n\n\n"),
            std::string::npos)
      << echo();
}

TEST_F(ElementCards, MotionCardsFillTheMotionRecord) {
  // Motion code 3 puts three motion cards between the group card and the material card. The checks
  // include the last value of each, 1.5, 9.0 and 13.0, so a shifted column would show.
  deck(
      "    2         1    1    3    0\n"
      "     1.000    4 0.5000000 0.2500000 1.500E+00\n"
      "     1.000     2.000     3.000    5    6     7.000     8.000     9.000\n"
      "    10.000    11.000    12.000    13.000\n"
      "    1    0    4       1.0\n");
  int NETIP = 0, NET = 0, INDAX = 0, NP2DMX = 0, MATMODEL = 0;
  double PENALT = 0.0;
  ILANG = 1;
  GRPDAT(57, NETIP, NET, INDAX, NP2DMX, PENALT, 56, MATMODEL);
  // This must stay a reference: the second half reads the refilled record through it, and a copy
  // would keep the first deck's values.
  const MovBnd& m = MOVBND;
  EXPECT_EQ(m.MOTPER, 1.0);
  EXPECT_EQ(m.MOTI3, 4);
  EXPECT_EQ(m.MOTC, 0.5);
  EXPECT_EQ(m.MOTD23, 0.25);
  EXPECT_EQ(m.MOTD08, 1.5);
  EXPECT_EQ(m.MOTD03, 3.0);
  EXPECT_EQ(m.MOTI1, 5);
  EXPECT_EQ(m.MOTI2, 6);
  EXPECT_EQ(m.MOTD11, 9.0);
  EXPECT_EQ(m.MOTD07, 13.0);
  EXPECT_EQ(PENALT, 1.0);

  // MOTI3 and MOTC are expected to be 4 and 0.5 in both halves, so values left from the first deck
  // would satisfy the second set of checks.
  reset_records();
  // Motion code 1 reads two motion cards in another layout: MOTI3 is now the sixth field of the
  // second card, where code 3 had it second on the first.
  deck(
      "    2         1    0    1    0\n"
      "     2.000 0.1000000 0.2000000 0.3000000 0.4000000 0.5000000 0.6000000    7\n"
      "    1    2 0.1000000 0.2000000     3.000    4 0.5000000 0.6000000    7    8\n"
      "    1    0    4       1.0\n");
  ILANG = 1;
  GRPDAT(57, NETIP, NET, INDAX, NP2DMX, PENALT, 56, MATMODEL);
  EXPECT_EQ(m.MOTPER, 2.0);
  EXPECT_EQ(m.MOTVOL, 0.1);
  EXPECT_EQ(m.MOTR, 0.3);
  EXPECT_EQ(m.MOTD16, 0.6);
  EXPECT_EQ(m.MOTI8, 7);
  EXPECT_EQ(m.MOTI4, 1);
  EXPECT_EQ(m.MOTD19, 3.0);
  EXPECT_EQ(m.MOTI3, 4);
  EXPECT_EQ(m.MOTC, 0.5);
  EXPECT_EQ(m.MOTI7, 8);
}

TEST_F(ElementCards, NineNodeQuadrilateralTakesItsFifthNodeFromTheSecondCard) {
  // The 99 stands in the fifth node's place on the first card and must be dropped in favour of the
  // 5 that opens the second. The tenth word of the row is the domain word, here 0.
  deck(
      "         1         1         2         3         4        99\n"
      "    5    6    7    8    9\n");
  int32_t NEL[10] = {};
  ILANG = 1;
  ELMCON(NEL, 1, 2, 9, 9, 57, 56);
  EXPECT_EQ(std::vector<int32_t>(NEL, NEL + 10),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  EXPECT_TRUE(echo().ends_with("    1    1    2    3    4\n    5    6    7    8    9\n"));
}

TEST_F(ElementCards, TwentyOneNodeHexahedronTakesTwoCardsAndEchoesThirteenToALine) {
  std::string first = "         1", second;
  // The substr keeps the ten columns of the field, so that the numbers join into one card.
  for (int n = 1; n <= 8; ++n) first += fformat("(I10)", {n}).substr(0, 10);
  for (int n = 9; n <= 21; ++n) second += fformat("(I10)", {n}).substr(0, 10);
  deck(first + "\n" + second + "\n");
  int32_t NEL[22] = {};
  ILANG = 1;
  ELMCON(NEL, 1, 3, 21, 21, 57, 56);
  for (int k = 0; k < 21; ++k) EXPECT_EQ(NEL[k], k + 1);
  EXPECT_EQ(NEL[21], 0);
  // The echo breaks elsewhere than the cards: the element number and 12 nodes fill the first line,
  // leaving 9 nodes for the second, while the input splits after node 8.
  std::string line1 = "         1", line2;
  for (int n = 1; n <= 12; ++n) line1 += fformat("(I10)", {n}).substr(0, 10);
  for (int n = 13; n <= 21; ++n) line2 += fformat("(I10)", {n}).substr(0, 10);
  EXPECT_TRUE(echo().ends_with(line1 + "\n" + line2 + "\n")) << echo();
}

TEST_F(ElementCards, CardsInAnyOrderFillRowsByElementNumber) {
  // Element 2 comes first, yet its nodes go to NEL[5] to NEL[8] and its domain word to NEL[9],
  // since a row holds four nodes and one domain word.
  deck(
      "         2         5         6         7         8         2\n"
      "         1         1         2         3         4         1\n");
  int32_t NEL[10] = {};
  FLUMTAB.NMATT = 2;  // the domain words are fluid materials 1 and 2
  ILANG = 1;
  ELMCON(NEL, 2, 3, 4, 8, 57, 56);
  EXPECT_EQ(std::vector<int32_t>(NEL, NEL + 10),
            (std::vector<int32_t>{1, 2, 3, 4, 1, 5, 6, 7, 8, 2}));
  // The echo runs by element number, not card order, and leaves the domain words out.
  EXPECT_TRUE(
      echo().ends_with("         1         1         2         3         4\n"
                       "         2         5         6         7         8\n"));
}

// Rows of the split-row loops (8 words under METOD 4, 6 words always) are
// cut into tetrahedra: a row that cannot be cut is refused with its element,
// and so is an empty word of a row that is not cut.
TEST_F(ElementCards, SplitRowsThatCannotBeCutAreRefused) {
  struct Case {
    int ndim, metod;
    const char* card;
    bool refused;
  };
  // Repeating 3 and 7 in matching places leaves a wedge, and four nodes followed by zeros a
  // tetrahedron; both can be cut. Node 2 used again on the opposite face, or twice among only four
  // nodes, cannot.
  const Case cases[] = {
      {8, 4,
       "         1         1         2         3         3         5         6         7         7 "
       "        0",
       false},
      {8, 4,
       "         1         1         2         3         4         0         0         0         0 "
       "        0",
       false},
      {8, 4,
       "         1         1         2         3         3         5         6         2         2 "
       "        0",
       true},
      {8, 4,
       "         1         1         2         2         4         0         0         0         0 "
       "        0",
       true},
      // Outside the split-row loops an 8-word row is a hexahedron: an empty word is a hole.
      {8, 1,
       "         1         1         2         3         4         0         0         0         0 "
       "        1",
       true},
      {6, 4, "         1         1         2         3         5         6         7         0",
       false},
      {6, 4, "         1         1         2         3         5         6         3         0",
       true},
      {6, 1, "         1         1         2         3         0         0         0         1",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    CTLGEN.METOD = c.metod;
    FLUMTAB.NMATT = 1;
    deck(std::string(c.card) + "\n");
    int32_t NEL[9] = {};
    ILANG = 1;
    // A run that ends without a stop gives -1, which is what the accepted rows expect.
    const int status = stop_status([&] { ELMCON(NEL, 1, 3, c.ndim, 8, 57, 56); });
    EXPECT_EQ(status, c.refused ? kStopInput : -1);
    if (c.refused) {
      EXPECT_NE(console_text().find("element"), std::string::npos);
    }
  }
  // METOD is shared state, so the last case's 1 must not stay behind.
  CTLGEN.METOD = 0;
}

}  // namespace
}  // namespace zirf::testing
