#pragma once
// A call that must stop the run: it throws RunStop with the status given.
#include <gtest/gtest.h>

#include "common/run_stop.h"

namespace zirf::testing {

template <typename Call>
void expect_stop(Call call, int status = kStopInput) {
  try {
    call();
    ADD_FAILURE() << "the call did not stop the run";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, status);
  }
}

}  // namespace zirf::testing
