
#include "outside/tools/skyline_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "solvers/scratch_dir.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

std::string read(const std::string& name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A 7 x 7 skyline (diagonal-last) with a gap in column 3, whose only stored
// entry is 1e-12 and whose lower entries are 0, so that the whole column is
// dropped; the lower vector's diagonal slots hold 99 and are never read.
struct Skyline7 {
  std::vector<int32_t> maxa = {1, 3, 4, 8, 10, 16, 19};
  std::vector<double> aupp = {4.0, 1.5, 5.0,     1e-12, 0.0,    -2.25, 0.0,   6.0, 0.125, 7.0,
                              0.0, 0.0, 1.0 / 3, 0.0,   -1e-11, 8.0,   2.5e3, 0.0, 9.0};
  std::vector<double> alow = {99,  -0.5, 99,  99,    3.0, 0.0, 0.0, 99,   -1.25, 99,
                              0.0, 0.75, 0.0, 1e-12, 4.0, 99,  0.0, -6.5, 99};
  std::vector<double> rhs = {1, -2, 3.5, 0, 1e-3, 6, -7};

  // The dense matrix of the kept entries, row by row.
  std::string dense() const {
    double a[7][7] = {};
    for (int j = 1; j <= 7; ++j) {
      const int first = j == 1 ? 1 : maxa[j - 2] + 1;
      for (int addr = first; addr <= maxa[j - 1]; ++addr) {
        const int i = j - (maxa[j - 1] - addr);
        if (std::abs(aupp[addr - 1]) > 1e-12) a[i - 1][j - 1] = aupp[addr - 1];
        if (addr < maxa[j - 1] && std::abs(alow[addr - 1]) > 1e-12)
          a[j - 1][i - 1] = alow[addr - 1];
      }
    }
    std::ostringstream s;
    s.precision(17);
    for (auto& row : a) {
      for (double v : row) s << v << ' ';
      s << '\n';
    }
    return s.str();
  }
  void dump() const { SKYDUMPHB(alow.data(), aupp.data(), rhs.data(), maxa.data(), 7); }
};

}  // namespace

TEST(SkylineDump, ColumnFilesAndHeaderOfASkylineWithGaps) {
  zirf::testing::ScratchDir dir;
  const Skyline7 s;
  s.dump();
  EXPECT_EQ(read("COL.TXT"),
            "    1    1\n    2\n    4\n"       // column 1: upper, then rows 2 and 4 below
            "    1    2\n    2    3\n    6\n"  // column 2
            "    2    6\n    4    8\n    5\n"  // column 4 (column 3 is all dropped)
            "    4    9\n    5   10\n    6\n"  // column 5
            "    3   13\n    5   15\n    6   16\n    7\n"  // column 6: 1e-11 is kept
            "    5   17\n    7   19\n");
  EXPECT_EQ(read("POINT.TXT"), "    1\n    4\n    7\n    7\n   10\n   13\n   17\n   19\n");
  const std::string values = read("VALUES.TXT");
  EXPECT_EQ(values.substr(0, 63),
            "  4.000000000000D+00\n -5.000000000000D-01\n  3.000000000000D+00\n");
  EXPECT_NE(values.find("  3.333333333333D-01\n -1.000000000000D-11\n  8.000000000000D+00\n"),
            std::string::npos);
  EXPECT_EQ(std::count(values.begin(), values.end(), '\n'), 18);
  const std::string hb = read("HB.TXT");
  const std::string header =
      "Jedan primer za HB format                                               SPARSKIT\n"
      "             7             1             1             3             2\n"
      "rua                        7             7            18\n"
      "(16I5)          (20I4)          (6D12.6)            (6D12.6)            \n"
      "F                          1             0\n";
  EXPECT_EQ(hb.substr(0, header.size()), header);
  EXPECT_NE(hb.find("\n    1    4    7    7   10   13   17   19\n"
                    "   1   2   4   1   2   6   2   4   5   4   5   6   3   5   6   7   5   7\n"),
            std::string::npos);
}

