#pragma once
// A test of the solid routines with fresh records, the console and the
// listing channel 56 caught in strings.
#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"

namespace zirf::solidtest {

class ListingTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    set_console(&console_);
    attach_output(56, listing_);
  }
  void TearDown() override {
    close_chan(56);
    set_console(nullptr);
    reset_records();
  }
  std::ostringstream console_, listing_;
};

}  // namespace zirf::solidtest
