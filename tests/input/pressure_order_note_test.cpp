// Whether node-by-node numbering keeps every pressure after velocities of its
// own: the skyline solvers meet a zero pivot in a pressure equation whose
// leading block has fewer velocities it couples to than pressures.
#include "input/pressure_order_note.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace zirf {
namespace {

// Two 9-node quadrilaterals side by side: corners 1-4 and 2, 10, 11, 3 (the
// second shares the side 2-3), mid-side and centre nodes after them.
const std::vector<int32_t> kTwoQuads = {1, 2,  3,  4, 5,  6,  7,  8,  9,  1,
                                        2, 10, 11, 3, 12, 13, 14, 15, 16, 1};

TEST(PressuresFollowVelocities, NeedAVelocityOfTheirOwnBeforeEach) {
  struct Case {
    const char* name;
    // Equation numbers of nodes 1..16 (u, v, w, p, T); 0: none.
    std::vector<std::array<int, 5>> id;
    bool serves;
  };
  auto numbered = [](std::vector<std::array<int, 5>> words) {
    while (words.size() < 16) words.push_back({0, 0, 0, 0, 0});
    return words;
  };
  const Case cases[] = {
      // Node 1's velocities, then its pressure: each pressure after velocities of its node.
      {"velocities of each node before its pressure",
       numbered({{1, 2, 0, 3, 0}, {4, 5, 0, 6, 0}, {7, 8, 0, 9, 0}, {10, 11, 0, 12, 0}}), true},
      // A corner whose velocities are held comes first: its pressure leads.
      {"a pressure first", numbered({{0, 0, 0, 1, 0}, {2, 3, 0, 4, 0}}), false},
      // One velocity before two pressures that both couple to it: the
      // second pressure's pivot is zero although a velocity precedes each.
      {"one velocity before two pressures",
       numbered({{1, 0, 0, 0, 0}, {0, 0, 0, 2, 0}, {0, 0, 0, 3, 0}, {4, 5, 0, 6, 0}}), false},
      {"two velocities before two pressures",
       numbered({{1, 2, 0, 0, 0}, {0, 0, 0, 3, 0}, {0, 0, 0, 4, 0}, {5, 6, 0, 7, 0}}), true},
      // The first velocities belong to the first element only; the pressure
      // of the second element's far corner does not couple to them.
      {"a velocity of another element only",
       numbered({{1, 2, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 0, 0},
                 {0, 0, 0, 3, 0},
                 {4, 5, 0, 0, 0}}),
       false},
      // Temperatures before a pressure count for nothing.
      {"a temperature before a pressure", numbered({{0, 0, 0, 2, 1}, {3, 4, 0, 0, 0}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> id;
    for (const auto& w : c.id) {
      id.insert(id.end(), w.begin(), w.end());
      id.insert(id.end(), 6, 0);
    }
    EXPECT_EQ(pressures_follow_velocities(id.data(), 16, kTwoQuads.data(), 2, 9), c.serves);
  }
}

}  // namespace
}  // namespace zirf
