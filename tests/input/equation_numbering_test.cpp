// Renumbering by column groups and the numberings of input codes.
#include "input/equation_numbering.h"
#include "input/id_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace zirf {
namespace {

TEST(EQNUMG, VelocitiesFirstThenTemperatureThenPressure) {
  // Two planar nodes numbered node by node: VX VY P of node 1, then of node 2.
  auto id = rows({{1, 2, 0, 3, 0}, {4, 5, 0, 6, 0}});
  int NEQF = 0;
  EQNUMG(id.data(), NEQF, 2, 0.0, 2);
  EXPECT_EQ(NEQF, 6);
  EXPECT_EQ(words(id, 1), (std::array<int, 5>{1, 2, 0, 5, 0}));
  EXPECT_EQ(words(id, 2), (std::array<int, 5>{3, 4, 0, 6, 0}));
}

TEST(EQNUMG, FixedWordsStayZeroAndNumbersStayDense) {
  auto id = rows({{0, 1, 2, 3, 4}, {5, 0, 6, 0, 7}, {8, 9, 10, 11, 0}});
  int NEQF = 0;
  EQNUMG(id.data(), NEQF, 3, -1.0, 3);
  EXPECT_EQ(NEQF, 11);
  EXPECT_EQ(words(id, 1), (std::array<int, 5>{0, 1, 2, 10, 8}));
  EXPECT_EQ(words(id, 2), (std::array<int, 5>{3, 0, 4, 0, 9}));
  EXPECT_EQ(words(id, 3), (std::array<int, 5>{5, 6, 7, 11, 0}));
  // Words above the passes keep what they held.
  id[5] = 42;
  EQNUMG(id.data(), NEQF, 3, 0.0, 3);
  EXPECT_EQ(id[5], 42);
}

// The penalty form has no pressure unknowns: PENALT 1.0 and more on planar
// rows, any PENALT above 0 on spatial ones. Planar rows below 1.0 run the
// mixed form with the penalty terms added and keep the pressures their codes
// gave them.
TEST(EQNUMG, PenaltyFormTakesEveryPressureAway) {
  struct Case {
    int netip;
    double PENALT;
    int NEQF;
    std::array<int, 5> node1, node2;
  };
  for (const Case& c : {Case{2, 1.0e9, 4, {1, 2, 0, 0, 0}, {3, 4, 0, 0, 0}},
                        Case{2, 1.0, 4, {1, 2, 0, 0, 0}, {3, 4, 0, 0, 0}},
                        Case{2, 0.5, 5, {1, 2, 0, 0, 0}, {3, 4, 0, 5, 0}},
                        Case{3, 1.0e9, 6, {1, 2, 3, 0, 0}, {4, 5, 6, 0, 0}},
                        Case{3, 0.5, 6, {1, 2, 3, 0, 0}, {4, 5, 6, 0, 0}}}) {
    SCOPED_TRACE(std::to_string(c.netip) + " " + std::to_string(c.PENALT));
    auto id = c.netip == 2 ? rows({{1, 2, 0, 0, 0}, {3, 4, 0, 5, 0}})
                           : rows({{1, 2, 3, 4, 0}, {5, 6, 7, 8, 0}});
    int NEQF = 0;
    EQNUMG(id.data(), NEQF, 2, c.PENALT, c.netip);
    EXPECT_EQ(NEQF, c.NEQF);
    EXPECT_EQ(words(id, 1), c.node1);
    EXPECT_EQ(words(id, 2), c.node2);
  }
}

// Node-by-node numbering without the pressures: the equations that stay keep
// their order; words past the kinds numbered keep what they held.
TEST(EQNUMG, PressureEquationsDroppedNodeByNode) {
  auto id = rows({{1, 2, 0, 3, 0}, {4, 5, 0, 6, 7}});
  id[5] = 1;  // kind 6 of node 1: the constant code of flow-only models
  int NEQF = 0;
  drop_pressure_equations(id.data(), NEQF, 2, 5);
  EXPECT_EQ(NEQF, 5);
  EXPECT_EQ(words(id, 1), (std::array<int, 5>{1, 2, 0, 0, 0}));
  EXPECT_EQ(words(id, 2), (std::array<int, 5>{3, 4, 0, 0, 5}));
  EXPECT_EQ(id[5], 1);
}

// After the penalty renumbering the input codes follow it where it took an
// equation away: no segregated pass numbers more than the input numbered.
TEST(EQNUMG, CodesOfTheSegregatedPassesFollowTheRenumbering) {
  for (const int netip : {2, 3}) {
    SCOPED_TRACE(netip);
    auto id = rows({{1, 2, 0, 3, 0}, {4, 5, 0, 0, 0}});
    auto codes = rows({{0, 0, 1, 0, 1}, {0, 0, 1, 1, 1}});
    int NEQF = 0;
    EQNUMG(id.data(), NEQF, 2, 1.0e9, netip);
    fix_unnumbered_codes(id.data(), codes.data(), 2);
    for (int n = 1; n <= 2; ++n) {
      int passes = 0;
      for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(id_word(codes.data(), k, n) != 0 || id_word(id.data(), k, n) != 0) << n << k;
        passes += id_word(codes.data(), k, n) == 0;
      }
      EXPECT_LE(passes, NEQF);
    }
    EXPECT_EQ(words(codes, 1)[3], 1);
    EXPECT_EQ(words(codes, 2)[3], 1);
  }
}

TEST(EQNUMG, NoNodesAndUnknownElementTypes) {
  auto id = rows({{1, 2, 0, 3, 0}});
  int NEQF = 7;
  EQNUMG(id.data(), NEQF, 0, 0.0, 2);
  EXPECT_EQ(NEQF, 0);
  NEQF = 3;
  EQNUMG(id.data(), NEQF, 1, 0.0, 4);
  EXPECT_EQ(NEQF, 3);
  EXPECT_EQ(words(id, 1), (std::array<int, 5>{1, 2, 0, 3, 0}));
}

}  // namespace
}  // namespace zirf
