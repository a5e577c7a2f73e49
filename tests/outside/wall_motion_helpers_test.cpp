#include "outside/output/wall_motion_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "output/hex_model.h"

using namespace zirf;
using zirf::testing::captured;

namespace {

// Three nodes; prescribed entries (node, kind, function) of kinds 1, 2, 3 and 5
// and one naming a node the model does not have.
struct Wall {
  std::vector<double> CORD = {0.5, 2.0, 7.0, -1.0, 0.25, 8.0, 3.0, -4.0, 9.0};
  std::vector<int32_t> NZAD = {1, 1, 1, 1, 2, 1, 3, 3, 1, 2, 5, 1, 4, 1, 1};
  std::vector<double> VIN = {9.0, 9.0, 0.125, 42.0, 7.0};
  static constexpr int NPT = 3, NUMZAD = 5;
  std::vector<double> CCORD = std::vector<double>(9, -99.0), VOUT = std::vector<double>(5, -99.0);
  void at(double t) {
    PULSWALL(CCORD.data(), CORD.data(), t, NPT, VIN.data(), VOUT.data(), NUMZAD, NZAD.data());
  }
};

TEST(PulsatingWall, CoordinatesUnchangedAtTimeZero) {
  Wall w;
  w.at(0.0);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(w.CCORD[3 * n], w.CORD[3 * n]);
    EXPECT_EQ(w.CCORD[3 * n + 1], w.CORD[3 * n + 1]);
    EXPECT_EQ(w.CCORD[3 * n + 2], -99.0) << "Z is not written";
  }
  EXPECT_EQ(w.VOUT[2], 0.125);  // kind 3 keeps its input
  EXPECT_EQ(w.VOUT[3], 42.0);   // so does kind 5
  EXPECT_EQ(w.VOUT[4], 7.0);    // and a node outside the model
}

TEST(PulsatingWall, PrescribedVelocityIsTheRateOfTheMovedCoordinates) {
  const double h = 1.0e-5;
  for (double t : {0.0, 0.4, 1.1, 2.25, 2.9}) {
    Wall w, before, after;
    w.at(t);
    before.at(t - h);
    after.at(t + h);
    // Entry 1: X of node 1; entry 2: Y of node 1.
    const double rate_x = (after.CCORD[0] - before.CCORD[0]) / (2 * h);
    const double rate_y = (after.CCORD[1] - before.CCORD[1]) / (2 * h);
    EXPECT_NEAR(w.VOUT[0], rate_x, 1e-8) << t;
    EXPECT_NEAR(w.VOUT[1], rate_y, 1e-8) << t;
  }
  Wall w;
  w.at(0.75);  // a quarter period: the wall stands at its widest
  EXPECT_NEAR(w.CCORD[0], 0.5 * (1 + 0.03717345476688636), 1e-15);
  EXPECT_NEAR(w.VOUT[0], 0.0, 1e-15);
}

TEST(ProfileList, HeightsListTheirNodesAndAlwaysTheirHeads) {
  // Node 2 lies at the second height (0.0019305 as a single-precision value,
  // given here in full) with both velocities fixed; node 3 at the first with
  // equations 1 and 2.
  const std::vector<double> cord = {0.5, 0.001, 0, 0.75, 0.0019305, 0, 1.25, 0.0, 0};
  std::vector<int32_t> id(33, 0);
  id[22] = 2, id[23] = 1;  // node 3: X velocity equation 2, Y velocity equation 1
  const std::vector<double> v = {-0.5, 3.0};
  const std::string text =
      captured(7, [&] { PROFLIST(cord.data(), v.data(), 3, id.data(), 7, 0.5); });
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 6u) << text;
  std::istringstream time(lines[0]);
  std::string word;
  double t = 0;
  time >> word >> t;
  EXPECT_EQ(word, "TIME(S)=");
  EXPECT_EQ(t, 0.5);
  EXPECT_EQ(lines[1], " X/XLM=            1");
  EXPECT_EQ(lines[2], "    3 -5.00000E-01  1.25000E+00  3.00000E+00  1.25000E+00");
  EXPECT_EQ(lines[3], " X/XLM=            2");
  EXPECT_EQ(lines[4], "    2  0.00000E+00  7.50000E-01  0.00000E+00  7.50000E-01");
  EXPECT_EQ(lines[5], " X/XLM=            3");
}

}  // namespace
