#include "control/pv_diagram.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "support/captured_output.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf;

namespace {

TEST(PvChange, ExtentBetweenTheFirstExtremeNodes) {
  reset_records();
  // Node 4 ties node 3 for the largest current X: the first one counts.
  const double cord[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
  const double ccord[] = {0.1, 0, 0, 1, 0, 0, 3.3, 0, 0, 3.3, 0, 0};
  PVCHANGE(5, cord, ccord, 4);
  ASSERT_GE(PVTAB.CH.size(), 6u);
  EXPECT_DOUBLE_EQ(PVTAB.CH[5], (3.2 - 2.0) * 100.0 / 2.0);
}

// "pvDiagram.csv" has a fixed name: each test writes it in a folder of its
// own process, since the test processes run side by side.
struct OwnFolder {
  std::string path = "pv_diagram_test." + std::to_string(::getpid());
  OwnFolder() {
    ::mkdir(path.c_str(), 0755);
    EXPECT_EQ(::chdir(path.c_str()), 0);
  }
  ~OwnFolder() {
    std::remove("pvDiagram.csv");
    EXPECT_EQ(::chdir(".."), 0);
    ::rmdir(path.c_str());
  }
};

TEST(PvDiagram, RowsOfASyntheticTable) {
  OwnFolder folder;
  reset_records();
  const double k = 133.33200073242188, DT = 0.25;
  PVTAB.VOLA = {0, 2, 4, 5};
  PVTAB.VOLB = {0, 20, 60, 100};
  PVTAB.CH = {0, 1, 3, 2};
  std::remove("pvDiagram.csv");
  PVDIAGRAM(3, DT);
  close_chan(86);
  // Worked by hand: row i holds step i, row 0 step 1 and row 4 step 3; the
  // change past step 3 is step 3's, so rows 3 and 4 add no work.
  const std::vector<std::vector<double>> expect = {
      {0.0, 2, 10, 1, 10 / k, -10 / k},  {0.25, 2, 10, 1, 10 / k, -15 / k},
      {0.5, 4, 15, 3, 15 / k, -7.5 / k}, {0.75, 5, 20, 2, 20 / k, -7.5 / k},
      {1.0, 5, 20, 2, 20 / k, -7.5 / k},
  };
  const auto rows = testsupport::csv_rows(testsupport::read_file("pvDiagram.csv"));
  ASSERT_EQ(rows.size(), expect.size() + 1);
  for (size_t i = 0; i < expect.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(rows[i][j], expect[i][j], 1e-8 * (1 + std::fabs(expect[i][j]))) << i << "," << j;
  }
  // Rows up to t < 0.6: two falls (10/k, 5/k) and one rise (7.5/k).
  const double rise = std::sqrt(std::pow(7.5 / k, 2) + DT * DT);
  const double fall =
      (std::sqrt(std::pow(10 / k, 2) + DT * DT) + std::sqrt(std::pow(5 / k, 2) + DT * DT)) / 2;
  EXPECT_NEAR(rows.back()[0], 100 * rise / (rise + fall), 1e-7);
  std::ifstream in("pvDiagram.csv");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 38), "   0.000000000E+00,   0.200000000E+01,");
}

// A restart's clock starts at the time of its initial state: its rows carry
// their steps' times from there, the rest as a run from 0 has it, the share
// of the rising work too, taken over the first 0.6 of its own clock (a
// restart past t = 0.6 wrote 0.0 there, as if W had never moved).
TEST(PvDiagram, ARestartsRowsCarryTheTimesOfItsClock) {
  OwnFolder folder;
  const double T0 = 3.0, DT = 0.25;
  std::vector<std::vector<double>> rows[2];
  for (const double t0 : {0.0, T0}) {
    reset_records();
    PVTAB.VOLA = {0, 2, 4, 5};
    PVTAB.VOLB = {0, 20, 60, 100};
    PVTAB.CH = {0, 1, 3, 2};
    std::remove("pvDiagram.csv");
    PVDIAGRAM(3, DT, t0);
    close_chan(86);
    rows[t0 == 0.0 ? 0 : 1] = testsupport::csv_rows(testsupport::read_file("pvDiagram.csv"));
  }
  ASSERT_EQ(rows[0].size(), 6u);
  ASSERT_EQ(rows[1].size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_EQ(rows[1][i].size(), 6u);
    EXPECT_NEAR(rows[1][i][0], T0 + static_cast<double>(i) * DT, 1e-9) << i;
    for (int j = 1; j < 6; ++j) EXPECT_EQ(rows[1][i][j], rows[0][i][j]) << i << "," << j;
  }
  // Two falls and a rise before t = 0.6 of the synthetic table above.
  ASSERT_EQ(rows[1][5].size(), 1u);
  EXPECT_GT(rows[0][5][0], 0.0);
  EXPECT_LT(rows[0][5][0], 100.0);
  EXPECT_EQ(rows[1][5][0], rows[0][5][0]);
}

// When W never moves before t = 0.6 there is nothing to share out: the last
// line is 0.0 (not 0/0) and the console says why; a loop that only rises is
// all rising.
class PvShare : public testsupport::CapturedOutput {};

TEST_F(PvShare, LastLineIsFiniteWhenWRisesOrFallsNever) {
  struct Case {
    std::vector<double> CH;
    double share;
    bool told;
  };
  const Case cases[] = {
      {{0, 1, 1, 1, 1}, 0.0, true},     // the extent never changes: W stays 0
      {{0, 3, 2, 1, 0}, 100.0, false},  // a shrinking extent: W only rises
  };
  OwnFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    reset_records();
    screen.str("");
    PVTAB.VOLA = {0, 2, 2, 2};
    PVTAB.VOLB = {0, 20, 20, 20};
    PVTAB.CH = c.CH;
    PVDIAGRAM(3, 0.25);
    close_chan(86);
    const auto rows = testsupport::csv_rows(testsupport::read_file("pvDiagram.csv"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back()[0], c.share);
    EXPECT_EQ(screen.str().find("UNDEFINED FOR THIS RUN") != std::string::npos, c.told);
  }
}

// A step without fluid volume has no mean pressure, and a value that is not
// a finite number has no place in the table: the console names the step and
// the column, and no file is written.
TEST_F(PvShare, NoFileWhereAValueCannotBeFormed) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> VOLA, VOLB, CH;
    const char* told;
  };
  const Case cases[] = {
      {{0, 2, 0, 2}, {0, 20, 0, 20}, {0, 1, 1, 1}, "STEP 2 HAS NO FLUID VOLUME"},
      {{0, 2, 2, 2}, {0, 20, NAN, 20}, {0, 1, 1, 1}, "ITS PRESSURE AT STEP 2 IS NOT A FINITE"},
      {{0, 2, 2, 2}, {0, 20, 20, 20}, {0, 1, 1, inf}, "ITS W AT STEP 1 IS NOT A FINITE"},
  };
  OwnFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    reset_records();
    screen.str("");
    PVTAB.VOLA = c.VOLA;
    PVTAB.VOLB = c.VOLB;
    PVTAB.CH = c.CH;
    PVDIAGRAM(3, 0.25);
    close_chan(86);
    EXPECT_NE(screen.str().find(" pvDiagram.csv IS NOT WRITTEN: "), std::string::npos);
    EXPECT_NE(screen.str().find(c.told), std::string::npos) << screen.str();
    EXPECT_FALSE(std::ifstream("pvDiagram.csv").good());
  }
}

}  // namespace
