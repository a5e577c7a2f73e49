/*
 * Checks the ZFLUID exchange file and the matching of points to nodes. WRZFLUIDL writes the file
 * and AVZFLUID reads it back and rewrites it with the mean of the old and new values, so the write
 * has to come first. IFCMATCH is tested apart, on arrays alone.
 */
#include "outside/solid/interface_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/run_stop.h"
#include "solid/listing_capture.h"
#include "solvers/scratch_dir.h"

using namespace zirf;
using zirf::testing::ScratchDir;

namespace {

using InterfaceExchange = solidtest::ListingTest;

std::string file_text(const std::string& name) {
  std::ifstream f(name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(InterfaceExchange, AveragedRewriteReadsTheFileBeforeIt) {
  ScratchDir dir;
  const std::vector<IfcPair> list = {{7, 2}, {9, 1}};
  const double first[6] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  WRZFLUIDL(list.data(), 2, first, 3);
  const double second[6] = {3.0, 0.0, -3.0, 0.0, 1.0, 8.0};
  // The row labelled I1 = 7 takes column I2 = 2 of the values: (4 + 0) / 2 = 2, (5 + 1) / 2 = 3
  // and (6 + 8) / 2 = 7.
  AVZFLUID(list.data(), 2, second, 3);
  EXPECT_EQ(file_text("ZFLUID"),
            "    2\n    7  0.20000D+01  0.30000D+01  0.70000D+01\n"
            "    9  0.20000D+01  0.10000D+01  0.00000D+00\n");
  // One pair more than the file holds, and no file at all.
  const std::vector<IfcPair> longer = {{7, 2}, {9, 1}, {4, 1}};
  EXPECT_THROW(AVZFLUID(longer.data(), 3, second, 3), RunStop);
  EXPECT_NE(console_.str().find("ZFLUID HOLDS 2 PAIRS; 3 WERE EXPECTED"), std::string::npos);
  std::filesystem::remove("ZFLUID");
  EXPECT_THROW(AVZFLUID(list.data(), 2, second, 3), RunStop);
  EXPECT_NE(console_.str().find("ZFLUID CANNOT BE OPENED"), std::string::npos);
}

TEST(InterfaceMatching, ListsEveryCloseNodeOfEveryPoint) {
  // Points in three columns; nodes 2 and 4 share a position within 1e-10 of point 1.
  const double points[6] = {1.0, 5.0, 2.0, 5.0, 3.0, 5.0};
  const double nodes[12] = {0.0, 0.0, 0.0, 1.0,         2.0, 3.0 + 5e-11,
                            9.0, 9.0, 9.0, 1.0 - 5e-11, 2.0, 3.0};
  const std::vector<IfcPair> got = IFCMATCH(points, nodes, 2, 4);
  ASSERT_EQ(got.size(), 2u);
  // Both words of a pair hold the node number; the point, here 1, is not recorded.
  EXPECT_EQ(got[0].I1, 2);
  EXPECT_EQ(got[0].I2, 2);
  EXPECT_EQ(got[1].I1, 4);
  EXPECT_EQ(got[1].I2, 4);
  EXPECT_TRUE(IFCMATCH(points, nodes, 0, 4).empty());
  // Y of point 1 is now 2e-10 off, beyond the tolerance, and that one coordinate loses both
  // matches.
  const double far[6] = {1.0, 5.0, 2.0 + 2e-10, 5.0, 3.0, 5.0};
  EXPECT_TRUE(IFCMATCH(far, nodes, 2, 4).empty());
}

}  // namespace
