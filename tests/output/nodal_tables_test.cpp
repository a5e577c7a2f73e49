/*
 * Checks the nodal value listing of NODLIST, which prints six tables per call: three velocities,
 * pressure, temperature and potential. Each test fills an array of 22 words per node and gets the
 * listing as a string through nodlist(), which sets the global language word first. Whole listings
 * are compared with golden files; the layout tests pass language 2, which leaves only value lines,
 * and split the text with lines().
 */
#include "output/nodal_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels.h"
#include "output/hex_model.h"

using namespace zirf;
using zirf::testing::captured;
using zirf::testing::HexModel;

namespace {

constexpr int kListing = 56;

std::string nodlist(const std::vector<double>& gnode, int np, int ilang, int iform) {
  ILANG = ilang;
  return captured(kListing, [&] { NODLIST(gnode.data(), kListing, 1, np, nullptr, iform); });
}

TEST(NODLIST, HexBlockGoldenInBothLanguagesAndLayouts) {
  HexModel m;
  struct Case {
    int ilang, iform;
    const char* golden;
  };
  // In update mode expect_golden skips by returning from itself alone, so the loop still goes on
  // to rewrite all four files.
  for (const Case& c : {Case{1, 1, "nodlist_en_f.txt"}, Case{1, 0, "nodlist_en_d.txt"},
                        Case{0, 1, "nodlist_sr_f.txt"}, Case{0, 0, "nodlist_sr_d.txt"}}) {
    SCOPED_TRACE(c.golden);
    zirf::testing::expect_golden(c.golden, nodlist(m.GNODE, m.NP, c.ilang, c.iform));
  }
}

// Value lines only, to look at how nodes fill the lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  // Text after the last newline is dropped, and a blank line would count as an empty entry.
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    out.push_back(text.substr(at, nl - at));
  return out;
}

TEST(NODLIST, FourNodesPerLineAndTheRestOnTheLast) {
  struct Case {
    int np;
    std::vector<size_t> widths;  // of the value lines of one table
  };
  // A node takes 18 characters, so 10 nodes fill lines of 4, 4 and 2 (72, 72, 36), and 8 nodes
  // leave no empty third line.
  for (const Case& c : {Case{10, {72, 72, 36}}, Case{8, {72, 72}}, Case{1, {18}}}) {
    SCOPED_TRACE(c.np);
    std::vector<double> gnode(22 * c.np, 0.0);
    // With a language word other than 0 and 1 only the value lines are printed.
    const std::vector<std::string> got = lines(nodlist(gnode, c.np, 2, 1));
    ASSERT_EQ(got.size(), 6 * c.widths.size());
    for (size_t t = 0; t < 6; ++t)
      for (size_t l = 0; l < c.widths.size(); ++l)
        EXPECT_EQ(got[t * c.widths.size() + l].size(), c.widths[l]);
  }
}

TEST(NODLIST, ValueLayoutsOfBothIforms) {
  // Current values sit at the odd offsets of a node's 22 words: offset 7 is the fourth kind, so it
  // lands in f[3] and d[3].
  std::vector<double> gnode(22 * 2, 0.0);
  gnode[1] = -0.0123456;    // node 1, velocity X1
  gnode[22 + 7] = 1234.5;   // node 2, pressure
  // 2000000.000 needs 11 characters, so the fixed layout prints ten asterisks.
  gnode[9] = 2.0e6;         // node 1, temperature: too wide for F10.3
  gnode[22 + 11] = 0.0004;  // node 2, potential: below the third decimal
  const std::vector<std::string> f = lines(nodlist(gnode, 2, 2, 1));
  const std::vector<std::string> d = lines(nodlist(gnode, 2, 2, 0));
  ASSERT_EQ(f.size(), 6u);
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(f[0], "    1       -0.012    2        0.000");
  EXPECT_EQ(f[3], "    1        0.000    2     1234.500");
  EXPECT_EQ(f[4], "    1   **********    2        0.000");
  EXPECT_EQ(f[5], "    1        0.000    2        0.000");
  EXPECT_EQ(d[0], "    1 -0.12346D-01    2  0.00000D+00");
  EXPECT_EQ(d[3], "    1  0.00000D+00    2  0.12345D+04");
  EXPECT_EQ(d[4], "    1  0.20000D+07    2  0.00000D+00");
}

}  // namespace
