// Runs under a per-process memory limit (ulimit -v), as a batch queue or a
// container sets one: the work array takes what the limit leaves, the
// listing says what it holds, a model too large for it is told that the limit
// may be the cause, and every run ends, however many BLAS threads the library
// started. Each run has a time limit, so that a run that does not end fails
// its test instead of hanging the suite.
#include <gtest/gtest.h>

#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/memory_limit.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

// Kilobytes of address space, as ulimit -v takes them: about 410 MB.
constexpr int kLimitKb = 400000;

// A Couette box whose sparse factorisation needs about a third of what a limit
// of 350 MB leaves it beside the work array, once the BLAS buffer is mapped.
constexpr int kAllowanceNx = 24, kAllowanceNy = 16, kAllowanceNz = 16;
constexpr long kAllowanceLimitKb = 1150000;

// Plane Couette flow between the plates y = 0 and y = 1 moving at 0 and 1.5:
// u = 1.5 y, exact in the element space.
HexDeck couette(int nx, int ny, int nz) {
  HexDeck d;
  d.heading = "plane Couette flow under a memory limit";
  d.NX = nx, d.NY = ny, d.NZ = nz;
  d.LX = 2.0, d.LY = 1.0, d.LZ = 0.5;
  d.AMI = 1000.0;
  d.codes = [ny](int, int j, int) {
    const int plate = (j == 0 || j == ny) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 0};
  };
  const int one = d.constant_function(1.0);
  for (int i = 0; i <= nx; ++i)
    for (int k = 0; k <= nz; ++k) d.prescribed.push_back({d.node(i, ny, k), 1, one, 1.5});
  return d;
}

void expect_couette_velocities(const ProgramRun& run, const HexDeck& d) {
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  ASSERT_EQ(r.np, d.NP());
  d.for_each_node([&](int, int j, int, int n) {
    EXPECT_NEAR(r.velocity()[3 * (n - 1)], 1.5 * d.y(j), 1.5e-8) << n;
    EXPECT_NEAR(r.velocity()[3 * (n - 1) + 1], 0.0, 1.5e-8) << n;
  });
}

// Under the limit the work array is what the limit leaves, below the 1440 MB
// it holds without one, and the run gives the flow on both solver paths.
TEST(MemoryLimit, WorkArrayTakesWhatTheLimitLeavesAndTheRunEnds) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  for (int ispars : {0, 1}) {
    SCOPED_TRACE(ispars);
    HexDeck d = couette(3, 2, 2);
    d.ISPARS = ispars;
    const ProgramRun run = run_limited("limit_couette", d.text(), kLimitKb);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console();
    const double held = held_megabytes(run.read("zirf.lst"));
    EXPECT_GT(held, 50.0) << run.read("zirf.lst");
    // What the limit leaves beside the array: the BLAS buffer and a quarter.
    EXPECT_LT(held, 0.75 * (kLimitKb * 1.024e-3 - 136 * 1.048576)) << run.read("zirf.lst");
    EXPECT_NE(run.console().find(" THIS VERSION OF THE PROGRAM ZIR-F HAS MAXIMUM"),
              std::string::npos);
    expect_couette_velocities(run, d);
  }
  // Without a limit the work array is whole.
  const HexDeck d = couette(3, 2, 2);
  const ProgramRun run = run_program("unlimited_couette", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_EQ(held_megabytes(run.read("zirf.lst")), 1440.0);
}

// A skyline of about 270 MB fits the whole work array, not the part of it a
// limit of 410 MB leaves: the stop says how much the model needs, what the
// array holds and that the limit cut it.
TEST(MemoryLimit, ModelTooLargeForTheLimitNamesTheLimit) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  const HexDeck d = couette(60, 16, 16);
  const ProgramRun run = run_limited("limit_large", d.text(), kLimitKb);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.console();
  const std::string console = run.console();
  EXPECT_NE(console.find("NO MEMORY FOR SOLVING THE PROBLEM!!!"), std::string::npos) << console;
  EXPECT_NE(console.find("; THIS MODEL NEEDS AT LEAST 2"), std::string::npos) << console;
  EXPECT_NE(console.find(" A PER-PROCESS MEMORY LIMIT (ulimit -v OR -d, A BATCH QUEUE, A "
                         "CONTAINER) LEFT ROOM FOR "),
            std::string::npos)
      << console;
  EXPECT_NE(console.find(" MB OF THE 1440.0 MB WORK ARRAY"), std::string::npos) << console;
  EXPECT_NE(run.read("zirf.lst").find("LEFT ROOM FOR "), std::string::npos);
  EXPECT_EQ(console.find("END OF CALCULATION"), std::string::npos);
}

