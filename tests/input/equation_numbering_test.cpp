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

TEST(EQNUMG, PenaltyGivesPlanarNodesAPressureAndTakesSpatialOnesAway) {
  auto planar = rows({{1, 2, 0, 0, 0}, {3, 4, 0, 5, 0}});
  int NEQF = 0;
  EQNUMG(planar.data(), NEQF, 2, 1.0e9, 2);
  EXPECT_EQ(NEQF, 6);
  EXPECT_EQ(words(planar, 1)[3], 5);
  EXPECT_EQ(words(planar, 2)[3], 6);

  auto spatial = rows({{1, 2, 3, 4, 0}, {5, 6, 7, 8, 0}});
  EQNUMG(spatial.data(), NEQF, 2, 1.0e9, 3);
  EXPECT_EQ(NEQF, 6);
  EXPECT_EQ(words(spatial, 1), (std::array<int, 5>{1, 2, 3, 0, 0}));
  EXPECT_EQ(words(spatial, 2), (std::array<int, 5>{4, 5, 6, 0, 0}));
}

// After the penalty renumbering the input codes follow it where it took an
// equation away; where it gave one (the planar pressures), the code stays
// fixed: no segregated pass numbers more than the input numbered.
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
    EXPECT_EQ(words(codes, 1)[3], netip == 3 ? 1 : 0);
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
