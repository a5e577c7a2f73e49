// The second basic-data card, the restart card, the period cards, the end
// card and the check-only stop.
#include "input/control_cards.h"
#include "common/fortran_format.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using ControlCards = CardDeck;

// Drives BASIC2, RESTRT, STEPDT, ENDCRD and CHKEND with small decks and compares their results
// with the arguments, records and listing text. The readers share state: RESTRT chooses its card
// layout from SOLVCTL.INDSC, a record that BASIC2 fills, so the solver card has to be read before
// the restart card. stop_status() turns a stop into a number, with -1 for a call that returned
// normally.
TEST_F(ControlCards, SecondBasicDataDefaults) {
  // EPSTR gets its default when both tolerances are zero: the third card gives EPSTA = 1.0E-4, and
  // EPSTR stays 0. The default is the single-precision 0.001 widened to double, hence the long
  // literal compared exactly.
  const struct {
    const char* card;
    int metod, maxit, ialfa;
    double epstr;
    const char* epstr_echo;
  } cases[] = {
      {"    0    0    0    0       0.0       0.0    0", 1, 15, 0, 0.0010000000474974513,
       "EPSTR = 1.000D-03"},
      {"    2    0    0    7       0.0      0.01    3", 3, 7, 2, 0.01, "EPSTR = 1.000D-02"},
      {"    1    0    0    0    1.0E-4       0.0    0", 1, 15, 1, 0.0, "EPSTR = 0.000D+00"},
  };
  for (const auto& c : cases) {
    listing_.str("");
    deck(std::string(c.card) + "\n");
    int METOD = -1, IFORM = -1, MAXIT = -1, MBAND = -1, IALFA = -1;
    double EPSTA = -1, EPSTR = -1;
    ILANG = 1;
    BASIC2(57, METOD, IFORM, MAXIT, EPSTA, EPSTR, MBAND, 56, IALFA);
    EXPECT_EQ(METOD, c.metod) << c.card;
    EXPECT_EQ(MAXIT, c.maxit) << c.card;
    EXPECT_EQ(IALFA, c.ialfa) << c.card;
    EXPECT_EQ(EPSTR, c.epstr) << c.card;
    EXPECT_NE(echo().find(c.epstr_echo), std::string::npos) << echo();
    EXPECT_NE(echo().find("MAXIT =" + fformat("(I5)", {c.maxit}).substr(0, 5)), std::string::npos);
  }
}

TEST_F(ControlCards, SolverSwitchesGoToTheirRecords) {
  deck("    1    1    1    5       0.0     0.001    4    1    1    1    1   0.75000\n");
  int METOD = 0, IFORM = 0, MAXIT = 0, MBAND = 0, IALFA = 0;
  double EPSTA = 0, EPSTR = 0;
  ILANG = 1;
  BASIC2(57, METOD, IFORM, MAXIT, EPSTA, EPSTR, MBAND, 56, IALFA);
  EXPECT_EQ(SOLVCTL.INDSC, 1);
  EXPECT_EQ(IFORM, 1);
  EXPECT_EQ(METOD, 4);
  EXPECT_EQ(MBAND, 1);
  EXPECT_EQ(SOLVCTL.IKEEPK, 1);
  EXPECT_EQ(SOLVCTL.ISYMSK, 1);
  EXPECT_EQ(SOLPTR.ISPARS, 1);
  // Neither 987 nor 988 is on the card; they accompany ISPARS = 1.
  EXPECT_EQ(SOLPTR.ISPUN1, 987);
  EXPECT_EQ(SOLPTR.ISPUN2, 988);
  EXPECT_EQ(ELCTL.RELAXF, 0.75);
}

TEST_F(ControlCards, RestartCardLayoutFollowsINDSC) {
  deck("    1    1    0    0\n    1    5   10   50\n");
  int IREST = -1;
  // INDSC must be set before each call, as it decides what the second field means: INITST with 0,
  // NOUTIV with 1. The second card has 5 there, and INITST is still 1 afterwards.
  SOLVCTL.INDSC = 0;
  ILANG = 1;
  RESTRT(57, IREST, 56);
  EXPECT_EQ(IREST, 1);
  EXPECT_EQ(RSTDAT.INITST, 1);
  SOLVCTL.INDSC = 1;
  ILANG = 1;
  RESTRT(57, IREST, 56);
  EXPECT_EQ(RSTDAT.NOUTIV, 5);
  EXPECT_EQ(RSTDAT.NOUTF, 10);
  EXPECT_EQ(RSTDAT.NOUTL, 50);
  EXPECT_EQ(RSTDAT.INITST, 1);
  EXPECT_NE(
      echo().find(
          "      D A T A   F O R   R E S T A R T\n      " + std::string(31, '-') +
          "\n\n\n           INDICATOR FOR JOB EXECUTION ................... IREST =    1\n"
          "                EQ.0; CHECK OF INPUT DATA\n                EQ.1; JOB EXECUTION\n\n\n"),
      std::string::npos)
      << echo();
}

// One card is read per period, here two, and each fills the same index of NTABF and VREME. The
// zero step on the second card is accepted and stored.
TEST_F(ControlCards, PeriodCardsFillTheTablesAndSteadyRunsTakeAnyStep) {
  deck("   10 1.000D-02\n    3         0\n");
  double VREME[2] = {-1, -1};
  int NTABF[2] = {-1, -1};
  ILANG = 1;
  STEPDT(VREME, 2, NTABF, 57, 56, 1);
  EXPECT_EQ(NTABF[0], 10);
  EXPECT_EQ(VREME[0], 0.01);
  EXPECT_EQ(NTABF[1], 3);
  EXPECT_EQ(VREME[1], 0.0);
  EXPECT_EQ(echo(), "      D A T A  F O R  T I M E  S T E P S\n      " + std::string(48, '-') +
                        "\n\n\n"
                        "      PERIOD NUMBER..... NPER=    1\n\n"
                        "           NUMBER OF TIME STEPS PER PERIOD................. NKORP =   10\n"
                        "                TIME IN STEP...........DT  = 0.100D-01\n\n\n"
                        "      PERIOD NUMBER..... NPER=    2\n\n"
                        "           NUMBER OF TIME STEPS PER PERIOD................. NKORP =    3\n"
                        "                TIME IN STEP...........DT  = 0.000D+00\n\n\n");
}

// The first four characters decide, and case matters. A wrong card brings a console warning, but
// ENDCRD still returns.
TEST_F(ControlCards, EndCardWarnsUnlessItReadsSTOP) {
  deck("STOP and anything after it\nstop\n");
  ENDCRD(57);
  EXPECT_EQ(console_text(), "");
  ENDCRD(57);
  EXPECT_EQ(console_text(), " Missing end of file\n");
}

// The first argument is the IREST value: 1 returns silently, 0 prints the closing lines and stops
// with the normal status, not an error.
TEST_F(ControlCards, CheckOnlyRunStopsWithItsTwoLines) {
  ILANG = 1;
  EXPECT_EQ(stop_status([] { CHKEND(1, 56); }), -1);
  EXPECT_EQ(echo(), "");
  ILANG = 1;
  EXPECT_EQ(stop_status([] { CHKEND(0, 56); }), kStopNormal);
  EXPECT_EQ(echo(),
            "\n\n           The control for input data is finished\n"
            "           If you want CFD analysis you must input IREST=1\n\n\n");
  EXPECT_EQ(console_text(), "");
}

}  // namespace
}  // namespace zirf::testing
