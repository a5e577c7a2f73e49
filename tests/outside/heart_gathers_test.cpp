/*
 * Tests the helpers that copy table columns and point state into small blocks, and the upward
 * search for table brackets. Points, columns and bracket indices count from 1, while the checks
 * read the flat results from 0. Sizes above a helper's limit must end in a stop with a console
 * message.
 */
#include "outside/heart/heart_gathers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

TEST(HeartGathers, GathersOfPairsAndPointState) {
  const double tab[10] = {1, 10, 2, 20, 3, 30, 4, 40, 5, 50};
  double out[6] = {};
  // The last three arguments act as first column, step and count: 2, 2, 2 picks columns 2 and 4,
  // and a step of 0 below repeats column 5.
  GATHPAIRS(tab, out, 2, 2, 2);
  EXPECT_EQ(std::vector<double>(out, out + 4), (std::vector<double>{2, 20, 4, 40}));
  GATHPAIRS(tab, out, 5, 0, 3);
  EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{5, 50, 5, 50, 5, 50}));

  // Two components per point; point 2 is entries 3 and 4.
  const double s1[6] = {1, 2, 3, 4, 5, 6}, s2[6] = {11, 12, 13, 14, 15, 16},
               s3[6] = {21, 22, 23, 24, 25, 26};
  double blk[18];
  for (double& b : blk) b = -1;
  // The block has three columns of six rows, one per state array, so the second state starts at
  // blk[6].
  GATHSTATE(s1, s2, s3, blk, 2, 2);
  EXPECT_EQ(blk[0], 3);
  EXPECT_EQ(blk[1], 4);
  EXPECT_EQ(blk[6], 13);
  EXPECT_EQ(blk[13], 24);
  EXPECT_EQ(blk[2], -1);  // rows above NCOMP untouched
  for (double& b : blk) b = -1;
  GATHSTATE2(s1, s2, blk, 3, 2);
  EXPECT_EQ(blk[0], 5);
  EXPECT_EQ(blk[7], 16);
  EXPECT_EQ(blk[12], -1);
}

TEST(HeartGathers, BlocksOfSixRowsAndThreeIndicesAreTheLimits) {
  std::ostringstream console;
  set_console(&console);
  std::vector<double> s(70, 0.0), blk(18);
  expect_stop([&] { GATHSTATE(s.data(), s.data(), s.data(), blk.data(), 1, 7); }, kStopFailure);
  EXPECT_NE(console.str().find("NCOMP = 7 is above 6"), std::string::npos);
  double v[1] = {0};
  int32_t i2[4] = {1, 1, 1, 1}, i1[1] = {1};
  expect_stop([&] { BRACKUP(v, v, v, i2, i1, v, v, 1, 1, 1, 4); }, kStopFailure);
  EXPECT_NE(console.str().find("NIDX = 4 is above 3"), std::string::npos);
  // The stream is local to this test, so the console must be detached before it goes out of scope.
  set_console(nullptr);
}

TEST(HeartGathers, BracketsOnlyMoveUpward) {
  const double TA[5] = {0.0, 1.0, 2.0, 3.0, 4.0}, TB[3] = {0.0, 10.0, 20.0};
  // Item 1: V1 2.5 from index 1 -> 4 (first entry above), V2 1.0 equal to
  // TA(2) stays at 2, V3 15 from 1 -> 3. Item 2: V1 9 beyond the table -> 5,
  // V2 0.5 below TA(3) stays at 3, V3 25 beyond -> 3.
  const double V1[2] = {2.5, 9.0}, V2[2] = {1.0, 0.5}, V3[2] = {15.0, 25.0};
  int32_t IDX2[6] = {1, 2, 1, 1, 3, 2}, IDX1[2] = {1, 2};
  BRACKUP(V1, V2, V3, IDX2, IDX1, TA, TB, 2, 5, 3, 3);
  EXPECT_EQ(std::vector<int32_t>(IDX2, IDX2 + 6), (std::vector<int32_t>{4, 2, 3, 5, 3, 2}));
  // 15 moves to entry 3, the first above it. 25 exceeds the whole table and stops at the last
  // entry.
  EXPECT_EQ(IDX1[0], 3);
  EXPECT_EQ(IDX1[1], 3);
}

}  // namespace
