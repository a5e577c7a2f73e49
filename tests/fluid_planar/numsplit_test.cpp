/*
 * Checks that NUMSPLIT moves the first three words of each 11-word node row to a separate array,
 * leaves zeros behind, and renumbers non-zero words 4 and 5 consecutively. Table cases compare the
 * rows, the moved words and the equation count after one call. A second test covers node counts of
 * zero and below.
 */
#include "fluid_planar/numsplit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zirf;

namespace {

// IDROW of one node: words 1..11.
using Row = std::vector<int32_t>;

// Rows lie end to end, so word k of node n lands at index 11 * (n - 1) + k - 1.
std::vector<int32_t> flatten(const std::vector<Row>& rows) {
  std::vector<int32_t> id;
  for (const Row& r : rows) id.insert(id.end(), r.begin(), r.end());
  return id;
}

struct Case {
  const char* what;
  std::vector<Row> in;
  std::vector<Row> out;
  std::vector<int32_t> flags;
  int neq;
};

TEST(NUMSPLIT, RenumbersPressureAndTemperatureNodeByNode) {
  // In the second case node 1 has word 4 zero, so its word 5 gets number 1 and node 2 continues
  // with 2 and 3.
  const Case cases[] = {
      {"interior node of an isothermal model, then a wall node",
       {{1, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
       {{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
       {1, 2, 0, 0, 0, 0},
       2},
      {"fixed pressure and free temperature: no gap in the numbers",
       {{1, 2, 3, 0, 4, 0, 0, 0, 0, 0, 0}, {5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0}},
       {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0}},
       {1, 2, 3, 5, 6, 7},
       3},
      {"any non-zero entry counts as free; words 6 to 11 stay",
       {{-1, 0, 9, 77, -5, 12, 13, 14, 15, 16, 17}},
       {{0, 0, 0, 1, 2, 12, 13, 14, 15, 16, 17}},
       {-1, 0, 9},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> id = flatten(c.in);
    const int np = static_cast<int>(c.in.size());
    // No case expects -99, so an entry left unwritten fails the comparison.
    std::vector<int32_t> idspl(3 * np, -99);
    int neq = -1;
    NUMSPLIT(idspl.data(), id.data(), np, neq);
    EXPECT_EQ(id, flatten(c.out));
    EXPECT_EQ(idspl, c.flags);
    EXPECT_EQ(neq, c.neq);
  }
}

TEST(NUMSPLIT, NoNodesGiveNoEquationsAndTouchNothing) {
  std::vector<int32_t> id = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0};
  std::vector<int32_t> idspl = {7, 7, 7};
  for (int np : {0, -3}) {
    // Starting from 42 shows that the count is set to 0 even without nodes.
    int neq = 42;
    NUMSPLIT(idspl.data(), id.data(), np, neq);
    EXPECT_EQ(neq, 0);
    EXPECT_EQ(id, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(idspl, (std::vector<int32_t>{7, 7, 7}));
  }
}

}  // namespace
