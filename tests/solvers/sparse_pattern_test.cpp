// The pattern the sparse solver keeps beside an analysis: a system matches
// it only with exactly its terms in exactly their order.
#include "solvers/sparse_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using namespace zirf;

namespace {

using Terms = std::vector<std::pair<int32_t, int32_t>>;  // (row, column)

bool take(SparsePattern& p, int n, const Terms& t) {
  std::vector<int32_t> rows, cols;
  for (const auto& [r, c] : t) rows.push_back(r), cols.push_back(c);
  return p.take(n, static_cast<int64_t>(t.size()), rows.data(), cols.data());
}

bool matches(const SparsePattern& p, int n, const Terms& t) {
  std::vector<int32_t> rows, cols;
  for (const auto& [r, c] : t) rows.push_back(r), cols.push_back(c);
  return p.matches(n, static_cast<int64_t>(t.size()), rows.data(), cols.data());
}

// Four equations: runs of consecutive columns, a gap, a column repeated, an
// empty row, and a row whose columns descend; runs too short to be held as
// runs. With a fifth row of twenty columns in a run they are held as runs.
const Terms kShort = {{1, 1}, {1, 2}, {1, 3}, {1, 7}, {1, 8}, {2, 2},
                      {2, 2}, {2, 3}, {4, 4}, {4, 3}, {4, 2}, {4, 1}};

Terms long_runs() {
  Terms t = kShort;
  for (int c = 1; c <= 20; ++c) t.push_back({5, c});
  return t;
}

TEST(SparsePattern, MatchesExactlyTheTermsTaken) {
  struct Case {
    const char* what;
    int more_equations;
    void (*change)(Terms&);
    bool match;
  };
  const Case cases[] = {
      {"the same terms", 0, [](Terms&) {}, true},
      {"one equation more", 1, [](Terms&) {}, false},
      {"a run one column longer, the gap one shorter", 0, [](Terms& t) { t[3].second = 4; }, false},
      {"the repeated column named once, the next one twice", 0, [](Terms& t) { t[6].second = 3; },
       false},
      {"a run's last term moved to the next row", 0,
       [](Terms& t) {
         t[4] = {2, 1};
       },
       false},
      {"the last term of a row moved to the empty row", 0,
       [](Terms& t) {
         t[7] = {3, 3};
       },
       false},
      {"two terms of a row swapped", 0, [](Terms& t) { std::swap(t[9], t[10]); }, false},
      {"the last term gone", 0, [](Terms& t) { t.pop_back(); }, false},
      {"a term more at the end", 0,
       [](Terms& t) {
         t.push_back({t.back().first, 30});
       },
       false},
      {"a column of the last row one further", 0, [](Terms& t) { ++t.back().second; }, false},
  };
  const std::pair<int, Terms> patterns[] = {{4, kShort}, {5, long_runs()}};
  for (const auto& [n, taken] : patterns) {
    SparsePattern p;
    ASSERT_TRUE(take(p, n, taken));
    EXPECT_EQ(p.equations(), n);
    EXPECT_EQ(p.terms(), static_cast<int64_t>(taken.size()));
    for (const Case& c : cases) {
      Terms t = taken;
      c.change(t);
      EXPECT_EQ(matches(p, n + c.more_equations, t), c.match) << c.what << ", " << n << " rows";
    }
  }
}

// Terms that do not come row by row within the equations are not taken, and
// a pattern refused leaves nothing that a system could match.
TEST(SparsePattern, TakesOnlyRowsAscendingWithinTheEquations) {
  struct Case {
    const char* what;
    Terms terms;
  } cases[] = {
      {"rows descending", {{1, 1}, {2, 2}, {1, 2}}},
      {"a row 0", {{0, 1}, {1, 1}}},
      {"a row beyond the equations", {{1, 1}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SparsePattern p;
    ASSERT_TRUE(take(p, 2, {{1, 1}, {2, 2}}));
    EXPECT_FALSE(take(p, 2, c.terms)) << c.what;
    EXPECT_EQ(p.terms(), 0) << c.what;
    EXPECT_FALSE(matches(p, 2, {{1, 1}, {2, 2}})) << c.what;
    EXPECT_FALSE(matches(p, 2, c.terms)) << c.what;
  }
  SparsePattern empty;
  EXPECT_TRUE(take(empty, 0, {}));
  EXPECT_TRUE(matches(empty, 0, {}));
  EXPECT_FALSE(matches(empty, 1, {{1, 1}}));
}

}  // namespace
