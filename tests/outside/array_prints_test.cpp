/*
 * Captures what the array print routines write to an attached channel and compares it with the
 * exact text, so a change of title width, number width or values per line fails. The output is
 * read after the channel is closed.
 */
#include "outside/common/array_prints.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/records.h"

using namespace zirf;

namespace {

constexpr int kUnit = 62;

TEST(ArrayPrints, TitleThenFixedValueLines) {
  std::ostringstream out;
  attach_output(kUnit, out);
  const double a[6] = {1.0, -2.5, 3e10, 4e-12, 0.0, 123456789.0};
  // Four reals to a line, 18 columns each: six values fill one line and half of the next.
  WRR(a, 6, "GNODE", kUnit);
  // 14 integers of width 5 to a line; -1400 fills its field and so touches the 13 before it.
  const int32_t ia[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1400, 15, 16};
  IWRRU(ia, 16, "ID", kUnit);
  // With no values, the title is still followed by one blank line.
  WRR(a, 0, "EMPTY", kUnit);
  close_chan(kUnit);
  EXPECT_EQ(out.str(),
            "GNODE\n"
            "   1.000000000D+00  -2.500000000D+00   3.000000000D+10   4.000000000D-12\n"
            "   0.000000000D+00   1.234567890D+08\n"
            "ID   \n"
            "    1    2    3    4    5    6    7    8    9   10   11   12   13-1400\n"
            "   15   16\n"
            "EMPTY\n"
            "\n");
}

TEST(ArrayPrints, ListingChannelPrintsUseFourCharacterTitles) {
  reset_records();
  WRKFILE.IPRTU = 77;
  std::ostringstream out, con;
  attach_output(77, out);
  set_console(&con);
  IDEBUG = 1;
  const double a[2] = {0.25, 8.0};
  const int32_t ia[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  WRRL(a, 2, "CORDXYZ");
  IWRR(ia, 8, "NEL");
  reset_records();
  set_console(nullptr);
  close_chan(77);
  // Titles are cut or padded to four characters, and integers go seven to a line in width 10.
  EXPECT_EQ(out.str(),
            "CORD\n"
            "   2.500000000D-01   8.000000000D+00\n"
            "NEL \n"
            "         1         2         3         4         5         6         7\n"
            "         8\n");
  EXPECT_NE(con.str().find(" WRR"), std::string::npos);
  EXPECT_NE(con.str().find(" IWRR"), std::string::npos);
}

}  // namespace
