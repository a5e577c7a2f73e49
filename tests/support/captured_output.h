#pragma once
// A test fixture for routines that print: every test starts from the records
// at their start values, with the console and one listing channel captured.
#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"

namespace zirf::testsupport {

class CapturedOutput : public ::testing::Test {
 public:
  static constexpr int kUnit = 56;  // the listing channel the routines are given

 protected:
  void SetUp() override {
    reset_records();
    attach_output(kUnit, listing);
    set_console(&screen);
  }
  void TearDown() override {
    close_chan(kUnit);
    set_console(nullptr);
  }
  std::ostringstream listing, screen;
};

}  // namespace zirf::testsupport
