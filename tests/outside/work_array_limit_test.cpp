/*
 * Checks that MEMTEST accepts a size equal to the limit without output and, one above it, throws
 * RunStop with the size written to the given channel.
 */
#include "outside/common/work_array_limit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"

using namespace zirf;

namespace {

TEST(Memtest, StopsOnlyAboveTheLimit) {
  std::ostringstream con, lst;
  set_console(&con);
  attach_output(51, lst);
  EXPECT_NO_THROW(MEMTEST(1000, 1000, 51));
  EXPECT_TRUE(lst.str().empty());
  EXPECT_THROW(MEMTEST(1001, 1000, 51), RunStop);
  // Both streams are locals, so they are detached before the test returns.
  set_console(nullptr);
  close_all_channels();
  EXPECT_NE(lst.str().find("1001"), std::string::npos);
}

}  // namespace
