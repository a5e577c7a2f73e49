// Prescribed values, the initial-values card and the time-function tables.
#include "input/prescribed_values.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using PrescribedValues = CardDeck;

TEST_F(PrescribedValues, FreeFormatCardsWithCommasOrBlanksAndTheirEcho) {
  deck("3 1 2 0.5\n7,8,1,-1.25\n");
  int32_t NZAD[6] = {};
  double ZADVR[2] = {};
  std::vector<int> lines;
  ILANG = 1;
  PRESVL(NZAD, ZADVR, 2, 57, 56, 7, lines);
  // Three integers per card, in card order: node, kind of quantity and time function. The value
  // goes to ZADVR at the same card index.
  EXPECT_EQ(std::vector<int32_t>(NZAD, NZAD + 6), (std::vector<int32_t>{3, 1, 2, 7, 8, 1}));
  EXPECT_EQ(ZADVR[1], -1.25);
  // The line of each card is kept because the function numbers are checked in a separate call,
  // which still has to name the card at fault.
  EXPECT_EQ(lines, (std::vector<int>{1, 2}));
  EXPECT_EQ(echo(),
            "      NUM. NODE, IND. ABOUT QUANTITIES, TIME FUNC. NUM., VALUE\n"
            "  IND: 1,2,3 - FLUID VELOCITIES; 6,7,8 - SOLID VELOCITIES\n"
            "                   3         1         2     0.500\n"
            "                   7         8         1    -1.250\n");
  EXPECT_EQ(stop_status([&] { check_function_numbers(NZAD, 2, 2, lines, 57); }), -1);
  EXPECT_EQ(stop_status([&] { check_function_numbers(NZAD, 2, 1, lines, 57); }), kStopInput);
  EXPECT_NE(console_text().find("deck.dat, line 1: time-function number of prescribed value 1 "
                                "= 2 is outside 1..1"),
            std::string::npos);
}

TEST_F(PrescribedValues, InitialValuesAreEchoedInTheOrderOfTheLabels) {
  deck("       1.0       2.0       3.0       4.0       5.0\n");
  double Uo = 0, Vo = 0, Wo = 0, T = 0;
  ILANG = 1;
  INITVL(57, Uo, Vo, Wo, T, 56);
  // T is the fifth field. The fourth is the pressure, which is echoed but not returned through an
  // argument.
  EXPECT_EQ(T, 5.0);
  const std::string text = echo();
  size_t at = 0;
  for (const char* item : {"Uo =      1.000", "Vo =      2.000", "Wo =      3.000",
                           "P =      4.000", "T =      5.000"}) {
    // The search resumes where the last label was found, so labels in another order fail even if
    // they are present.
    at = text.find(item, at);
    EXPECT_NE(at, std::string::npos) << item;
  }
}

// Values the F10.3 fields of the echoes cannot show (asterisks, or a value
// printed as zero) are written in full on the line below; the others are not.
TEST_F(PrescribedValues, ValuesTheEchoFieldCannotShowFollowInFull) {
  // With three decimals 2.5E7 needs 12 characters and overflows the field of 10, while -4.0E-5
  // shrinks to -0.000. The 1.5 between them fits and must get no extra line.
  deck("1 1 1 2.5E7\n2 1 1 1.5\n3 1 1 -4.0E-5\n");
  int32_t NZAD[9] = {};
  double ZADVR[3] = {};
  std::vector<int> lines;
  ILANG = 1;
  PRESVL(NZAD, ZADVR, 3, 57, 56, 7, lines);
  EXPECT_NE(echo().find("                   1         1         1**********\n"
                        "                VALUE READ  2.500000000000000D+07\n"
                        "                   2         1         1     1.500\n"
                        "                   3         1         1    -0.000\n"
                        "                VALUE READ -4.000000000000000D-05\n"),
            std::string::npos)
      << echo();

  listing_.str("");
  deck("   1.0E+07       2.0       0.0       4.0    2.5E-7\n");
  double Uo = 0, Vo = 0, Wo = 0, T = 0;
  INITVL(57, Uo, Vo, Wo, T, 56);
  const std::string text = echo();
  EXPECT_NE(text.find("Uo = **********\n                VALUE READ  1.000000000000000D+07\n\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Vo =      2.000\n\n"), std::string::npos);
  // A true zero is shown correctly as 0.000, so it gets no extra line, unlike the 2.5E-7 of T that
  // prints the same.
  EXPECT_NE(text.find("Wo =      0.000\n\n"), std::string::npos);
  EXPECT_NE(text.find("T =      0.000\n                VALUE READ  2.500000000000000D-07\n"),
            std::string::npos);
  // Vo fits its field and must not be written out again. The line for T begins with 2.5, so it
  // does not match this text.
  EXPECT_EQ(text.find("VALUE READ  2.0"), std::string::npos);
}

