// The monitored pressure index of a whole run on hexahedra: the loaded area
// it reads is the area of the faces that carry the inlet pressure, and time
// function 1 gives the two load factors. A load that does not change leaves
// the index undefined, and the console names that cause with the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "support/pressure_index.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

// A channel of 4 x 3 x 2 elements on [0, 2] x [0, 1.5] x [0, 0.5], plates
// y = 0 and y = 1.5 at rest, w = 0 everywhere, the faces x = 0 loaded by the
// pressure of time function 1 (the only one). Four steps of 0.1, every one an
// output step. The loaded area is 1.5 x 0.5 = 0.75.
HexDeck channel(const std::vector<std::pair<double, double>>& load) {
  HexDeck d;
  d.heading = "pressure index of a channel";
  d.NX = 4, d.NY = 3, d.NZ = 2;
  d.LX = 2.0, d.LY = 1.5, d.LZ = 0.5;
  d.NSTAC = 0;
  d.periods = {{4, 0.1}};
  d.codes = [&d](int, int j, int) {
    const int plate = (j == 0 || j == d.NY) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 0};
  };
  d.functions.push_back(load);
  d.load_x_face(false, 1);
  return d;
}

// The numbers of each line of a file.
std::vector<std::vector<double>> rows(const std::string& text) {
  std::vector<std::vector<double>> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::vector<double>& r = out.emplace_back();
    for (double v; ls >> v;) r.push_back(v);
  }
  return out;
}

TEST(PressureIndex, ConstantLoadOnAKnownAreaIsUndefinedForTheFunctionNotTheArea) {
  const ProgramRun run =
      run_program("pressure_index_constant", channel({{0.0, 12.0}, {1000.0, 12.0}}).text());
  ASSERT_EQ(run.status, 0) << run.console();
  const auto table = rows(run.read("fort.777"));
  ASSERT_EQ(table.size(), 3u) << run.read("fort.777");
  // Function 1 at 1.0 and at the step count 4; the area of the loaded faces.
  ASSERT_EQ(table[0].size(), 3u);
  EXPECT_DOUBLE_EQ(table[0][0], 12.0);
  EXPECT_DOUBLE_EQ(table[0][1], 12.0);
  EXPECT_DOUBLE_EQ(table[0][2], 0.75);
  const std::string con = run.console();
  EXPECT_NE(con.find(" THE MONITORED PRESSURE INDEX IS UNDEFINED FOR THIS MODEL"),
            std::string::npos)
      << con;
  EXPECT_NE(con.find(" LOADED AREA  7.50000E-01; TIME FUNCTION 1 IS  1.20000E+01 AT 1.0 AND  "
                     "1.20000E+01 AT 4.0 (THE STEP COUNT OF PERIOD 1)"),
            std::string::npos)
      << con;
  EXPECT_EQ(con.find("NO LOADED AREA"), std::string::npos) << con;
}

TEST(PressureIndex, RampedLoadGivesTheIndexOfTheClosedForm) {
  // f = 2 t: V1 = f(1) = 2, V2 = f(4) = 8, F1 = 1.5, F2 = 6.
  const ProgramRun run =
      run_program("pressure_index_ramp", channel({{0.0, 0.0}, {10.0, 20.0}}).text());
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_EQ(run.console().find("PRESSURE INDEX IS UNDEFINED"), std::string::npos) << run.console();
  const auto table = rows(run.read("fort.777"));
  ASSERT_EQ(table.size(), 3u) << run.read("fort.777");
  ASSERT_EQ(table[0].size(), 3u);
  ASSERT_EQ(table[1].size(), 2u);
  ASSERT_EQ(table[2].size(), 3u);
  EXPECT_DOUBLE_EQ(table[0][0], 2.0);
  EXPECT_DOUBLE_EQ(table[0][1], 8.0);
  EXPECT_DOUBLE_EQ(table[0][2], 0.75);
  EXPECT_DOUBLE_EQ(table[1][0], 1.5);
  EXPECT_DOUBLE_EQ(table[1][1], 6.0);
  expect_pressure_index(table, run.read("vFAI.txt"));
}

}  // namespace