TEST(SkylineDump, HarwellBoeingFileReadsBackAsTheMatrix) {
  zirf::testing::ScratchDir dir;
  const Skyline7 s;
  s.dump();
  std::ofstream("dense.txt") << s.dense();
  std::ofstream("rhs.txt") << "1 -2 3.5 0 1e-3 6 -7\n";
  const std::string cmd = std::string("/usr/bin/python3 ") + ZIRF_SOURCE_DIR +
                          "/tests/outside/hb_check.py HB.TXT dense.txt rhs.txt > check.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read("check.out");
  EXPECT_EQ(read("check.out"), "OK\n");
}

TEST(SkylineDump, EmptyAndSixteenEquationSystems) {
  zirf::testing::ScratchDir dir;
  Skyline7 first;
  first.dump();
  // A rerun replaces all four files.
  SKYDUMPHB(nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(read("COL.TXT"), "");
  EXPECT_EQ(read("VALUES.TXT"), "");
  EXPECT_EQ(read("POINT.TXT"), "    1\n");
  EXPECT_EQ(read("HB.TXT").substr(81),
            "             1             1             0             0             0\n"
            "rua                        0             0             0\n"
            "(16I5)          (20I4)          (6D12.6)            (6D12.6)            \n"
            "F                          1             0\n"
            "    1\n");

  // Sixteen diagonal entries: the pointer block takes a second line for its 17th pointer.
  std::vector<int32_t> maxa(16);
  std::vector<double> diag(16, 2.0), rhs(16, 1.0);
  for (int j = 0; j < 16; ++j) maxa[j] = j + 1;
  SKYDUMPHB(diag.data(), diag.data(), rhs.data(), maxa.data(), 16);
  const std::string hb = read("HB.TXT");
  EXPECT_NE(
      hb.find("\n    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16\n"
              "   17\n"),
      std::string::npos);
  EXPECT_EQ(hb.substr(81, 70),
            "             9             2             1             3             3");
}

TEST(SkylineDump, SystemsBeyondTheFieldsAreRefusedOrFlagged) {
  zirf::testing::ScratchDir dir;
  const Skyline7 s;
  s.dump();
  const std::string kept = read("HB.TXT");
  // 10,000 equations: refused before any file changes.
  expect_stop([] { SKYDUMPHB(nullptr, nullptr, nullptr, nullptr, 10000); });
  EXPECT_EQ(read("HB.TXT"), kept);

  // 9999 equations with columns of ten rows above the diagonal.
  const int neq = 9999;
  std::vector<int32_t> maxa(neq);
  for (int j = 1; j <= neq; ++j) maxa[j - 1] = j == 1 ? 1 : maxa[j - 2] + std::min(j - 1, 10) + 1;
  const int nwk = maxa[neq - 1];
  std::vector<double> full(nwk, 1.0), zero(nwk, 0.0), rhs(neq, 1.0);
  // Every entry kept: more than the 99,998 entries the pointers hold.
  expect_stop([&] { SKYDUMPHB(full.data(), full.data(), rhs.data(), maxa.data(), neq); });
  EXPECT_EQ(read("HB.TXT"), kept);

  // Only the diagonal kept: the entries fit, but upper addresses past 99,999
  // do not fit "COL.TXT"'s field and are written as asterisks, with a warning.
  std::vector<double> diag(nwk, 0.0);
  for (int j = 0; j < neq; ++j) diag[maxa[j] - 1] = 3.0;
  std::ostringstream out;
  set_console(&out);
  SKYDUMPHB(zero.data(), diag.data(), rhs.data(), maxa.data(), neq);
  set_console(nullptr);
  EXPECT_NE(out.str().find("SKYDUMPHB"), std::string::npos);
  const std::string col = read("COL.TXT");
  EXPECT_NE(col.find(" 9999*****\n"), std::string::npos);
  EXPECT_NE(col.find("    1    1\n"), std::string::npos);
}
