/*
 * Checks the three-line step heading by capturing a channel in a string: the period, step and time
 * must appear in the wording that ILANG selects, and a value outside the two languages must print
 * nothing.
 */
#include "outside/control/step_head.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"

using namespace zirf;

namespace {

constexpr int kList = 56;

TEST(Stephead, ThreeLinesInTheChosenLanguage) {
  std::ostringstream out;
  attach_output(kList, out);
  reset_records();
  ILANG = 1;
  STEPHEAD(2, 17, 0.25, kList);
  // This call adds no lines: the expected text goes straight from step 17 to period 3.
  ILANG = 5;
  STEPHEAD(2, 17, 0.25, kList);
  ILANG = 0;
  STEPHEAD(3, 4, 1.5, kList);
  close_chan(kList);
  reset_records();
  EXPECT_EQ(out.str(),
            "           PERIOD NUMBER ......................... NNPER =    2\n"
            "           STEP NUMBER ........................... NSTEP =   17\n"
            "           TIME ................................ TIME = 0.250E+00\n"
            "           PERIOD BROJ ........................... NNPER =    3\n"
            "           KORAK BROJ ............................ NSTEP =    4\n"
            "           VREME ............................... TIME = 0.150E+01\n");
}

}  // namespace
