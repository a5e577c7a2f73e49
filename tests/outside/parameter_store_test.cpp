/*
 * Checks that PARSTORE copies the integer and the real items into their parameter lists in order,
 * without writing past either end.
 */
#include "outside/input/parameter_store.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zirf;

namespace {

TEST(Parstore, FillsEachSlotFromItsOwnItemAndNothingElse) {
  int32_t ivals[kIparSlots];
  double rvals[kRparSlots];
  // No two items are equal, so a swapped or repeated slot shows: slot 1 must hold 1000 and slot 2
  // 1007.
  for (int k = 0; k < kIparSlots; ++k) ivals[k] = 1000 + 7 * k;
  for (int k = 0; k < kRparSlots; ++k) rvals[k] = 0.5 + k;
  // The lists with a guard word on either side.
  std::vector<int32_t> ipar(kIparSlots + 2, -1);
  std::vector<double> rpar(kRparSlots + 2, -1.0);
  PARSTORE(ipar.data() + 1, rpar.data() + 1, ivals, rvals);
  EXPECT_EQ(ipar.front(), -1);
  EXPECT_EQ(ipar.back(), -1);
  EXPECT_EQ(rpar.front(), -1.0);
  EXPECT_EQ(rpar.back(), -1.0);
  for (int k = 1; k <= kIparSlots; ++k) EXPECT_EQ(ipar[k], 1000 + 7 * (k - 1)) << k;
  for (int k = 1; k <= kRparSlots; ++k) EXPECT_EQ(rpar[k], k - 0.5) << k;
}

}  // namespace
