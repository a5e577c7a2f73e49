#include "outside/fluid_planar/row_lists.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_model.h"
#include "support/captured_output.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

constexpr int kUnit = testsupport::CapturedOutput::kUnit;

class RowListsTest : public testsupport::CapturedOutput {};

int word(const std::vector<int32_t>& ID, int w, int n) { return ID[11 * (n - 1) + (w - 1)]; }

std::vector<int> row_of(const std::vector<int32_t>& LIST, int m) {
  const int32_t* r = LIST.data() + 9 * (m - 1);
  return std::vector<int>(r + 1, r + 1 + r[0]);
}

// One 9-node element and a node outside it: node by node u, v, p (corners
// only), T; the node outside gets nothing; prescribed or not, all numbered.
TEST_F(RowListsTest, DofTableNumbersEveryUnknownOfTheElements) {
  PlanarModel m = make_grid(9, 1, 1, 1.0, 1.0);
  std::vector<int32_t> ID(11 * (m.NP + 1), -1);
  int NEQ = 0;
  ROWNUM2D(ID.data(), m.NEL.data(), 9, m.NP + 1, m.NET, NEQ);
  EXPECT_EQ(NEQ, 9 * 3 + 4);
  int next = 0;
  for (int n = 1; n <= m.NP; ++n) {
    const bool corner = m.code(4, n) == 0;  // the grid gives pressures to corners only
    EXPECT_EQ(word(ID, 1, n), ++next) << n;
    EXPECT_EQ(word(ID, 2, n), ++next) << n;
    EXPECT_EQ(word(ID, 3, n), corner ? ++next : 0) << n;
    EXPECT_EQ(word(ID, 4, n), ++next) << n;
    for (int w = 5; w <= 11; ++w) EXPECT_EQ(word(ID, w, n), 0);
  }
  for (int w = 1; w <= 11; ++w) EXPECT_EQ(word(ID, w, m.NP + 1), 0);
}

// The centre node of a 2 x 2 mesh lies in all four elements, a corner of the
// mesh in one; a word 0 has no row while the node's other words keep theirs.
TEST_F(RowListsTest, ListsHoldTheElementsOfEachEquationInOrder) {
  PlanarModel m = make_grid(4, 2, 2, 2.0, 2.0);
  std::vector<int32_t> ID(11 * m.NP);
  int NEQ = 0;
  ROWNUM2D(ID.data(), m.NEL.data(), 4, m.NP, m.NET, NEQ);
  const int centre = m.node(1, 1), corner = m.node(2, 2);
  const int dropped = word(ID, 2, centre);
  ID[11 * (centre - 1) + 1] = 0;
  std::vector<int32_t> LIST(9 * NEQ, -5);
  ELLIST2D(LIST.data(), NEQ, m.NEL.data(), ID.data(), 4, m.NP, m.NET);
  for (const int w : {1, 3, 4})
    EXPECT_EQ(row_of(LIST, word(ID, w, centre)), (std::vector<int>{1, 2, 3, 4})) << w;
  EXPECT_EQ(row_of(LIST, dropped), std::vector<int>{});
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(LIST[9 * (dropped - 1) + k], 0);
  EXPECT_EQ(row_of(LIST, word(ID, 4, corner)), std::vector<int>{4});
}

