#pragma once
// Heart-material routines run on cards given as text (channel 57, "deck.dat")
// with the listing (channel 56) and the console captured, and with fresh
// records and a small work array in every test.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "elements/tet_kinematics.h"

namespace zirf::testing {

// The listing lines of the stop for stretch curves of more than 50 points.
inline const char* const kStretchPointsStop =
    " INCREASE DIMENSION OF WORKING ARRAY CURE1 IN SUBROUTINE HOLZSTRESS\n"
    " MAX NUMBER OF POINTS ON STRETCH CURVES IS GT TNAN 50\n"
    " MAX NUMBER OF POINTS  NPTMAXSTR=   51\n"
    " STOP\n";

class HeartCards : public ::testing::Test {
 protected:
  void SetUp() override {
    close_all_channels();
    reset_records();
    reset_kinematics();
    A.allocate(200'000);
    set_console(&console_);
    attach_output(56, listing_);
  }
  void TearDown() override {
    close_all_channels();
    set_console(nullptr);
    A.release();
  }
  void deck(const std::string& text) {
    deck_.str(text);
    deck_.clear();
    attach_input(57, deck_, "deck.dat");
  }
  std::string echo() const { return listing_.str(); }
  std::string console_text() const { return console_.str(); }

  // Runs F and returns the status of the stop it ends with (-1: no stop).
  template <class F>
  int stop_status(F&& f) {
    try {
      f();
    } catch (const RunStop& s) {
      return s.status;
    }
    return -1;
  }

  std::istringstream deck_;
  std::ostringstream listing_, console_;
};

}  // namespace zirf::testing
