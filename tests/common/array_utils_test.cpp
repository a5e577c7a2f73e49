/*
 * Pins down small array helpers on hand-computed values, mostly checking an element past the count
 * too, so an overrun shows up. Trace level and console are process-wide state, restored by the
 * test that changes them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/records.h"

using namespace zirf;

namespace {

TEST(ArrayUtils, NonPositiveCountsTouchNothing) {
  double a[2] = {1, 2}, b[2] = {3, 4}, c[2] = {5, 6};
  int32_t ia[2] = {7, 8};
  for (int n : {0, -1}) {
    CLEAR(a, n);
    ICLEAR(ia, n);
    CLEAR4(ia, n);
    JEDNA1(a, b, n);
    VECADD(c, a, b, n);
    EXPECT_EQ(DOTPR(a, b, n), 0.0);
  }
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(c[1], 6);
  EXPECT_EQ(ia[0], 7);
}

TEST(ArrayUtils, ClearCopyAddDot) {
  double a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3];
  VECADD(c, a, b, 3);
  EXPECT_EQ(c[2], 9);
  EXPECT_EQ(DOTPR(a, b, 3), 32);
  // Copies the second array into the first: a[1] becomes 5, while a[2], past the count, stays 3.
  JEDNA1(a, b, 2);
  EXPECT_EQ(a[1], 5);
  EXPECT_EQ(a[2], 3);
  CLEAR(b, 2);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 6);
}

TEST(ArrayUtils, Divtest) {
  struct {
    int n, m, ind;
  } cases[] = {{7, 2, 1}, {8, 2, 0}, {-3, 2, 1}, {0, 2, 0}, {1000, 2, 0}, {1001, 2, 1}};
  for (auto& c : cases) {
    // Starts at neither valid answer, so an unwritten result fails; -3 over 2 must give 1, not its
    // remainder -1.
    int ind = -1;
    DIVTEST(c.n, c.m, ind);
    EXPECT_EQ(ind, c.ind) << c.n;
  }
}

TEST(ArrayUtils, HeadingRoundTripKeepsLowByteAndTail) {
  int32_t ih[80];
  std::string text = "Channel flow";
  HEADTOI(ih, text);
  EXPECT_EQ(ih[0], 'C');
  EXPECT_EQ(ih[79], ' ');
  // Only the low byte counts: 256 + 'X' reads back as 'X'.
  ih[1] = 256 + 'X';
  std::string back(130, '#');
  ITOHEAD(ih, back);
  EXPECT_EQ(back.substr(0, 3), "CXa");
  EXPECT_EQ(back[79], ' ');
  EXPECT_EQ(back.substr(80), std::string(50, '#'));
}

TEST(ArrayUtils, Axifac) {
  double h[2] = {0.25, 0.75}, x[2] = {2.0, 4.0}, r = -1;
  AXIFAC(0, r, h, x, 2);
  EXPECT_EQ(r, 1.0);
  // Weighted sum: 0.25*2 + 0.75*4 = 3.5.
  AXIFAC(1, r, h, x, 2);
  EXPECT_EQ(r, 3.5);
  AXIFAC(1, r, h, x, 0);
  EXPECT_EQ(r, 0.0);
  r = 9;
  AXIFAC(2, r, h, x, 2);
  EXPECT_EQ(r, 9.0);
}

TEST(ArrayUtils, TraceOnlyWhenDebugIsPositive) {
  std::ostringstream con;
  set_console(&con);
  double a[1];
  // Runs while tracing is off, so the second expected CLEAR line comes from CLEAR4.
  CLEAR(a, 1);
  IDEBUG = 1;
  CLEAR(a, 1);
  int32_t ia[1];
  CLEAR4(ia, 1);
  JEDNA1(a, a, 1);
  IDEBUG = 0;
  // Detaches the local stream before it is destroyed.
  set_console(nullptr);
  // A free-format line starts with a blank, and the trace texts carry their own.
  EXPECT_EQ(con.str(), "  CLEAR\n  CLEAR\n  JEDNA1\n");
}

}  // namespace