// An element whose row names a node twice is listed twice for that node.
TEST_F(RowListsTest, ANodeTwiceInARowIsListedTwice) {
  const std::vector<int32_t> NEL = {1, 2, 3, 3, 1, 3, 4, 5, 6, 1};
  std::vector<int32_t> ID(11 * 6);
  int NEQ = 0;
  ROWNUM2D(ID.data(), NEL.data(), 4, 6, 2, NEQ);
  std::vector<int32_t> LIST(9 * NEQ);
  ELLIST2D(LIST.data(), NEQ, NEL.data(), ID.data(), 4, 6, 2);
  EXPECT_EQ(row_of(LIST, word(ID, 1, 3)), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(row_of(LIST, word(ID, 4, 1)), std::vector<int>{1});
}

// A ninth element of one equation, and an equation beyond the rows, stop the
// run naming the node and the equation.
TEST_F(RowListsTest, OverfullOrOutOfRangeRowsStopTheRun) {
  // Nine elements sharing node 1.
  std::vector<int32_t> NEL;
  for (int e = 0; e < 9; ++e) NEL.insert(NEL.end(), {1, 2 + 3 * e, 3 + 3 * e, 4 + 3 * e, 1});
  const int NP = 28;
  std::vector<int32_t> ID(11 * NP);
  int NEQ = 0;
  ROWNUM2D(ID.data(), NEL.data(), 4, NP, 9, NEQ);
  struct Case {
    int NROW;
    std::string text;
  };
  for (const Case& c : {Case{NEQ, fline_text({"ELEMENT LISTS: NODE", 1, "EQUATION", 1,
                                              "LIES IN MORE THAN", 8, "ELEMENTS"})},
                        Case{NEQ - 1, fline_text({"ELEMENT LISTS: NODE", NP, "HAS EQUATION", NEQ,
                                                  "OUTSIDE ROWS 1 TO", NEQ - 1})}}) {
    screen.str("");
    std::vector<int32_t> LIST(9 * NEQ);
    // The second case takes node 1's equations away, so that it meets the
    // range before the overflow.
    std::vector<int32_t> id = ID;
    if (c.NROW < NEQ)
      for (int w = 0; w < 4; ++w) id[w] = 0;
    try {
      ELLIST2D(LIST.data(), c.NROW, NEL.data(), id.data(), 4, NP, 9);
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, kStopInput);
    }
    EXPECT_EQ(screen.str(), c.text + "\n");
  }
}

TEST_F(RowListsTest, ListSizeCountsTimesTheFactorIn64Bits) {
  std::vector<int32_t> LIST(9 * 3, 0);
  LIST[0] = 4;
  LIST[9] = 8;
  LIST[18] = 1;
  int ISUM = -1;
  LISTSIZE(LIST.data(), ISUM, 0, 31);
  EXPECT_EQ(ISUM, 0);
  LISTSIZE(LIST.data(), ISUM, 3, 31);
  EXPECT_EQ(ISUM, 13 * 31);
  LISTSIZE(LIST.data(), ISUM, 2, 1 << 27);  // 12 x 2^27 fits
  EXPECT_EQ(ISUM, 12 << 27);
  try {
    LISTSIZE(LIST.data(), ISUM, 3, 1 << 28);  // 13 x 2^28 does not
    ADD_FAILURE() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopFailure);
  }
  EXPECT_NE(screen.str().find("3489660928"), std::string::npos) << screen.str();
}

// A 3 x 3 nonsymmetric skyline: rows in order, each from its left part (lower
// array) to its right part (upper array, with the diagonal); entries of
// 1.0E-12 and below and places outside the profile are not written.
TEST_F(RowListsTest, SkylinePrintGoesRowByRowWithinTheProfile) {
  struct Case {
    const char* what;
    std::vector<int32_t> MAXA;
    std::vector<double> AUPP, ALOW;
    std::vector<std::string> lines;
  };
  auto line = [](int i, int j, double v) { return fline_text({i, j, v}); };
  const std::vector<Case> cases = {
      // Column heights 0, 1, 2: every place in the profile.
      {"full",
       {1, 3, 6},
       {4.0, -1.0, 5.0, 1.0E-12, 2.0, 6.0},
       {99.0, 3.0, 99.0, 0.5, -1.0E-11, 99.0},
       {line(1, 1, 4.0), line(1, 2, -1.0), line(2, 1, 3.0), line(2, 2, 5.0), line(2, 3, 2.0),
        line(3, 1, 0.5), line(3, 2, -1.0E-11), line(3, 3, 6.0)}},
      // Column heights 0, 0, 1: (1, 2), (2, 1), (1, 3), (3, 1) lie outside.
      {"narrow",
       {1, 2, 4},
       {4.0, 5.0, 2.0, 6.0},
       {99.0, 99.0, 7.0, 99.0},
       {line(1, 1, 4.0), line(2, 2, 5.0), line(2, 3, 2.0), line(3, 2, 7.0), line(3, 3, 6.0)}},
      {"order 1", {1}, {-2.5}, {8.0}, {line(1, 1, -2.5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listing.str("");
    VISC2D.NEQ = static_cast<int>(c.MAXA.size());
    VISC2D.IUNIT = kUnit;
    SKYPRINT(c.AUPP.data(), c.ALOW.data(), c.MAXA.data());
    std::string expected;
    for (const std::string& l : c.lines) expected += l + "\n";
    EXPECT_EQ(listing.str(), expected);
  }
}

}  // namespace
