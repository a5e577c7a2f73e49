// The basic-data card with its defaults and echo, the cycles card, the
// prescribed-values count card and the surface-traction cards.
#include "input/basic_data.h"

#include "common/node_rows.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using BasicData = CardDeck;

// Runs short fixed-column decks through BASICRD, CYCLRD, ZADCNT and TRACTRD and checks the values
// they hand back, the shared records they fill and the listing they write. In each test deck()
// supplies the text behind unit 57, the reader is called with 56 as its listing unit, and echo()
// returns what was printed there. Results arrive both in reference arguments and in global records
// such as HEARTD and CTLOUT. The checked arguments start at values other than the expected ones
// (NSTAC is -1 before the card's 0), so an argument left untouched fails its check.
TEST_F(BasicData, BlankCountsBecomeOneAndNPRINTStaysZero) {
  // NGET, NMATT, NPER and NPRINT blank.
  deck("       125          " + std::string("    0") + std::string(10, ' ') +
       "    1    0    1    0    1    1    2    1    0    1\n");
  int NP = 0, NSTAC = -1, NPER = 0, IPENAL = -1;
  ILANG = 1;
  BASICRD(57, 56, NP, NSTAC, NPER, IPENAL);
  EXPECT_EQ(NP, 125);
  EXPECT_EQ(NPER, 1);
  EXPECT_EQ(NSTAC, 0);
  EXPECT_EQ(IPENAL, 0);
  EXPECT_EQ(ELGRP.NGET, 1);
  EXPECT_EQ(FLUMTAB.NMATT, 1);
  EXPECT_EQ(CTLOUT.NPRINT, 0);
  EXPECT_EQ(ELCTL.INDFL, 1);
  EXPECT_EQ(CTLGEN.IALE, 1);
  EXPECT_EQ(HEARTC.INDHEART, 0);
  EXPECT_EQ(INDCYCLES, 1);
  EXPECT_EQ(HEARTD.INORMALH, 1);
  EXPECT_EQ(ELGRP.NMATSOL, 2);
  EXPECT_EQ(CTLSOL.ISOLVE, 1);
  EXPECT_EQ(CTLBND.IBOUND, 0);
  EXPECT_EQ(CTLOUT.INDVTK, 1);
  const std::string text = echo();
  const std::string title = "      B A S I C    D A T A    F O R   T H E   P R O B L E M\n      " +
                            std::string(53, '-') + "\n\n\n";
  EXPECT_EQ(text.substr(0, title.size()), title);
  // The numbers are echoed five columns wide, and the newline in each fragment pins the value to
  // the end of its line. The two fields left blank alike differ here: NPER prints 1, NPRINT prints
  // 0.
  for (const char* item : {"NP =  125\n", "NGET =    1\n", "NMATT =    1\n", "NPER =    1\n",
                           "NPRINT =    0\n", "INORMALH=    1\n"})
    EXPECT_NE(text.find(item), std::string::npos) << item;
  EXPECT_TRUE(
      text.ends_with("INDICATOR FOR PRINTING VTK FILE FORMAT........  INDVTK =    1\n\n\n\n"));
}

// The card holds 0 where INORMALH is read, yet both the record and the echo show 1, so the zero
// has to be replaced before the value is printed.
TEST_F(BasicData, HeartProblemEchoesINormalOne) {
  deck("         4    1    1    1    1    1    3    0    0    1    0    0    0\n");
  int NP = 0, NSTAC = 0, NPER = 0, IPENAL = 0;
  ILANG = 1;
  BASICRD(57, 56, NP, NSTAC, NPER, IPENAL);
  EXPECT_EQ(HEARTD.INORMALH, 1);
  EXPECT_NE(echo().find("INORMALH=    1\n"), std::string::npos);
}