// OpenBLAS starts a thread per core when it is loaded unless the environment
// names a count; each thread reserves a buffer of 128 MB and a stack. A run
// that does not ask for threads starts none, and runs under a limit that a
// pool of eight would fill.
TEST(MemoryLimit, RunThatAsksForNoThreadsStartsNoPool) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  const HexDeck d = couette(2, 2, 1);
  const ProgramRun run = run_limited("limit_no_pool", d.text(), kLimitKb,
                                     "-u OPENBLAS_NUM_THREADS -u OMP_NUM_THREADS");
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.console();
  expect_couette_velocities(run, d);
}

// With four BLAS threads asked for, under limits their buffers do not fit:
// the threads keep trying to allocate, and the run still ends, with the
// status its last line gives, whether the work array found room (the end of
// the run, or its stop at the memory report) or not.
TEST(MemoryLimit, EveryRunEndsWhateverThreadsTheLibraryStarted) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  const HexDeck d = couette(2, 2, 1);
  for (int limit_kb : {150000, 250000, kLimitKb}) {
    SCOPED_TRACE(limit_kb);
    const ProgramRun run =
        run_limited("limit_threads", d.text(), limit_kb, "OPENBLAS_NUM_THREADS=4");
    ASSERT_TRUE(run.exited);
    ASSERT_NE(run.status, 124) << "the run did not end within a minute\n" << run.console();
    const std::string console = run.console();
    EXPECT_NE(console.find(". EXIT STATUS " + std::to_string(run.status) + "\n"), std::string::npos)
        << console;
    if (run.status != 0) {
      EXPECT_NE(console.find("ulimit -v"), std::string::npos) << console;
    }
  }
}

// The sparse solver under limits that leave the work array room, with 1 to 8
// BLAS threads: a thread whose buffer of 128 MB the limit refused retried it
// for ever, and the factorisation waited for it. Every run ends, with the
// flow or with a memory message; twice each, since the fault came and went
// with the order in which the threads started.
TEST(MemoryLimit, SparseRunsEndWhateverTheLimitAndTheThreads) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(3, 2, 2);
  d.ISPARS = 1;
  for (long limit_kb : {500000L, 800000L, 1200000L})
    for (int threads : {1, 2, 4, 8})
      for (int run_number = 1; run_number <= 2; ++run_number) {
        SCOPED_TRACE(std::to_string(limit_kb) + " kB, " + std::to_string(threads) + " threads");
        const ProgramRun run = run_limited("limit_sparse_threads", d.text(), limit_kb,
                                           "OPENBLAS_NUM_THREADS=" + std::to_string(threads));
        ASSERT_TRUE(run.exited);
        ASSERT_NE(run.status, 124) << "the run did not end within a minute\n" << run.console();
        const std::string console = run.console();
        EXPECT_NE(console.find(". EXIT STATUS " + std::to_string(run.status) + "\n"),
                  std::string::npos)
            << console;
        if (run.status == 0) {
          expect_couette_velocities(run, d);
        } else {
          EXPECT_EQ(run.status, 1) << console;
          EXPECT_NE(console.find("MEMORY LIMIT"), std::string::npos) << console;
        }
      }
}

