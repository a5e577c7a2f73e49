#include "solvers/element_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "support/skyline_system.h"

using namespace zirf;

namespace {

// Rows of one, none or several pieces; every piece is a 2 x 2 system on the
// equations (e, e + 1) whose terms name its row and piece, and the kernel
// writes down each call it receives.
struct RecordingKernel {
  std::vector<int> counts;  // pieces of row e at counts[e - 1]
  std::vector<std::string> log;
  double K[4] = {};
  double F[2] = {};
  int32_t LM[2] = {};
  double packed[assembly_work_size(2)] = {};

  int pieces(int e) {
    log.push_back("pieces " + std::to_string(e));
    return counts[e - 1];
  }
  ElementSystem form(int e, int p) {
    log.push_back("form " + std::to_string(e) + "." + std::to_string(p));
    const double v = 10.0 * e + p;
    K[0] = v;
    K[1] = 1.0;  // below the diagonal
    K[2] = 3.0;  // above it
    K[3] = v + 0.5;
    F[0] = v;
    F[1] = 100.0 * e + p;
    LM[0] = e;
    LM[1] = e + 1;
    return {K, F, LM, 2};
  }
  void after(int e, const ElementSystem& s, const AssemblyTarget&) {
    log.push_back("after " + std::to_string(e) + " " + std::to_string(s.K[1]) + " " +
                  std::to_string(s.K[2]));
  }
  void end_row(int e) { log.push_back("end " + std::to_string(e)); }
};

// A kernel with neither of the optional calls: one piece per row.
struct PlainKernel {
  double K[4] = {2.0, -1.0, -1.0, 2.0};
  double F[2] = {1.0, 1.0};
  int32_t LM[2] = {};
  double packed[assembly_work_size(2)] = {};
  int pieces(int) { return 1; }
  ElementSystem form(int e, int) {
    LM[0] = e;
    LM[1] = e + 1;
    return {K, F, LM, 2};
  }
};

TEST(ElementLoop, RowsPiecesAndRowEndsInOrderAndEachPieceAssembledOnce) {
  RecordingKernel k;
  k.counts = {1, 0, 3, 1};
  std::vector<double> RHS(6, 0.0);
  // Vector only: the right-hand side shows which pieces were assembled.
  const AssemblyTarget T{AssemblyPath::KEPT_MATRIX, false, nullptr, nullptr, RHS.data(), nullptr};
  element_loop(T, 4, k);

  const std::vector<std::string> want = {"pieces 1",
                                         "form 1.0",
                                         "after 1 1.000000 3.000000",
                                         "end 1",
                                         "pieces 2",
                                         "end 2",
                                         "pieces 3",
                                         "form 3.0",
                                         "after 3 1.000000 3.000000",
                                         "form 3.1",
                                         "after 3 1.000000 3.000000",
                                         "form 3.2",
                                         "after 3 1.000000 3.000000",
                                         "end 3",
                                         "pieces 4",
                                         "form 4.0",
                                         "after 4 1.000000 3.000000",
                                         "end 4"};
  EXPECT_EQ(k.log, want);
  // Row 2 forms nothing; row 3's three pieces add up at equations 3 and 4.
  const std::vector<double> sums = {10.0,  100.0, 30.0 + 31.0 + 32.0, 300.0 + 301.0 + 302.0 + 40.0,
                                    400.0, 0.0};
  EXPECT_EQ(RHS, sums);
}

TEST(ElementLoop, AfterSeesTheMatrixAsAssembledOnTheSymmetricPath) {
  RecordingKernel k;
  k.counts = {1};
  // Equations 1 and 2, one full column each: diagonals at 1 and 2, term (1,2) at 3.
  std::vector<int32_t> MAXA = {1, 2, 4};
  std::vector<double> SKYA(3, 0.0), RHS(2, 0.0);
  const AssemblyTarget T{
      AssemblyPath::SYMMETRIC_SKYLINE, true, SKYA.data(), nullptr, RHS.data(), MAXA.data()};
  element_loop(T, 1, k);

  // The off-diagonal terms 1 and 3 meet at their mean, in the skyline and in
  // what `after` reads.
  EXPECT_EQ(k.log[2], "after 1 2.000000 2.000000");
  EXPECT_EQ(testsupport::skyline_term(SKYA.data(), nullptr, MAXA.data(), 1, 2, true), 2.0);
  EXPECT_EQ(testsupport::skyline_term(SKYA.data(), nullptr, MAXA.data(), 1, 1, true), 10.0);
  EXPECT_EQ(testsupport::skyline_term(SKYA.data(), nullptr, MAXA.data(), 2, 2, true), 10.5);
}

// The sparse assembler is started once per loop call, whatever the number of
// rows, and the call's system is only its own rows' terms.
TEST(ElementLoop, SparseTargetBegunOncePerCall) {
  std::ostringstream out;
  set_console(&out);
  std::vector<double> RHS(4, 0.0);
  LoopArrays A{};
  A.RHSX = RHS.data();
  struct Case {
    int NET;
    int terms;      // of the assembled matrix
    double middle;  // term (2, 2)
  };
  for (const Case c : {Case{3, 10, 4.0}, Case{0, 0, 0.0}, Case{3, 10, 4.0}}) {
    SCOPED_TRACE(c.NET);
    out.str("");
    PlainKernel k;
    element_loop(AssemblySwitches{.ISPARS = 1, .IKEEPK = 0, .ISYMSK = 0, .ITER = 0}, A, c.NET, k);
    const std::string text = out.str();
    const std::string start = "Initializing Sparse Assembler";
    const size_t at = text.find(start);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(start, at + 1), std::string::npos);

    int NZ = -1;
    sparse_count(NZ);
    EXPECT_EQ(NZ, c.terms);
    std::vector<int32_t> rows(NZ), cols(NZ);
    std::vector<double> values(NZ);
    sparse_export(NZ, rows.data(), cols.data(), values.data());
    double middle = 0.0;
    for (int i = 0; i < NZ; ++i)
      if (rows[i] == 2 && cols[i] == 2) middle = values[i];
    EXPECT_EQ(middle, c.middle);
  }
  sparse_kill();
  set_console(nullptr);
}

}  // namespace