// The card gives 10 loading steps over 1.00 and 5 reverse steps over 0.50. The total is 1.00 +
// 0.50 = 1.5 and the two steps are 1.00 / 10 and 0.50 / 5, both 0.1. Exact comparison works
// because a correctly rounded division yields the same double as the literal 0.1.
TEST_F(BasicData, CyclesCardDerivesItsTimes) {
  deck("    3    1   10    5      1.00      0.50\n");
  CYCLRD(57, 56);
  EXPECT_EQ(HEARTD.NCYCLESH, 3);
  EXPECT_EQ(HEARTD.INDMOD16, 1);
  EXPECT_EQ(HEARTD.TIMETOTH, 1.5);
  EXPECT_EQ(HEARTD.DTLOADH, 0.1);
  EXPECT_EQ(HEARTD.DTREVH, 0.1);
  EXPECT_EQ(echo(),
            "\n DATA FOR CYCLES OF THE HEART OR LUNG:\n"
            " NUMBER OF CYCLES......                      NCYCLESH=    3\n"
            " FLAG FOR HOLZAPFEL MODEL 16 (0-NO).....    INDMOD16=    1\n"
            " NUMBER OF STEPS IN LOADING....            NSTEPLOADH=   10\n"
            " NUMBER OF STEPS IN REVERSE....             NSTEPREVH=    5\n"
            " TIME IN LOADING....                        TIMELOADH=  0.1000D+01\n"
            " TIME LENGTH IN REVERSE...                   TIMEREVH=  0.5000D+00\n"
            " TOTAL TIME OF CYCLE TIMELOADH+TIMEREVH....  TIMETOTH=  0.1500D+01\n"
            " TIME STEP IN LOADING.......................  DTLOADH=  0.1000D+00\n"
            " TIME STEP IN REVERSE.......................   DTREVH=  0.1000D+00\n");
}

// The outlet values go to the OUTLET record without being echoed: the full-text comparison below
// has room for the two counts alone. OUTC is the last of the three ten-column reals, -3.000.
TEST_F(BasicData, CountCardKeepsTheOutletModel) {
  deck("   12         3    1     1.500     2.500    -3.000\n");
  int NUMZAD = 0, NUMST = 0;
  ILANG = 1;
  ZADCNT(57, 56, NUMZAD, NUMST);
  EXPECT_EQ(NUMZAD, 12);
  EXPECT_EQ(NUMST, 3);
  EXPECT_EQ(OUTLET.IOUTLT, 1);
  EXPECT_EQ(OUTLET.OUTC, -3.0);
  EXPECT_EQ(echo(),
            "      D A T A   F O R   P R E S C R I B E D   V A L U E S\n      " +
                std::string(51, '-') +
                "\n\n\n           GLOBAL NUM. OF PRESC. VALUES AT NODES ...... NUMZAD =    12\n\n"
                "           GLOBAL NUMBER OF BOUNDARY SURFACES ON WHICH\n"
                "           SURFACE TRACTION ARE CALCULATED ............. NUMST =     3\n\n\n");
}

TEST_F(BasicData, SurfaceTractionRowsByElementType) {
  // Eight ten-column words are on the card, but a record of this element type keeps five: element
  // 2, nodes 5 and 6, direction 1 and the 9 after it. The words 77, 88 and 99 are dropped, and
  // their places in NGPSIL stay 0.
  deck("         2         5         6         1         9        77        88        99\n");
  int32_t NGPSIL[8] = {};
  // Two 4-node quadrilaterals (row: 4 nodes and the domain word); 5-6 is a side of element 2.
  const int32_t NEL[10] = {1, 2, 5, 4, 1, 2, 3, 6, 5, 1};
  ILANG = 1;
  const int32_t ID[6 * 11] = {};
  TRACTRD(NGPSIL, 1, 57, 56, 2, 2, 6, NEL, 4, ID, ElementLoop::NONE, 1);
  EXPECT_EQ(std::vector<int32_t>(NGPSIL, NGPSIL + 8),
            (std::vector<int32_t>{2, 5, 6, 1, 9, 0, 0, 0}));
  EXPECT_TRUE(echo().ends_with("\n\n\n\n                   2    5    6    1    9\n")) << echo();
  EXPECT_NE(echo().find("           ELEM., NODE1, NODE2,IND. FOR SURFACE TRACTION DIRECTION\n"),
            std::string::npos);

  // Other element types consume the cards and store and print nothing.
  listing_.str("");
  // Two lines match the count of 2 passed to TRACTRD. Text that is no number shows that the cards
  // are skipped without being decoded.
  deck("garbage that is never decoded\nmore\n");
  int32_t none[16] = {};
  ILANG = 1;
  TRACTRD(none, 2, 57, 56, 4, 2, 6, NEL, 4, ID, ElementLoop::NONE, 1);
  EXPECT_EQ(echo(), "");
  EXPECT_EQ(std::vector<int32_t>(none, none + 16), std::vector<int32_t>(16, 0));
  std::string rest;
  // A failed read here proves that both cards were consumed; a card left behind would be taken by
  // the next reader as its own.
  EXPECT_FALSE(std::getline(deck_, rest));
}

