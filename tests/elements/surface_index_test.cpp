/*
 * Checks that SurfaceIndex lists, for each element, the 1-based numbers of the 8-word surface
 * records whose first word names it.
 */
#include "elements/surface_index.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zirf;

namespace {

std::vector<int32_t> records_of(const SurfaceIndex& index, int J) {
  const auto r = index.records(J);
  return {r.begin(), r.end()};
}

}  // namespace

TEST(SurfaceIndex, GroupsRecordsByElementInListOrderAndDropsStrangers) {
  // Records of elements 3, 1, 3, 99 (no such element), 0, 3, -2.
  const int32_t elems[7] = {3, 1, 3, 99, 0, 3, -2};
  std::vector<int32_t> ngpsil(8 * 7, 0);
  for (int s = 0; s < 7; ++s) ngpsil[8 * s] = elems[s];
  const SurfaceIndex index(ngpsil.data(), 7, 3);
  EXPECT_EQ(records_of(index, 1), std::vector<int32_t>({2}));
  EXPECT_TRUE(records_of(index, 2).empty());
  EXPECT_EQ(records_of(index, 3), std::vector<int32_t>({1, 3, 6}));
  // Record numbers start at 1, so record 6 begins at word 8 * (6 - 1) = 40.
  EXPECT_EQ(surface_record(ngpsil.data(), 6), ngpsil.data() + 40);
}

TEST(SurfaceIndex, AnEmptyListGivesEveryElementNoRecord) {
  // The buffer holds a record naming element 1, which the count of 0 must keep out of the index.
  const std::vector<int32_t> ngpsil(8, 1);
  const SurfaceIndex none(ngpsil.data(), 0, 3);
  for (int J = 1; J <= 3; ++J) EXPECT_TRUE(records_of(none, J).empty());
}