// A duct of 20 x 20 x 20 cells, a plug flow given at its inlet, outlet open:
// large enough for the ordering library to order it in threads, and two
// analyses. Each of those threads took a heap of its own, 64 MB of address
// space, which a limit that the same deck fits in refused, and the library
// then crashed (status 139 or 134, or an abort that ended with status 0).
// Every run ends with the status and the cause on its last line.
TEST(MemoryLimit, SparseOrderingInThreadsEndsUnderALimit) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  constexpr int n = 20;
  HexDeck d;
  d.heading = "plug flow into a duct under a memory limit";
  d.NX = d.NY = d.NZ = n;
  d.codes = [](int i, int j, int k) {
    const int held = (i == 0 || i == n || j == 0 || j == n || k == 0) ? 1 : 0;
    return std::array<int, 5>{held, held, held, 1, 0};
  };
  const int one = d.constant_function(1.0);
  for (int i = 1; i < n; ++i)
    for (int j = 1; j < n; ++j) d.prescribed.push_back({d.node(i, j, 0), 3, one, 1.0});
  d.ISPARS = 1;
  for (long limit_kb : {1500000L, 2000000L})
    for (int threads : {1, 4}) {
      SCOPED_TRACE(std::to_string(limit_kb) + " kB, " + std::to_string(threads) + " threads");
      const ProgramRun run = run_limited("limit_sparse_ordering", d.text(), limit_kb,
                                         "OPENBLAS_NUM_THREADS=" + std::to_string(threads));
      ASSERT_TRUE(run.exited);
      const std::string console = run.console();
      ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << console;
      EXPECT_NE(console.find(". EXIT STATUS " + std::to_string(run.status) + "\n"),
                std::string::npos)
          << console;
      if (run.status == 0) {
        EXPECT_NE(console.find("END OF CALCULATION"), std::string::npos);
      }
    }
}

// Under a limit that holds the solver's estimate but not the estimate with
// its full allowance of 250 %, asked for in one allocation, the factorisation
// takes the allowance that fits, says so, and gives the flow; without the
// limit the same deck takes the full allowance.
TEST(MemoryLimit, SparseAllowanceShrinksToWhatTheLimitLeaves) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(kAllowanceNx, kAllowanceNy, kAllowanceNz);
  d.ISPARS = 1;
  const std::string cut = " WITH AN ALLOWANCE OF ";
  const ProgramRun limited = run_limited("limit_sparse_allowance", d.text(), kAllowanceLimitKb);
  ASSERT_TRUE(limited.exited);
  ASSERT_EQ(limited.status, 0) << limited.console();
  const std::string console = limited.console();
  // Cut before the factorisation, or after the system refused the allowance.
  const size_t at = console.find(cut);
  ASSERT_NE(at, std::string::npos) << console;
  const int allowance = std::stoi(console.substr(at + cut.size()));
  EXPECT_GE(allowance, 0);
  EXPECT_LT(allowance, 250);
  expect_couette_velocities(limited, d);

  const ProgramRun whole = run_program("unlimited_sparse_allowance", d.text());
  ASSERT_EQ(whole.status, 0) << whole.console();
  EXPECT_EQ(whole.console().find(cut), std::string::npos);
  expect_couette_velocities(whole, d);
}

// Under a limit that does not hold even the solver's estimate beside the
// buffer of its BLAS thread, the run stops before the factorisation, naming
// the limit and what it leaves (not the machine's memory, which is larger),
// on the console and in the listing.
TEST(MemoryLimit, SparseStopNamesTheLimitNotTheMachine) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(kAllowanceNx, kAllowanceNy, kAllowanceNz);
  d.ISPARS = 1;
  const ProgramRun run = run_limited("limit_sparse_stop", d.text(), 350000);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.console();
  for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
    const size_t at = text.find(" EQUATIONS NEEDS ABOUT ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("; THE PROCESS'S MEMORY LIMIT LEAVES IT ", at), std::string::npos) << text;
    EXPECT_NE(text.find(" MB (ulimit -v: 358.4 MB)", at), std::string::npos) << text;
    EXPECT_EQ(text.find("THIS MACHINE HAS"), std::string::npos) << text;
  }
  EXPECT_EQ(run.console().find("Starting factorization"), std::string::npos);
}

}  // namespace
