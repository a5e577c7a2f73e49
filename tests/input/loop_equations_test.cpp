// Free equations that the element loop of a 3D model would leave empty, or
// never advance, are refused at input, naming the node and the kind.
#include "input/loop_equations.h"

#include <string>
#include <vector>

#include "common/node_rows.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

// Two 9-node rows sharing the face 1-4-5-8 of the first (as 2-3-6-7 of the
// second); centres 9 and 10; node 11 in no row. Equations numbered as the
// coupled loop of 9-node rows wants them (corners velocities, centres
// pressures) or, for the moving-mesh loop, corner velocities only.
struct NineNodeModel {
  std::vector<int32_t> NEL = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 12, 1, 4, 13, 14, 5, 8, 15, 10, 1};
  std::vector<int32_t> ID = std::vector<int32_t>(11 * 15, 0);
  explicit NineNodeModel(bool centre_pressures = true) {
    int e = 0;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15})
      for (int k = 1; k <= 3; ++k) IDROW(ID.data(), k, n) = ++e;
    if (centre_pressures)
      for (int n : {9, 10}) IDROW(ID.data(), 4, n) = ++e;
  }
};

struct Case {
  const char* name;
  int node, kind;       // the equation that is freed; 0: none
  int iale;             // 2: the moving-mesh loop
  const char* message;  // nullptr: accepted
};

TEST_F(InputDir, NineNodeRowsKeepEachKindWhereTheLoopPutsIt) {
  const Case cases[] = {
      {"velocities at the corners, pressure at the centres", 0, 0, 0, nullptr},
      {"free velocity of a centre node", 9, 2, 0, "node 9: its velocity Y (DOF kind 2) is free"},
      {"free temperature of a centre node", 10, 5, 0, "node 10: its temperature (DOF kind 5)"},
      {"free pressure of a corner node", 4, 4, 0, "node 4: its pressure (DOF kind 4)"},
      {"a node in no row is not the loop's", 11, 1, 0, nullptr},
      {"moving-mesh loop: corner pressures are its own", 4, 4, 2, nullptr},
      {"moving-mesh loop: nothing at the centre", 10, 4, 2, "moving-mesh loop takes the first 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NineNodeModel m(c.iale != 2);
    if (c.node != 0) IDROW(m.ID.data(), c.kind, c.node) = 99;
    console_.str("");
    const int status = stop_status(
        [&] { check_loop_equations(m.NEL.data(), 2, 9, m.ID.data(), 15, 1, 0.0, c.iale, 1, 56); });
    if (c.message == nullptr) {
      EXPECT_EQ(status, -1) << console_text();
    } else {
      EXPECT_EQ(status, kStopInput);
      EXPECT_NE(console_text().find(c.message), std::string::npos) << console_text();
    }
  }
}

TEST_F(InputDir, SolidRowsOfFluidSolidModelsHoldNoFluidKinds) {
  // The second row is solid: its free corner velocities are the solid's
  // affair, but a corner pressure under the fluid row is still refused.
  NineNodeModel m;
  m.NEL[19] = 2;
  EXPECT_EQ(stop_status([&] {
              check_loop_equations(m.NEL.data(), 2, 9, m.ID.data(), 15, 1, 0.0, 0, 3, 56);
            }),
            -1);
  IDROW(m.ID.data(), 4, 10) = 0;  // the solid row's centre pressure is not free either
  IDROW(m.ID.data(), 4, 2) = 7;
  EXPECT_EQ(stop_status([&] {
              check_loop_equations(m.NEL.data(), 2, 9, m.ID.data(), 15, 1, 0.0, 0, 3, 56);
            }),
            kStopInput);
  EXPECT_NE(console_text().find("node 2: its pressure"), std::string::npos) << console_text();
}

TEST_F(InputDir, SplitStepNeedsAFixedPressureAndNoFreeTemperature) {
  // One 8-node row; every velocity free.
  const std::vector<int32_t> NEL = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  auto model = [](bool fixed_pressure, bool free_temperature) {
    std::vector<int32_t> ID(11 * 8, 0);
    int e = 0;
    for (int n = 1; n <= 8; ++n)
      for (int k = 1; k <= 4; ++k) IDROW(ID.data(), k, n) = ++e;
    if (fixed_pressure) IDROW(ID.data(), 4, 7) = 0;
    if (free_temperature) IDROW(ID.data(), 5, 3) = ++e;
    return ID;
  };
  struct Split {
    bool fixed_pressure, free_temperature;
    const char* message;
  };
  for (const Split c : {Split{true, false, nullptr}, Split{false, false, "every pressure is free"},
                        Split{true, true, "node 3: its temperature (DOF kind 5) is free"}}) {
    std::vector<int32_t> ID = model(c.fixed_pressure, c.free_temperature);
    console_.str("");
    const int status = stop_status(
        [&] { check_loop_equations(NEL.data(), 1, 8, ID.data(), 8, 2, 0.0, 1, 1, 56); });
    if (c.message == nullptr) {
      EXPECT_EQ(status, -1) << console_text();
    } else {
      EXPECT_EQ(status, kStopInput);
      EXPECT_NE(console_text().find(c.message), std::string::npos) << console_text();
    }
  }
}

}  // namespace
}  // namespace zirf::testing
