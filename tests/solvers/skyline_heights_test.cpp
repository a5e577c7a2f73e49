#include "solvers/skyline_heights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "solvers/test_systems.h"

namespace zirf {
namespace {

using Ints = std::vector<int32_t>;

// ID rows of 11 words from a list of per-node (kind, equation) settings.
Ints id11(int nnodes, std::initializer_list<std::array<int, 3>> node_kind_eq) {
  Ints id(static_cast<size_t>(nnodes) * kIdRowWords, 0);
  for (const auto& [node, kind, eq] : node_kind_eq) id[(node - 1) * kIdRowWords + kind - 1] = eq;
  return id;
}

// Heights by the definition: per element, e - (smallest equation of the element).
Ints reference_heights(const testing::RandomMesh& m) {
  Ints mht(m.neq, 0);
  for (int e = 0; e < m.ne(); ++e) {
    Ints lm = m.lm(e);
    std::erase(lm, 0);
    if (lm.empty()) continue;
    const int mn = *std::min_element(lm.begin(), lm.end());
    for (int q : lm) mht[q - 1] = std::max(mht[q - 1], q - mn);
  }
  return mht;
}

struct SizingCase {
  const char* name;
  int nnodes, neq, nn;
  Ints id;          // 11 words per node
  Ints nel;         // nn + 1 words per element
  Ints maxa_last;   // diagonal-last MAXA(1..NEQ)
  Ints maxa_first;  // diagonal-first MAXA(1..NEQ+1)
  int nwk;
};

class SkylineSizing : public ::testing::TestWithParam<SizingCase> {};

TEST_P(SkylineSizing, AddressesAndTermCount) {
  const SizingCase& c = GetParam();
  const int ne = static_cast<int>(c.nel.size()) / (c.nn + 1);
  Ints maxa(c.neq + 1, -7), mht(c.neq + 1, -7);
  int nwk = -1;
  MAXATE(maxa.data(), mht.data(), c.id.data(), c.nel.data(), ne, c.nn, c.neq, nwk, 6, c.nn + 1, 56);
  EXPECT_EQ(nwk, c.nwk);
  EXPECT_EQ(Ints(maxa.begin(), maxa.begin() + c.neq), c.maxa_last);
  EXPECT_EQ(maxa[0], 1);

  // The symmetric form reads the first 6 kinds as rows of 6 words.
  Ints id6;
  for (int n = 0; n < c.nnodes; ++n)
    for (int j = 0; j < 6; ++j) id6.push_back(c.id[n * kIdRowWords + j]);
  Ints maxf(c.neq + 1, -7), mhtf(c.neq + 1, -7);
  int nwkf = -1;
  SKYHGT(maxf.data(), mhtf.data(), id6.data(), c.nel.data(), ne, c.nn, c.neq, nwkf, 6);
  EXPECT_EQ(nwkf, c.nwk);
  EXPECT_EQ(maxf, c.maxa_first);
  EXPECT_EQ(mhtf, maxf);  // MHT is handed back as a copy of MAXA
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, SkylineSizing,
    ::testing::Values(SizingCase{"NoEquations", 1, 0, 1, id11(1, {}), {1, 1}, {}, {1}, 0},
                      SizingCase{
                          "OneEquation", 1, 1, 1, id11(1, {{1, 1, 1}}), {1, 1}, {1}, {1, 2}, 1},
                      // Equations 1 and 3 in one element: column 3 holds rows 1..3.
                      SizingCase{"ThreeEquations",
                                 3,
                                 3,
                                 2,
                                 id11(3, {{1, 1, 1}, {2, 1, 2}, {3, 2, 3}}),
                                 {1, 3, 1},
                                 {1, 2, 5},
                                 {1, 2, 3, 6},
                                 5},
                      // Empty node words are skipped; an element without equations adds
                      // nothing; kinds beyond 6 never count.
                      SizingCase{"SkippedWords",
                                 4,
                                 3,
                                 3,
                                 id11(4, {{1, 1, 1}, {2, 5, 2}, {3, 6, 3}, {4, 7, 3}, {2, 11, 1}}),
                                 {0, 2, 3, 1, 4, 0, 0, 1},
                                 {1, 2, 4},
                                 {1, 2, 3, 5},
                                 4}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SkylineSizing, RandomMeshesFollowTheHeightRuleInBothForms) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 20; ++trial) {
    const auto m = testing::random_mesh(rng, 60, 25, 4, 12);
    const Ints id = m.id_rows(kIdRowWords);
    const Ints mht_ref = reference_heights(m);
    Ints maxa(m.neq + 1), mht(m.neq + 1);
    int nwk = 0;
    MAXATE(maxa.data(), mht.data(), id.data(), m.nel.data(), m.ne(), m.nn, m.neq, nwk, 6, m.nn + 1);
    EXPECT_EQ(Ints(mht.begin(), mht.begin() + m.neq), mht_ref);
    int sum = 0;
    for (int i = 1; i <= m.neq; ++i) {
      sum += mht_ref[i - 1] + 1;
      ASSERT_EQ(maxa[i - 1], sum) << "column " << i;
    }
    EXPECT_EQ(nwk, sum);

    const Ints id1 = m.id_rows(1);
    Ints maxf(m.neq + 1), mhtf(m.neq + 1);
    int nwkf = 0;
    SKYHGT(maxf.data(), mhtf.data(), id1.data(), m.nel.data(), m.ne(), m.nn, m.neq, nwkf, 1);
    EXPECT_EQ(nwkf, nwk);
    for (int i = 1; i <= m.neq; ++i) ASSERT_EQ(maxa[i - 1], maxf[i] - 1);
  }
}

TEST(SkylineSizing, RowLengthSeparatesElementRows) {
  // Rows of 5 words of which the first 2 are nodes: words 3..5 never count.
  const Ints id = id11(4, {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}});
  const Ints nel = {1, 2, 4, 4, 1, 3, 4, 1, 1, 1};
  Ints maxa(5), mht(5);
  int nwk = 0;
  MAXATE(maxa.data(), mht.data(), id.data(), nel.data(), 2, 2, 4, nwk, 6, 5);
  EXPECT_EQ(Ints(mht.begin(), mht.begin() + 4), (Ints{0, 1, 0, 1}));
  EXPECT_EQ(nwk, 6);
}

