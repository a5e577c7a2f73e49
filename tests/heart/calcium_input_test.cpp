// Calcium time functions of the muscle model: filed by the number on their
// card, echoed, and refused when a number, a count or a concentration cannot
// be right.
#include "heart/calcium_input.h"

#include <vector>

#include "heart_fixture.h"

namespace zirf::testing {
namespace {

using CalciumInput = HeartCards;

// The cards give functions 2, 1 and 3 in that order, so filing by arrival would differ from filing
// by number. The C card sits between two pairs of function 2 and must not count as a pair;
// function 3 has no pairs at all.
const char* const kDeck =
    "    2    2\n"
    "       0.0       0.0\n"
    "C  rising from the fifth step\n"
    "      5.D0    1.25D0\n"
    "    1    3\n"
    "       0.0       0.0\n"
    "       1.0       0.5\n"
    "       2.0       0.5\n"
    "    3    0\n";

TEST_F(CalciumInput, FunctionsGoWhereTheirNumbersSay) {
  deck(kDeck);
  // Two values for each of 3 functions and 3 pairs. The fills -1 and -7 cannot come from the deck,
  // so the 0 expected for function 3 has to be written by the call.
  std::vector<double> tab(2 * 3 * 3, -1.0);
  std::vector<int32_t> npts(3, -7);
  ASSERT_EQ(stop_status([&] { CALCINPUT(tab.data(), npts.data(), 3, 3, 57, 56); }), -1)
      << console_text();
  EXPECT_EQ(npts, (std::vector<int32_t>{3, 2, 0}));
  // (time | concentration, function, pair)
  auto at = [&](int c, int f, int p) { return tab[(c - 1) + 2 * ((f - 1) + 3 * (p - 1))]; };
  // Function varies faster than pair: at(1, 2, 2) is tab[0 + 2 * (1 + 3 * 1)] = tab[8].
  EXPECT_EQ(at(1, 2, 2), 5.0);
  EXPECT_EQ(at(2, 2, 2), 1.25);
  EXPECT_EQ(at(1, 1, 3), 2.0);
  EXPECT_EQ(at(2, 1, 2), 0.5);
  // The echo keeps card order, 2, 1, 3, and an empty function still prints its column heading.
  EXPECT_EQ(echo(),
            "\n"
            " CALCIUM CONCENTRATION IN TERMS OF TIME USED FOR MUSCLE MODEL\n"
            " FUNCTION SEQUENCE NUMBER ........................ IFSC =    2\n"
            " TOTAL NUMBER OF PAIRS ARGUMENT-FUNCTION ......... IMAX =    2\n"
            "       TIME          CONCENTRATION\n"
            "    0.000D+00          0.000D+00\n"
            "    0.500D+01          0.125D+01\n"
            " FUNCTION SEQUENCE NUMBER ........................ IFSC =    1\n"
            " TOTAL NUMBER OF PAIRS ARGUMENT-FUNCTION ......... IMAX =    3\n"
            "       TIME          CONCENTRATION\n"
            "    0.000D+00          0.000D+00\n"
            "    0.100D+01          0.500D+00\n"
            "    0.200D+01          0.500D+00\n"
            " FUNCTION SEQUENCE NUMBER ........................ IFSC =    3\n"
            " TOTAL NUMBER OF PAIRS ARGUMENT-FUNCTION ......... IMAX =    0\n"
            "       TIME          CONCENTRATION\n");
}

TEST_F(CalciumInput, NoFunctionsReadNoCard) {
  // This text would not parse as a function card, so reading it would show up.
  deck("not a card of this reader\n");
  int32_t npts = 9;
  CALCINPUT(nullptr, &npts, 0, 0, 57, 56);
  EXPECT_EQ(echo(), "\n CALCIUM CONCENTRATION IN TERMS OF TIME USED FOR MUSCLE MODEL\n");
  // With no functions the count array is left as it was, not cleared.
  EXPECT_EQ(npts, 9);
}

// A fourth pair of function 1 would land at tab[18], one past the 18 values. In the
// repeated-number case the first card has zero pairs, so its count equals the initial npts and
// cannot by itself reveal the repeat.
TEST_F(CalciumInput, RefusesNumbersCountsAndConcentrationsThatCannotBe) {
  const struct {
    const char* deck;
    const char* message;
  } cases[] = {
      {"    4    1\n", "line 1: calcium function number IFSC = 4 is outside 1..3"},
      {"    0    1\n", "line 1: calcium function number IFSC = 0 is outside 1..3"},
      {"    2    0\n    2    0\n", "line 2: calcium function number IFSC = 2 is given twice"},
      {"    1    4\n", "line 1: number of pairs IMAX = 4 is outside 0..3"},
      {"    1   -1\n", "line 1: number of pairs IMAX = -1 is outside 0..3"},
      {"    1    1\n       1.0      -0.1\n", "line 2: calcium concentration = -0.1 is negative"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so an earlier message cannot satisfy the search below.
    console_.str("");
    deck(c.deck);
    std::vector<double> tab(18);
    std::vector<int32_t> npts(3);
    EXPECT_EQ(stop_status([&] { CALCINPUT(tab.data(), npts.data(), 3, 3, 57, 56); }), kStopInput)
        << c.message;
    EXPECT_NE(console_text().find(std::string("file deck.dat, ") + c.message), std::string::npos)
        << console_text();
  }
}

}  // namespace
}  // namespace zirf::testing
