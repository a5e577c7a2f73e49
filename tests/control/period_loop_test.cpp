/*
 * Drives PERLOOP with a step routine that records its arguments, then checks step numbers,
 * periods, times and closing messages. The fixture catches the console and channel 56 in string
 * streams. PERLOOP ends a run by throwing RunStop, whose status run() hands back. The step routine
 * gets no context argument, so the recorded calls and the restart switch live at namespace scope
 * and SetUp must reset them for each test.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/refused_allocation.h"
#include "common/run_stop.h"
#include "control/period_loop.h"

using namespace zirf;

namespace {

struct StepCall {
  int period, kor;
  double time, dt;
};
std::vector<StepCall> calls;
bool restart_at_2 = false;

// The returned value is the clock the loop goes on from, so returning TIME leaves it unchanged and
// 0.0 sets it back.
double record_step(int LAHEAD, int IPER, int LMAX, double TIME, double DT, int KOR) {
  EXPECT_EQ(LAHEAD, 1);
  EXPECT_EQ(LMAX, 1001);
  calls.push_back({IPER, KOR, TIME, DT});
  // The step of number 2 restarts the clock.
  return restart_at_2 && KOR == 2 ? 0.0 : TIME;
}

class PeriodLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    restart_at_2 = false;
    set_console(&con);
    attach_output(56, lst);
  }
  void TearDown() override {
    // The console holds a pointer to con, which is destroyed with the fixture, so it is cleared
    // first.
    set_console(nullptr);
    close_all_channels();
  }
  int run(const std::vector<int32_t>& steps, const std::vector<double>& dts) {
    try {
      PERLOOP(steps.data(), dts.data(), static_cast<int>(steps.size()), 1, 1001, record_step);
    } catch (const RunStop& s) {
      return s.status;
    }
    // Reached only if PERLOOP returns without a RunStop; -1 differs from the statuses 0 and 1.
    return -1;
  }
  std::ostringstream con, lst;
};

TEST_F(PeriodLoop, StepNumbersRunOnAndTimesAreRunningSums) {
  EXPECT_EQ(run({3, 0, 2}, {0.1, 5.0, 0.25}), 0);
  ASSERT_EQ(calls.size(), 5u);
  // Period 2 has no steps, so its DT of 5.0 never enters the sum and steps 4 and 5 belong to
  // period 3.
  const int periods[] = {1, 1, 1, 3, 3};
  double t = 0;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(calls[k].kor, k + 1);
    EXPECT_EQ(calls[k].period, periods[k]);
    const double dt = k < 3 ? 0.1 : 0.25;
    EXPECT_EQ(calls[k].dt, dt);
    t += dt;
    EXPECT_EQ(calls[k].time, t);  // bit for bit: one addition at a time
  }
}

TEST_F(PeriodLoop, TimesAreAccumulatedNotMultiplied) {
  run({10}, {0.1});
  ASSERT_EQ(calls.size(), 10u);
  double t = 0;
  for (int k = 0; k < 10; ++k) t += 0.1;
  EXPECT_EQ(calls[9].time, t);
  // Ten rounded additions of 0.1 end just below 1.0, while the product rounds to exactly 1.0.
  EXPECT_NE(calls[9].time, 10 * 0.1);
}

// An allocation of the machine's memory that fails in a step ends the run
// as a failure: a line says what was asked and what the machine has, and the
// last line names the step and the cause.
TEST_F(PeriodLoop, MachineOutOfMemoryInAStepEndsTheRunNamingIt) {
  const StepRoutine starved = [](int, int, int, double TIME, double, int KOR) -> double {
    // Step 3 opens period 2: 0.5 + 0.5 + 0.25 gives the 1.250E+00 expected below.
    if (KOR == 3) {
      note_refused_allocation(5000000000);
      throw std::bad_alloc();
    }
    return TIME;
  };
  const int32_t steps[] = {2, 4};
  const double dts[] = {0.5, 0.25};
  try {
    PERLOOP(steps, dts, 2, 1, 1001, starved);
    FAIL() << "the run went on";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, kStopFailure);
  }
  const std::string asked = " THE PROGRAM ASKED FOR 5000.0 MB IN ONE ALLOCATION; THIS MACHINE HAS ";
  const std::string line =
      " MB AVAILABLE\n THE RUN STOPPED AT STEP 3 OF PERIOD 2 (TIME 1.250E+00): NOT ENOUGH MEMORY "
      "ON THIS MACHINE. EXIT STATUS 1\n";
  // Only the start and end are compared, because the available memory printed between them depends
  // on the machine.
  for (const std::string& text : {con.str(), lst.str()}) {
    EXPECT_EQ(text.rfind(asked, 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - line.size()), line) << text;
  }
}

TEST_F(PeriodLoop, EndsWithTheEndOfAnalysisBlock) {
  const std::string kEndLine =
      " THE RUN ENDED AT STEP 0 OF PERIOD 1 (TIME 0.000E+00): THE LAST STEP WAS REACHED. EXIT "
      "STATUS 0\n";
  EXPECT_EQ(run({0}, {1.0}), 0);
  EXPECT_TRUE(calls.empty());
  const std::string stars(78, '*');
  EXPECT_EQ(lst.str(), "\n\n" + stars +
                           "\n.............................END OF ANALYSIS"
                           "....................................\n" +
                           stars + "\n\n" + kEndLine);
  EXPECT_EQ(con.str(), " END OF CALCULATION\n" + kEndLine);
}

}  // namespace

TEST_F(PeriodLoop, AStepThatSetsTheClockBackLeavesItBackForTheRestOfTheRun) {
  restart_at_2 = true;
  EXPECT_EQ(run({4}, {0.5}), 0);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].time, 1.0);
  // Step 2 ran at 1.0 but returned 0.0, so step 3 runs at 0.0 + 0.5 instead of 1.5.
  EXPECT_EQ(calls[2].time, 0.5);
  EXPECT_EQ(calls[3].time, 1.0);
}