TEST(SkylineSizing, SingleKindVariantCountsOnlyThatKind) {
  // Kind 1 holds equations 1, 2; kind 4 holds 3, 4 at the same nodes.
  const Ints id = id11(2, {{1, 1, 1}, {2, 1, 2}, {1, 4, 3}, {2, 4, 4}});
  const Ints nel = {1, 2};
  Ints maxa(5), mht(5);
  int nwk = 0;
  MAXATE2(maxa.data(), mht.data(), id.data(), nel.data(), 1, 2, 4, nwk, 99, 2, 4);
  EXPECT_EQ(Ints(mht.begin(), mht.begin() + 4), (Ints{0, 0, 0, 1}));
  EXPECT_EQ(Ints(maxa.begin(), maxa.begin() + 4), (Ints{1, 2, 3, 5}));
  EXPECT_EQ(nwk, 5);
}

// 4,405 hexahedra sharing node 1, each with 7 nodes of its own of three
// velocity equations: 92,508 equations, and the columns of every element
// reach equation 1, so the skyline holds about 4.28e9 terms. The count must
// not wrap to a negative size in either form.
TEST(SkylineSizing, TermsPastThirtyTwoBitsGiveTheTooLargeMarker) {
  const int NET = 4405, NP = 1 + 7 * NET, NEQ = 3 * NP;
  Ints id(static_cast<size_t>(NP) * kIdRowWords, 0), id6(static_cast<size_t>(NP) * 6, 0);
  for (int n = 1; n <= NP; ++n)
    for (int k = 1; k <= 3; ++k) {
      id[(n - 1) * kIdRowWords + k - 1] = 3 * (n - 1) + k;
      id6[(n - 1) * 6 + k - 1] = 3 * (n - 1) + k;
    }
  Ints nel(static_cast<size_t>(NET) * 9, 0);
  for (int e = 0; e < NET; ++e) {
    nel[9 * e] = 1;
    for (int k = 1; k < 8; ++k) nel[9 * e + k] = 2 + 7 * e + (k - 1);
  }
  Ints maxa(NEQ + 1), mht(NEQ + 1);
  int nwk = 0;
  MAXATE(maxa.data(), mht.data(), id.data(), nel.data(), NET, 8, NEQ, nwk, 3, 9);
  EXPECT_EQ(nwk, kSkylineTooLarge);
  nwk = 0;
  SKYHGT(maxa.data(), mht.data(), id6.data(), nel.data(), NET, 8, NEQ, nwk, 6);
  EXPECT_EQ(nwk, kSkylineTooLarge);
  // Half the elements stay below the limit and are counted exactly.
  MAXATE(maxa.data(), mht.data(), id.data(), nel.data(), NET / 2, 8, 3 * (1 + 7 * (NET / 2)), nwk,
         3, 9);
  const int64_t n = 3 * (1 + 7 * (NET / 2));
  EXPECT_EQ(nwk, n * (n + 1) / 2);  // every column reaches row 1
}

TEST(SkylineSizing, TraceTextOnlyWhenDebugging) {
  std::ostringstream out;
  set_console(&out);
  const Ints id = id11(1, {{1, 1, 1}});
  const Ints nel = {1, 1};
  Ints maxa(2), mht(2);
  int nwk = 0;
  IDEBUG = 0;
  MAXATE(maxa.data(), mht.data(), id.data(), nel.data(), 1, 1, 1, nwk, 6, 2);
  EXPECT_EQ(out.str(), "");
  IDEBUG = 1;
  MAXATE(maxa.data(), mht.data(), id.data(), nel.data(), 1, 1, 1, nwk, 6, 2);
  MAXATE2(maxa.data(), mht.data(), id.data(), nel.data(), 1, 1, 1, nwk, 6, 1, 1);
  IDEBUG = 0;
  set_console(nullptr);
  EXPECT_EQ(out.str(), " MAXATE\n MAXATE\n");
}

}  // namespace
}  // namespace zirf
