// Node cards: the codes of every analysis kind, the node-by-node numbering,
// cards in any order, and the fibre cards of heart problems.
#include "input/node_cards.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using NodeCards = CardDeck;

// A card gives the node number, the codes and three coordinates. The kinds with INDFL 0 to 2 have
// five codes, INDFL 3 has eight and INDFL 4 eleven. Code 0 asks for an equation and 1 refuses it,
// unless the analysis kind or IPENAL overrides the card. In the first row the codes 0 0 1 0 0 give
// equations 1, 2, none, 3 and 4; with IPENAL 1 the pressure code becomes 1 and the temperature
// moves up to 3.
struct Row {
  int INDFL, IPENAL;
  const char* card;  // one node card
  int words[11];     // ID of the node afterwards
  int neqf;
  int codes[5];  // ID2 words 1-5: the codes the numbering used
};

// Words of ID after the node cards, by analysis kind (eq = equation number).
const Row kTable[] = {
    // Flow with heat: velocities and pressure as INDFL 1, temperature as 2.
    {0, 0, "1 0 0 1 0 0 1.0 2.0 3.0", {1, 2, 0, 3, 4, 0, 0, 0, 0, 0, 0}, 4, {0, 0, 1, 0, 0}},
    {0, 1, "1 0 0 1 0 0 1.0 2.0 3.0", {1, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0}, 3, {0, 0, 1, 1, 0}},
    {0, 0, "1 1 1 1 1 0 1.0 2.0 3.0", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1, {1, 1, 1, 1, 0}},
    {1, 0, "1 0 0 1 0 0 1.0 2.0 3.0", {1, 2, 0, 3, 0, 1, 0, 0, 0, 0, 0}, 3, {0, 0, 1, 0, 1}},
    {1, 1, "1 0 0 1 0 0 1.0 2.0 3.0", {1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 2, {0, 0, 1, 1, 1}},
    {2, 0, "1 0 0 0 0 0 1.0 2.0 3.0", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1, {1, 1, 1, 1, 0}},
    {3, 0, "1 0 0 0 0 0 0 1 0 1.0 2.0 3.0", {1, 2, 3, 4, 0, 0, 0, 0, 1, 1, 1}, 4, {0, 0, 0, 0, 1}},
    {3, 1, "1 0 0 0 0 0 0 1 0 1.0 2.0 3.0", {1, 2, 3, 0, 0, 0, 0, 0, 1, 1, 1}, 3, {0, 0, 0, 1, 1}},
    {4,
     0,
     "1 0 0 0 0 0 0 0 0 0 0 1 1.0 2.0 3.0",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
     10,
     {0, 0, 0, 0, 0}},
};

TEST_F(NodeCards, CodesAndEquationsByAnalysisKind) {
  for (const Row& r : kTable) {
    deck(std::string(r.card) + "\n");
    int32_t ID[11] = {}, ID2[11] = {};
    double CORD[3] = {};
    // Starts at -1 so that a count NODDAT did not set would be noticed.
    int NEQF = -1;
    ILANG = 1;
    // The six null pointers stand in the places of the fibre, normal and m16 arrays, which a deck
    // without fibre cards does not need.
    NODDAT(ID, CORD, ID2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 57, 56, r.INDFL,
           NEQF, r.IPENAL, 0, 0, 0, 0, 3);
    for (int k = 0; k < 11; ++k)
      EXPECT_EQ(ID[k], r.words[k])
          << "INDFL " << r.INDFL << " IPENAL " << r.IPENAL << " word " << k + 1;
    EXPECT_EQ(NEQF, r.neqf) << "INDFL " << r.INDFL;
    EXPECT_EQ(CORD[0], 1.0);
    EXPECT_EQ(CORD[2], 3.0);
    // The segregated passes number a kind where its code is 0: exactly the
    // unknowns this numbering gave an equation, so no pass exceeds NEQF.
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(ID2[k], r.codes[k])
          << "INDFL " << r.INDFL << " IPENAL " << r.IPENAL << " ID2 word " << k + 1;
      EXPECT_EQ(ID2[k] == 0, ID[k] != 0) << "word " << k + 1;
    }
    if (r.INDFL == 3) {
      // Words 6 to 8 repeat the last three codes of the card, 0 1 0, and words 9 to 11 hold 1. The
      // zeros among them earn no equation: ID keeps 0 in words 6 to 8.
      const int solid[6] = {0, 1, 0, 1, 1, 1};
      for (int k = 5; k < 11; ++k) EXPECT_EQ(ID2[k], solid[k - 5]) << "ID2 word " << k + 1;
    }
  }
}

