/*
 * Checks the motion listing PRTMOTION writes to channel 59: the steps it appears at and its exact
 * text. The fixture sends the channel to a string stream, each test sets the schedule in RSTDAT
 * after the reset, and write() returns one call's text, empty for a skipped step.
 */
#include "solid/motion_listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"

using namespace zirf;

namespace {

constexpr int kNP = 2;

struct Nodes {
  std::vector<double> CORD, CCORD, GNODE, WSHEAR;
  Nodes() : CORD(3 * kNP, 0.0), CCORD(3 * kNP, 0.0), GNODE(22 * kNP, 0.0), WSHEAR(3 * kNP, 0.0) {
    CCORD[0] = 0.25;  // node 1 moved by (0.25, -1.5e-3)
    CCORD[1] = -1.5e-3;
    // Each value encodes its node and word, so a misplaced column shows: word 4 of node 2 is 24.
    for (int n = 1; n <= kNP; ++n)
      for (int k = 1; k <= 6; ++k) CURVAL(GNODE.data(), k, n) = n * 10.0 + k;
    WSHEAR[0] = 3.0;
    WSHEAR[1] = 4.0;
    WSHEAR[2] = 100.0;  // the third component is not shown
  }
};

class MotionListing : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    attach_output(59, out);
  }
  void TearDown() override {
    close_chan(59);
    reset_records();
  }
  std::string write(int step) {
    out.str("");
    PRTMOTION(n.GNODE.data(), kNP, n.CCORD.data(), n.CORD.data(), step, 59, n.WSHEAR.data());
    return out.str();
  }
  Nodes n;
  std::ostringstream out;
};

TEST_F(MotionListing, TheScheduleOfItsOwnPicksTheSteps) {
  RSTDAT.NOUTIV = 5;
  RSTDAT.NOUTF = 3;
  RSTDAT.NOUTL = 20;
  std::vector<int> written;
  for (int k = 1; k <= 25; ++k)
    if (!write(k).empty()) written.push_back(k);
  // From NOUTF in strides of NOUTIV: 3, 8, 13, 18; the next, 23, is past NOUTL = 20.
  EXPECT_EQ(written, (std::vector<int>{3, 8, 13, 18}));
  RSTDAT.NOUTIV = 1;
  written.clear();
  for (int k = 1; k <= 25; ++k)
    if (!write(k).empty()) written.push_back(k);
  ASSERT_EQ(written.size(), 18u);
  EXPECT_EQ(written.front(), 3);
  EXPECT_EQ(written.back(), 20);
}

TEST_F(MotionListing, BlockByteForByteWithSixAndSevenValues) {
  RSTDAT.NOUTIV = 1;
  RSTDAT.NOUTF = 1;
  RSTDAT.NOUTL = 9;
  // Rows hold the first two components of CCORD - CORD, then GNODE words 1, 2, 4 and 6.
  const std::string six =
      "    -1     7\n"
      "  2.50000E-01 -1.50000E-03  1.10000E+01  1.20000E+01  1.40000E+01  1.60000E+01\n"
      "  0.00000E+00  0.00000E+00  2.10000E+01  2.20000E+01  2.40000E+01  2.60000E+01\n"
      "    -1\n";
  EXPECT_EQ(write(7), six);
  // Code 4 appends the magnitude of the first two WSHEAR components: sqrt(9 + 16) = 5 at node 1.
  MOVBND.MOTCODE = 4;
  const std::string seven =
      "    -1     7\n"
      "  2.50000E-01 -1.50000E-03  1.10000E+01  1.20000E+01  1.40000E+01  1.60000E+01"
      "  5.00000E+00\n"
      "  0.00000E+00  0.00000E+00  2.10000E+01  2.20000E+01  2.40000E+01  2.60000E+01"
      "  0.00000E+00\n"
      "    -1\n";
  EXPECT_EQ(write(7), seven);
}

}  // namespace
