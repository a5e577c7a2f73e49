// Input of the heart-wall material: the echo of two card sets byte for byte,
// where the tables lie in the work array, the stresses at zero shear, and the
// refusals of data the stress routines cannot use.
#include "heart/heart_input.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "heart/heart_tables.h"
#include "heart_fixture.h"

namespace zirf::testing {
namespace {

// Binary mode keeps the line ends as stored, so the comparison with the echo is byte for byte. A
// file that cannot be opened raises no error here: the result is an empty string, which shows up
// as a mismatch in the caller.
std::string golden(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZIRF_SOURCE_DIR) / "tests/heart/golden" / name,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The last card gets its newline too. An element may itself contain a newline and then counts as
// two cards, which the refusal cases use to insert a card.
std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Hysteretic stretch and shear curves (reverse curves read), penalty with its
// default factor, compressibility table reserved but not read.
const std::vector<std::string> kReverseSet = {
    "    1    2    2    3    1    1    3    3    1    0    0    0    0",
    "      1.05       0.5      0.45",
    "    1    2       1.5",
    "    1    2       0.8",
    "       1.0       0.0",
    "       1.5      10.0",
    "    2    3       1.2",
    "       1.0       0.0",
    "       1.2       5.0",
    "       1.5      20.0",
    "C  reverse fibre curves",
    "    1    2       0.8",
    "       1.0       0.0",
    "       1.5       8.0",
    "    2    2       1.2",
    "       1.0       0.0",
    "       1.5      16.0",
    "    1    2       1.2",
    "       1.0       0.0",
    "       1.4       7.0",
    "    2    2       0.8",
    "       1.0       0.0",
    "       1.4      14.0",
    "    1    2       1.2",
    "       1.0       0.0",
    "       1.4       6.0",
    "    2    2       0.8",
    "       1.0       0.0",
    "       1.4      12.0",
    "    2    1       2.0",
    "    1    2       1.0",
    "       1.0       0.0",
    "       2.0     100.0",
    "    1    2       1.0",
    "       1.0       0.0",
    "       2.0      90.0",
    "    1    1       1.0",
    "       1.5      30.0",
    "    1    1       1.0",
    "       1.5      25.0",
    "    1       0.4",
    "    1    2",
    "       0.1       2.0",
    "       0.3       4.0",
    "    2    1",
    "       0.2       0.0",
    "    3    3",
    "       0.0       2.0",
    "       1.0       4.0",
    "       2.0       5.0",
    "    1",
    "    1    2",
    "       0.0       0.0",
    "       0.3       3.0",
    "    2    1",
    "       0.2       0.0",
    "    3    2",
    "       0.0       0.0",
    "       2.0       5.0",
};

// No hysteresis, the deviatoric form with its one-card compressibility curve
// (NPTMAXC 0 read as 1), the Poisson-ratio switch, six shear components.
const std::vector<std::string> kDeviatoricSet = {
    "    2    1    1    2    2    1    2    6   -1    0    0    1    0",
    "       1.0       0.5       0.3",
    "    1    1       1.3",
    "    1    2       1.0",
    "       1.0       0.0",
    "       1.3      30.0",
    "    1    1       1.0",
    "       1.1       5.0",
    "       0.0      10.0",
    "    1       0.5",
    "    1    1",
    "       0.2       3.0",
    "    2    2",
    "       0.1       2.0",
    "       0.3       4.0",
    "    3    2",
    "       0.0       0.0",
    "       1.0       1.0",
    "    4    2",
    "       0.0       0.0",
    "       1.0       1.0",
    "    5    2",
    "       0.0       0.0",
    "       1.0       1.0",
    "    6    2",
    "       0.0       0.0",
    "       1.0       1.0",
};

// Keeps the two values HOLZINPUT hands back, so that a test can look at them after the read.
class HeartInput : public HeartCards {
 protected:
  // Returns -1 when the input is accepted, otherwise the status of the stop. LMAX_ goes back to 1,
  // so the tables of a second read start again at the first word; the records are not reset here,
  // so a test that reads twice calls reset_records() in between. The 200'000 words match what
  // SetUp allocates.
  int read(const std::vector<std::string>& lines, int NDIMH = 3) {
    deck(join(lines));
    LMAX_ = 1;
    return stop_status([&] { HOLZINPUT(LMAX_, LMATP_, 57, 56, 200'000, NDIMH); });
  }
  // True when no line is left in the deck, so a set with a card too many is noticed even though
  // its values were accepted. The call itself takes a line from the stream.
  bool all_read() {
    std::string rest;
    return !std::getline(deck_, rest);
  }
  int LMAX_ = 1, LMATP_ = 0;
};

// The values in the two card sets differ between direct and reverse curves, so a table filled from
// the wrong block gives a wrong number: the second fibre curve of level 1 ends at 20 directly and
// at 16 in reverse.
TEST_F(HeartInput, ReverseCurveSetEchoesAndFillsItsTables) {
  ASSERT_EQ(read(kReverseSet), -1) << console_text();
  EXPECT_TRUE(all_read());
  EXPECT_EQ(echo(), golden("heart_reverse.lst"));
  // The second card gives 0.5 in both sets. With IPENALTYH 1 it is replaced by 100000, with -1 it
  // stays 0.5.
  EXPECT_EQ(HOLZOPT.PENALTYFAH, 100000.0);
  EXPECT_EQ(HEARTC.IRATCONV, 1);
  // Taken after the read, because the table positions are set during input.
  const HeartTables T = heart_tables();
  EXPECT_EQ(*A.reals(LMATP_), 1.05);
  // Level 1 has two curves and level 2 has one, fewer than the NCURVESTR of 2 for which the tables
  // are sized.
  EXPECT_EQ(T.NCURVLEV[0], 2);
  EXPECT_EQ(T.NCURVLEV[1], 1);
  EXPECT_EQ(T.STRETCHMAX[1], 2.0);
  // Direction, level, curve, point, x|y.
  EXPECT_EQ(T.STRCURV[strcurv_at(1, 1, 2, 3, 2)], 20.0);
  EXPECT_EQ(T.STRCURV[strcurv_at(2, 1, 2, 2, 1)], 1.4);
  EXPECT_EQ(T.STRCURVR[strcurv_at(1, 1, 2, 2, 2)], 16.0);
  // Direction 2, level 2, curve 1, point 1, y: the card "1.5 25.0", the last stretch card of the
  // set.
  EXPECT_EQ(T.STRCURVR[strcurv_at(2, 2, 1, 1, 2)], 25.0);
  EXPECT_EQ(T.STRNPT[strnpt_at(1, 1, 2)], 3);
  EXPECT_EQ(T.STRNPTR[strnpt_at(2, 2, 1)], 1);
  EXPECT_EQ(T.STRRATIO[strratio_at(1, 1, 2, 1)], 1.2);
  EXPECT_EQ(T.STRRATIO[strratio_at(2, 1, 2, 2)], 0.8);
  // The shear tables have no direction index: level 1, curve 3, point 3, y is the 5.0 of the card
  // "2.0 5.0".
  EXPECT_EQ(T.SHRCURV[shrcurv_at(1, 3, 3, 2)], 5.0);
  EXPECT_EQ(T.SHRCURVR[shrcurv_at(1, 3, 2, 1)], 2.0);
  EXPECT_EQ(T.SHRNPTR[shrnpt_at(1, 3)], 2);
  EXPECT_EQ(T.SHEARMAX[0], 0.4);
}

TEST_F(HeartInput, DeviatoricSetReadsOneCompressibilityCard) {
  ASSERT_EQ(read(kDeviatoricSet), -1) << console_text();
  EXPECT_TRUE(all_read());
  EXPECT_EQ(echo(), golden("heart_deviatoric.lst"));
  EXPECT_EQ(HOLZOPT.NPTMAXC, 1);
  EXPECT_EQ(HOLZOPT.PENALTYFAH, 0.5);  // no default without the penalty
  // With a single point, element 0 is its strain 0.0 and element 1 its stress 10.0.
  EXPECT_EQ(heart_tables().COMPCURV[1], 10.0);
}

// Pins the reservation arithmetic. In the first set STRCURV has 2 directions x 2 levels x 2 curves
// x 3 points x 2 values = 48 reals, 96 words, so it runs from 5 to 101. SHRNPT has 3 counts from
// 285 on, which would end at 288, and the next table moves up to the odd word 289.
TEST_F(HeartInput, TablesLieInReservationOrderOnOddWords) {
  ASSERT_EQ(read(kReverseSet), -1) << console_text();
  // A reference, not a copy: the checks after the second read see the new pointers through it.
  const HeartC& h = HEARTC;
  // Sizes in words: reals take two, every table starts odd.
  const std::vector<std::pair<int, int>> order = {
      {LMATP_, 1},          {h.LNCURVLEV, 3},   {h.LSTRCURV, 5},
      {h.LSTRNPT, 101},     {h.LSTRCURVR, 109}, {h.LSTRNPTR, 205},
      {h.LSTRETCHMAX, 213}, {h.LSTRRATIO, 217}, {HOLZOPT.LCOMPCURV, 249},
      {h.LSHRCURV, 249},    {h.LSHRNPT, 285},   {h.LSHRCURVR, 289},
      {h.LSHRNPTR, 325},    {h.LSHEARMAX, 329}};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].first, order[i].second) << i;
  // The first free word: SHEARMAX starts at 329 and holds one real, two words.
  EXPECT_EQ(LMAX_, 331);

  // Without hysteresis and with IPOISSON 1 and no deviatoric form, the tables
  // not read take the top of the moment as their pointer and no room.
  reset_records();
  std::vector<std::string> plain = kDeviatoricSet;
  // Differs from the deviatoric control card in field 9 alone, 0 in place of -1.
  plain[0] = "    2    1    1    2    2    1    2    6    0    0    0    1    0";
  // Index 8 is the ninth card. Left in, it would be taken for the shear level card that follows
  // it.
  plain.erase(plain.begin() + 8);  // no compressibility card
  ASSERT_EQ(read(plain), -1) << console_text();
  EXPECT_EQ(h.LSTRNPT, 21);    // after density 1, NCURVLEV 3 (one word), STRCURV 5 (8 reals)
  EXPECT_EQ(h.LSTRCURVR, 23);  // the top after the two count words
  EXPECT_EQ(h.LSTRNPTR, 23);
  EXPECT_EQ(h.LSTRETCHMAX, 23);
  EXPECT_EQ(HOLZOPT.LCOMPCURV, 33);  // after STRRATIO (4 reals) at 25
  EXPECT_EQ(h.LSHRCURV, 33);
  // Six components x 2 points x 2 values are 24 reals, 48 words, after 33.
  EXPECT_EQ(h.LSHRNPT, 81);
  EXPECT_EQ(h.LSHRCURVR, 87);
  EXPECT_EQ(h.LSHRNPTR, 87);
  EXPECT_EQ(h.LSHEARMAX, 87);
  EXPECT_EQ(LMAX_, 89);
}

// Covers the three ways to the stress at zero shear: a single point gives its own stress, a first
// point at zero gives its stress directly, and otherwise the first segment is extended back.
TEST_F(HeartInput, StressAtZeroShear) {
  ASSERT_EQ(read(kDeviatoricSet), -1) << console_text();
  EXPECT_EQ(SHEAR0(1, 1), 3.0);         // one point: its stress
  EXPECT_DOUBLE_EQ(SHEAR0(1, 2), 1.0);  // the line through (0.1, 2) and (0.3, 4)
  EXPECT_EQ(SHEAR0(1, 3), 0.0);
  reset_records();
  ASSERT_EQ(read(kReverseSet), -1) << console_text();
  // The slope between (0.1, 2) and (0.3, 4) is 10, so going back 0.1 from the first point gives 2
  // - 1 = 1.
  EXPECT_DOUBLE_EQ(SHEAR0(1, 1), 1.0);
  EXPECT_EQ(SHEAR0(1, 2), 0.0);
  EXPECT_EQ(SHEAR0(1, 3), 2.0);
}

// One faulty variant of the deviatoric set and the message it must end with, without the file name
// that the test puts in front.
struct Refusal {
  const char* name;
  std::map<int, std::string> lines;  // 1-based line of the deviatoric set -> new text
  const char* message;
  // SevenComponents sets 2 to reach the 1..6 range check; in three dimensions the count is held to
  // 3 or 6.
  int NDIMH = 3;
};

// Every case starts from a set that is accepted as it stands, so the stop comes from the replaced
// cards.
TEST_F(HeartInput, RefusesWhatTheStressRoutinesCannotUse) {
  const std::string c = "    2    1    1    2    2    1    2    6   -1    0    0    1    0";
  // Fields are five columns wide and right-justified: control(4, "51") overwrites columns 16 to 20
  // with "   51". The text may have at most five characters, since 5 - v.size() is unsigned and
  // would wrap around.
  auto control = [&](int field, const std::string& v) {
    std::string s = c;
    s.replace(5 * (field - 1), 5, std::string(5 - v.size(), ' ') + v);
    return s;
  };
  const Refusal cases[] = {
      {"NoStretchLevel",
       {{1, control(2, "0")}},
       "line 1: number of stretch levels NLEVELSTR = 0 is below 1"},
      {"NoCurves",
       {{1, control(3, "0")}},
       "line 1: curves per stretch level NCURVESTR = 0 is below 1"},
      {"NoStretchPoints",
       {{1, control(4, "0")}},
       "line 1: points per stretch curve NPTMAXSTR = 0 is outside 1..50"},
      {"StretchPoints51",
       {{1, control(4, "51")}},
       "line 1: points per stretch curve NPTMAXSTR = 51 is outside 1..50"},
      {"NoShearLevel",
       {{1, control(6, "0")}},
       "line 1: number of shear levels NLEVELSH = 0 is outside 1..5"},
      {"SixShearLevels",
       {{1, control(6, "6")}},
       "line 1: number of shear levels NLEVELSH = 6 is outside 1..5"},
      {"NoShearPoints",
       {{1, control(7, "0")}},
       "line 1: points per shear curve NPTMAXSH = 0 is outside 1..50"},
      {"ShearPoints51",
       {{1, control(7, "51")}},
       "line 1: points per shear curve NPTMAXSH = 51 is outside 1..50"},
      {"SevenComponents",
       {{1, control(8, "7")}},
       "line 1: number of shear components NCOMPONSH = 7 is outside 1..6",
       2},
      {"OneComponentIn3D",
       {{1, control(8, "1")}},
       "line 1: number of shear components NCOMPONSH = 1 is neither 3 nor 6"},
      {"PenaltyFlag2",
       {{1, control(9, "2")}},
       "line 1: incompressibility flag IPENALTYH = 2 is outside -2..1"},
      {"PenaltyFlagMinus3",
       {{1, control(9, "-3")}},
       "line 1: incompressibility flag IPENALTYH = -3 is outside -2..1"},
      {"CompressPoints51",
       {{1, control(13, "51")}},
       "line 1: points of the compressibility curve NPTMAXC = 51 is outside 0..50"},
      {"MixedWithDeviatoric",
       {{1, control(11, "2")}},
       "line 1: mixed formulation MIXHOLZ = 2 cannot go with IPENALTYH -1"},
      {"LevelNumberOutOfPlace",
       {{3, "    2    1       1.3"}},
       "line 3: stretch level number = 2 differs from its position on the cards, 1"},
      {"LevelWithoutCurves",
       {{3, "    1    0       1.3"}},
       "line 3: number of curves NCURVLEV = 0 is outside 1..1"},
      {"LevelWithTooManyCurves",
       {{3, "    1    2       1.3"}},
       "line 3: number of curves NCURVLEV = 2 is outside 1..1"},
      {"CurveNumberOutOfPlace",
       {{4, "    2    2       1.0"}},
       "line 4: stretch curve number = 2 differs from its position on the cards, 1"},
      {"CurveWithoutPoints",
       {{7, "    1    0       1.0"}},
       "line 7: points of the stretch curve = 0 is outside 1..2"},
      {"CurveWithTooManyPoints",
       {{4, "    1    3       1.0"}},
       "line 4: points of the stretch curve = 3 is outside 1..2"},
      {"StretchNotIncreasing",
       {{6, "       1.0      30.0"}},
       "line 6: stretch = 1 does not increase"},
      {"CompressNotIncreasing",
       {{1, control(13, "2")}, {9, "       0.1      10.0\n       0.1      12.0"}},
       "line 10: volumetric strain = 0.1 does not increase"},
      {"ShearLevelOutOfPlace",
       {{10, "    3       0.5"}},
       "line 10: shear level number = 3 differs from its position on the cards, 1"},
      {"ShearCurveOutOfPlace",
       {{13, "    3    2"}},
       "line 13: shear curve number = 3 differs from its position on the cards, 2"},
      {"ShearCurveWithoutPoints",
       {{11, "    1    0"}},
       "line 11: points of the shear curve = 0 is outside 1..2"},
      {"ShearNotIncreasing",
       {{15, "       0.1       4.0"}},
       "line 15: shear amount = 0.1 does not increase"},
      {"HysteresisCannotRescale",
       {{1, control(5, "1")}},
       "line 11: last stress of the shear curve = 3 equals its stress at zero shear"},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.name);
    reset_records();
    // Without this, a message left by an earlier case could satisfy the search below.
    console_.str("");
    std::vector<std::string> lines;
    for (size_t i = 0; i < kDeviatoricSet.size(); ++i) {
      // The map counts cards from 1, the vector from 0.
      auto it = r.lines.find(static_cast<int>(i + 1));
      lines.push_back(it == r.lines.end() ? kDeviatoricSet[i] : it->second);
    }
    // EXPECT rather than ASSERT, so that one failing case does not hide the rest.
    EXPECT_EQ(read(lines, r.NDIMH), kStopInput);
    EXPECT_NE(console_text().find(std::string("file deck.dat, ") + r.message), std::string::npos)
        << console_text();
  }
}

// The same refusal as OneComponentIn3D, seen from the listing: the notices must be written before
// the run stops. The spelling in the expected text is part of the output and has to match as it
// is.
TEST_F(HeartInput, ThreeDimensionalModelWithOneComponentEchoesThenStops) {
  std::vector<std::string> lines = kDeviatoricSet;
  lines[0] = "    2    1    1    2    2    1    2    1   -1    0    0    1    0";
  EXPECT_EQ(read(lines), kStopInput);
  EXPECT_NE(echo().find("    ISED FOR IPENALTYH=-1,INPUT 0-CHANGED TO 1,  ALL LEVELS\n\n"
                        " INCORECT DATA FOR NCOMPONSH FOR 3D MODEL\n"
                        " OR INCORECT INPUT DATA, NCOMPONSH=    1\n STOP\n"),
            std::string::npos)
      << echo();
}

}  // namespace
}  // namespace zirf::testing
