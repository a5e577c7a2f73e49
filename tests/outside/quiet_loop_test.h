#pragma once
// A fixture for loop tests: records at their start values with one fluid
// material, and the console captured (the loops' stop messages land there).
#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"

namespace zirf::tettest {

class QuietLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    FLUMTAB.NMATT = 1;
    set_console(&console_);
  }
  void TearDown() override {
    set_console(nullptr);
    reset_records();
  }
  std::ostringstream console_;
};

}  // namespace zirf::tettest