TEST_F(BasicData, SurfaceRecordsMustNameAFaceOfTheirElement) {
  // Planar: two quadrilaterals; 2-5 is a side of element 1 only as its
  // neighbouring corners 2 and 5, while 1-5 is its diagonal.
  const int32_t quads[10] = {1, 2, 5, 4, 1, 2, 3, 6, 5, 1};
  // Hexahedron 1..8 and tetrahedron 1..4, rows with their domain word.
  const int32_t hex[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  const int32_t tet[5] = {1, 2, 3, 4, 1};
  // Numbered DOF rows of 8 nodes: every pressure fixed, or that of node 3 free
  // (the face of a tetrahedron must hold its pressures).
  int32_t held[8 * 11] = {}, free3[8 * 11] = {};
  // Row 4 of a node's column is its pressure; 1 marks it free, and the zeros elsewhere leave it
  // held.
  IDROW(free3, 4, 3) = 1;
  const char* kNotAFace = ", which are not ";
  const char* kFreePressure = "node number = 3 has a free pressure";
  // Each card lists the element, its face nodes, the direction and one more word. Nodes 2 and 3
  // form a side of element 2, so naming them for element 1 is refused, while the diagonal 1-5
  // passes once its direction is 0. A tetrahedron's triangle may repeat its third node or put 0 in
  // the fourth place, but 4 4 3 3 has just two distinct nodes and is refused. With free3, face 4 2
  // 3 fails on node 3, whereas face 4 2 1 passes because node 3 is not on it.
  const struct {
    int NETIP, NDIM;
    const int32_t* NEL;
    const char* card;
    const char* refused;          // what the refusal says, or nullptr
    const int32_t* ID = nullptr;  // nullptr: every pressure held
  } cases[] = {
      {2, 4, quads, "         1         2         5         1         1", nullptr},
      {2, 4, quads, "         1         1         5         1         1", kNotAFace},
      {2, 4, quads, "         1         2         3         1         1", kNotAFace},
      {2, 4, quads, "         1         1         5         0         1", nullptr},  // no flux
      {3, 8, hex, "         1         1         4         8         5         1", nullptr},
      {3, 8, hex, "         1         1         2         3         5         1", kNotAFace},
      {3, 8, hex, "         1         1         4         8         5         1", nullptr, free3},
      {3, 4, tet, "         1         4         2         3         3         1", nullptr},
      {3, 4, tet, "         1         4         4         3         3         1", kNotAFace},
      // A triangle leaves its fourth node word empty.
      {3, 4, tet, "         1         4         2         3         0         1", nullptr},
      {3, 4, tet, "         1         4         2         3         0         1", kFreePressure,
       free3},
      {3, 4, tet, "         1         4         2         1         0         1", nullptr, free3},
  };
  for (const auto& c : cases) {
    listing_.str("");
    deck(std::string(c.card) + "\n");
    int32_t NGPSIL[8] = {};
    // TRACTRD refuses a record by throwing RunStop, so -1 surviving the call means that the card
    // was accepted.
    int status = -1;
    try {
      ILANG = 1;
      TRACTRD(NGPSIL, 1, 57, 56, c.NETIP, 2, 8, c.NEL, c.NDIM, c.ID != nullptr ? c.ID : held,
              ElementLoop::NONE, 1);
    } catch (const RunStop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, c.refused ? kStopInput : -1) << c.card;
    if (c.refused) {
      EXPECT_NE(echo().find(c.refused), std::string::npos) << echo();
    }
  }
}

}  // namespace
}  // namespace zirf::testing