TEST_F(NodeCards, CardsInAnyOrderAreNumberedInFileOrderAndEchoedInNodeOrder) {
  // Node 3 comes first and takes equations 1 to 3 for X, Y and pressure. Node 1 gets 4 and 5, and
  // node 2, with just its pressure free, gets 6. The temperature code 0 of node 3 counts for
  // nothing with INDFL 1. The second card uses commas.
  deck("3 0 0 1 0 0 3.0 0 0\n1,0,0,1,1,1,1.0,0,0\n2 1 1 1 0 1 2.0 0 0\n");
  int32_t ID[33] = {}, ID2[33] = {};
  double CORD[9] = {};
  int NEQF = 0;
  ILANG = 1;
  NODDAT(ID, CORD, ID2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3, 57, 56, 1, NEQF, 0,
         0, 0, 0, 0, 3);
  EXPECT_EQ(NEQF, 6);
  EXPECT_EQ(id_word(ID, 1, 3), 1);
  EXPECT_EQ(id_word(ID, 2, 3), 2);
  EXPECT_EQ(id_word(ID, 4, 3), 3);
  EXPECT_EQ(id_word(ID, 1, 1), 4);
  EXPECT_EQ(id_word(ID, 2, 1), 5);
  EXPECT_EQ(id_word(ID, 4, 2), 6);
  EXPECT_EQ(echo(),
            "      D A T A   F O R   N O D A L   P O I N T   D A T A\n"
            "      -------------------------------------------------\n\n\n"
            "      NUM. OF NODE,   NUM. OF EQUATIONS,  COORD. OF NODES\n\n"
            "         1         4         5         0         0         0   1.00000E+00   "
            "0.00000E+00   0.00000E+00\n"
            "         2         0         0         0         6         0   2.00000E+00   "
            "0.00000E+00   0.00000E+00\n"
            "         3         1         2         0         3         0   3.00000E+00   "
            "0.00000E+00   0.00000E+00\n");
}

TEST_F(NodeCards, FibreCardsOfHeartProblemsTakeTheNormalOfDirectionOne) {
  // A node card is followed by its fibre card: the direction number, three cosines of the fibre
  // and three of the normal. Node 2 is given first, so a store by reading order instead of node
  // number would swap the results.
  deck(
      "2 0 0 0 0 0 0 0 0 2.0 0 0\n"
      "1 0.0 1.0 0.0  0.0 0.0 1.0\n"
      "1 1 1 1 1 1 1 1 1 1.0 0 0\n"
      "1 1.0 0.0 0.0  0.0 1.0 0.0\n");
  int32_t ID[22] = {}, ID2[22] = {}, m16a[6] = {}, m16b[6] = {}, m16c[2] = {}, m16d[2] = {};
  double CORD[6] = {}, fib[6] = {}, nrm[6] = {};
  int NEQF = 0;
  ILANG = 1;
  NODDAT(ID, CORD, ID2, fib, nrm, m16a, m16b, m16c, m16d, 2, 57, 56, 3, NEQF, 0, 1, 2, 1, 1, 3);
  // Node index fastest, then direction, then component.
  const double fib_expected[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  // With one direction and two nodes, component c of node n is at 2(c - 1) + (n - 1). The normal
  // of node 2 is (0, 0, 1), so its 1 is at 4 + 1 = 5.
  const double nrm_expected[6] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fib[i], fib_expected[i]) << i;
    EXPECT_EQ(nrm[i], nrm_expected[i]) << i;
  }
  // The arrays start at zero, so these sums show that NODDAT filled them, for node 2 with its
  // codes of 0 as well as for node 1 with its codes of 1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m16a[i] + m16b[i], 2);
  EXPECT_EQ(m16c[0] + m16c[1] + m16d[0] + m16d[1], 4);
  EXPECT_NE(echo().find("      DIRECTIONAL COSINES:  ....FIBERS....                                "
                        "....NORMALS....\n"),
            std::string::npos);
  EXPECT_NE(echo().find("\n             1.00000E+00   0.00000E+00   0.00000E+00           "
                        "0.00000E+00   1.00000E+00   0.00000E+00\n"),
            std::string::npos)
      << echo();
}

TEST_F(NodeCards, FibreNumberBeyondNFIBIsRefused) {
  // One direction is declared and the fibre card names direction 2. In the layout of the test
  // above, its first component would fall on the second component of direction 1, and its third
  // beyond the end of fib.
  deck("1 0 0 0 0 0 1.0 0 0\n2 1.0 0.0 0.0  0.0 1.0 0.0\n");
  int32_t ID[11] = {}, ID2[11] = {};
  double CORD[3] = {}, fib[3] = {}, nrm[3] = {};
  int NEQF = 0;
  EXPECT_EQ(stop_status([&] {
              ILANG = 1;
              NODDAT(ID, CORD, ID2, fib, nrm, nullptr, nullptr, nullptr, nullptr, 1, 57, 56, 0,
                     NEQF, 0, 1, 2, 1, 0, 3);
            }),
            kStopInput);
  EXPECT_NE(console_text().find("line 2: fibre direction number = 2 is outside 1..1"),
            std::string::npos);
  // The card would have brought 1.0, so the zero shows that the stop came before this entry was
  // written.
  EXPECT_EQ(fib[0], 0.0);
}

}  // namespace
}  // namespace zirf::testing