TEST_F(PrescribedValues, FunctionsAreStoredWhereTheirNumbersSay) {
  // Function 2 before function 1; function 2 given again with fewer points.
  deck(
      "    3    3\n"
      "    2    2\n       0.0       5.0\n       1.0       6.0\n"
      "    1    3\n       0.0       1.0\n       0.5       2.0\n       1.0       3.0\n"
      "    2    1\n       9.0       9.5\n");
  int NTABFT = 0, MAXTFT = 0;
  ILANG = 1;
  // TFSIZE reads the first card alone, since the sizes are needed before the tables can be
  // provided. TFTABL goes on from the next card.
  TFSIZE(57, NTABFT, MAXTFT, 56);
  ASSERT_EQ(NTABFT, 3);
  // Two numbers for each of 3 points of 3 functions, 2 * 3 * 3 = 18. The assertion above stops the
  // test if the function count does not fit this.
  double TABF[18] = {};
  int32_t ITFMAX[3] = {};
  ILANG = 1;
  TFTABL(TABF, ITFMAX, MAXTFT, NTABFT, 57, 56);
  // The second giving of function 2 lowers its count from 2 to 1 and overwrites point 1, at index
  // 2, with 9.0 and 9.5. Its old point 2 stays at 2 + 6 = 8, so the count decides which pairs are
  // current. Function 3 was not given and keeps 0.
  EXPECT_EQ(std::vector<int32_t>(ITFMAX, ITFMAX + 3), (std::vector<int32_t>{3, 1, 0}));
  // Point j of function k: the pair at 2(k-1) + 2 NTABFT (j-1).
  EXPECT_EQ(std::vector<double>(TABF, TABF + 18),
            (std::vector<double>{0.0, 1.0, 9.0, 9.5, 0.0, 0.0,  //
                                 0.5, 2.0, 1.0, 6.0, 0.0, 0.0,  //
                                 1.0, 3.0, 0.0, 0.0, 0.0, 0.0}));
  EXPECT_NE(echo().find("           NUMBER OF DIFFERENT TIME FUNCTIONS .......... NTABFT =    3\n\n"
                        "           MAX. NUM. OF POINTS FOR TIME FUNCTIONS ...... MAXTFT =    3\n"),
            std::string::npos);
  // The echo follows the deck, so function 2 appears with its first values, 5.0 at time 0,
  // although the table ends up with the later ones.
  EXPECT_NE(
      echo().find(
          "\n\n           FUNCTION SEQUENCE NUMBER ........................ IFSC =    2\n"
          "                TOTAL NUMBER OF PAIRS ARGUMENT-FUNCTION ......... IMAX =    2\n\n\n"
          "\n\n           ARGUMENT (TIME) ............................ t = 0.000D+00\n"
          "                FUNCTION ................................ f(t) = 0.500D+01\n\n\n"),
      std::string::npos)
      << echo();
}

}  // namespace
}  // namespace zirf::testing
