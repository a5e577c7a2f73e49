#include "outside/elements/geometry_checks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"

using namespace zirf;

namespace {

TEST(GeometryChecks, SameSide) {
  const double A[] = {0, 0}, B[] = {1, 0};
  const double P[] = {0.5, 1}, Q[] = {3, 2}, U[] = {0.5, -1}, L[] = {4, 0};
  EXPECT_TRUE(SAMESIDE(A, B, P, Q));
  EXPECT_FALSE(SAMESIDE(A, B, P, U));
  EXPECT_FALSE(SAMESIDE(A, B, P, L));  // on the line: not strictly on a side
}

TEST(GeometryChecks, QuadrilateralAnglesAreReportedAndTheRunStops) {
  // One 8-node row: a unit square, and a quadrilateral whose corner 3 lies
  // almost on the line of its neighbours, so that its angle exceeds 3.13.
  const double CORD[] = {0, 0, 0, 1, 0, 0, 1,   1,     0, 0, 1, 0,
                         0, 0, 1, 1, 0, 1, 0.5, 0.501, 1, 0, 1, 1};
  const int32_t NEL[] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  std::ostringstream listing;
  attach_output(77, listing);
  try {
    QUADANG(CORD, NEL, 3, 1, 8, 1, 77);
    FAIL() << "QUADANG returned";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, kStopNormal);
  }
  close_chan(77);
  const std::string text = listing.str();
  EXPECT_NE(text.find("ELEMENT NUMBER: "), std::string::npos);
  int angles = 0, marks = 0;
  for (size_t p = text.find("ANGLE("); p != std::string::npos; p = text.find("ANGLE(", p + 1))
    ++angles;
  for (size_t p = text.find("CORRECTION"); p != std::string::npos;
       p = text.find("CORRECTION", p + 1))
    ++marks;
  EXPECT_EQ(angles, 8);
  EXPECT_EQ(marks, 1);
  EXPECT_NE(text.find("1.5707963267"), std::string::npos);  // right angles of the square

  // Nothing for other kinds or with the switch off.
  QUADANG(CORD, NEL, 2, 1, 8, 1, 77);
  QUADANG(CORD, NEL, 3, 1, 8, 0, 77);
}

TEST(GeometryChecks, ZeroEdgeStopsWithItsMessage) {
  const double CORD[] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0};
  const int32_t NEL[] = {1, 2, 3, 4, 1, 2, 3, 4, 1};
  std::ostringstream con, listing;
  set_console(&con);
  attach_output(77, listing);
  EXPECT_THROW(QUADANG(CORD, NEL, 3, 1, 8, 1, 77), RunStop);
  set_console(nullptr);
  close_chan(77);
  EXPECT_NE(con.str().find(" THE EDGE OF 3D ELEMENT IS EQUAL ZERO ?\?!!"), std::string::npos);
  EXPECT_NE(con.str().find("NODE(4) = "), std::string::npos);
}

}  // namespace
