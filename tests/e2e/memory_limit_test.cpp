// Runs under a per-process memory limit (ulimit -v), as a batch queue or a
// container sets one: the work array takes what the limit leaves, the
// listing says what it holds, a model too large for it is told that the limit
// may be the cause, and every run ends, however many BLAS threads the library
// started. Each run has a time limit, so that a run that does not end fails
// its test instead of hanging the suite.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "common/blas_threads.h"
#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/memory_limit.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using zirf::tettest::TetDeck;
namespace tettest = zirf::tettest;
using namespace zirf::testsupport;

namespace {

// The buffer of a BLAS thread, MB: every factorisation maps one.
constexpr double kThreadMb = zirf::kBlasThreadBytes / 1.0E6;

// Kilobytes of address space, as ulimit -v takes them: about 410 MB.
constexpr int kLimitKb = 400000;

// A Couette box whose sparse factorisation (an estimate of about 77 MB) a
// limit of 410 MB holds with an allowance below its full 250 %, once the
// BLAS buffer is mapped, and a limit of 307 MB not at all.
constexpr int kAllowanceNx = 24, kAllowanceNy = 16, kAllowanceNz = 16;
constexpr long kAllowanceLimitKb = 400000;
constexpr long kNoFactorisationLimitKb = 300000;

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

// Plane Couette flow on the skyline solver between the plates y = 0 and
// y = 1 moving at 0 and 1.5, held at u = 1.5 y on the ends x = 0 and 0.1
// too: a strip of 10,809 nodes numbered across it, whose input phase does
// not fit in the work array a limit just above the program's start leaves,
// and whose skyline of about 16 MB the input phase does not reserve.
zirf::planar_test::PlanarDeck planar_couette() {
  using zirf::planar_test::on_line;
  zirf::planar_test::PlanarDeck d;
  d.heading = "plane Couette flow on the skyline under a memory limit";
  d.N = 9, d.NX = 4, d.NY = 600, d.LX = 0.1, d.LY = 1.0, d.AMI = 1.0;
  d.MBAND = 0;
  d.build();
  const auto edge = [](double x, double y) {
    return on_line(y, 0) || on_line(y, 1) || on_line(x, 0) || on_line(x, 0.1);
  };
  d.fix(1, edge, [](double, double y) { return 1.5 * y; });
  d.fix(2, edge);
  d.fix(4, [](double x, double y) { return on_line(x, 0) && on_line(y, 0); });
  return d;
}

void expect_planar_couette_velocities(const ProgramRun& run,
                                      const zirf::planar_test::PlanarDeck& d) {
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  ASSERT_EQ(r.np, d.NP());
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(r.velocity()[3 * (n - 1)], 1.5 * d.y(n), 1.5e-8) << n;
    EXPECT_NEAR(r.velocity()[3 * (n - 1) + 1], 0.0, 1.5e-8) << n;
  }
}

// The megabytes of the memory report's need, " YOU NEED FOR SOLVING THIS
// PROBLEM"; -1 without a report.
double needed_megabytes(const std::string& listing) {
  const std::string head = " YOU NEED FOR SOLVING THIS PROBLEM";
  const size_t at = listing.find(head);
  return at == std::string::npos ? -1.0 : std::stod(listing.substr(at + head.size(), 13));
}

// Under the limit the work array takes three quarters of what the limit
// leaves for the input phase, below the 1440 MB it holds without one; at the
// first step it keeps what the model needs and a margin of 16 MB (an eighth
// of the need when that is more), the memory report says so, and the run
// gives the flow on both solver paths.
TEST(MemoryLimit, WorkArrayTakesWhatTheLimitLeavesAndKeepsWhatTheModelNeeds) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  for (int ispars : {0, 1}) {
    SCOPED_TRACE(ispars);
    HexDeck d = couette(3, 2, 2);
    d.ISPARS = ispars;
    const ProgramRun run = run_limited("limit_couette", d.text(), kLimitKb);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console();
    const double start = megabytes_held_at_start(run.console());
    EXPECT_GT(start, 0.6 * kLimitKb * 1.024e-3 - 100.0) << run.console();
    EXPECT_LT(start, 0.75 * kLimitKb * 1.024e-3) << run.console();
    const std::string listing = run.read("zirf.lst");
    const double need = needed_megabytes(listing), held = held_megabytes(listing);
    ASSERT_GT(need, 0.0) << listing;
    EXPECT_NEAR(held, need + 16.78, 0.02) << listing;
    EXPECT_NE(listing.find(" UNDER THE MEMORY LIMIT THE WORK ARRAY KEEPS "), std::string::npos);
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
// array holds, that the limit cut it and the limit that would hold it.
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
  EXPECT_NE(console.find(" MB OF THE 1440.0 MB WORK ARRAY (ulimit -v: 409.6 MB); A LIMIT OF AT "
                         "LEAST "),
            std::string::npos)
      << console;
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
    ASSERT_NE(run.status, 124) << "the run did not end within the guard against a hang\n"
                               << run.console();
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
        ASSERT_NE(run.status, 124) << "the run did not end within the guard against a hang\n"
                                   << run.console();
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

// A duct of N x N x N cells on the sparse solver, a plug flow given at its
// inlet, the outlet open; with HEAT the flow carries heat (INDFL 0), its
// temperature held at 1 on the inlet and on the side x = 0.
HexDeck plug_duct(int n, bool heat) {
  HexDeck d;
  d.heading = "plug flow into a duct under a memory limit";
  d.NX = d.NY = d.NZ = n;
  d.codes = [n, heat](int i, int j, int k) {
    const int held = (i == 0 || i == n || j == 0 || j == n || k == 0) ? 1 : 0;
    const int temperature = heat ? (i == 0 || k == 0 ? 1 : 0) : 1;
    return std::array<int, 5>{held, held, held, 1, temperature};
  };
  const int one = d.constant_function(1.0);
  for (int i = 1; i < n; ++i)
    for (int j = 1; j < n; ++j) d.prescribed.push_back({d.node(i, j, 0), 3, one, 1.0});
  if (heat) {
    d.INDFL = 0, d.CONDUC = 0.01, d.SPECH = 1.0;
    for (int j = 0; j <= n; ++j)
      for (int k = 0; k <= n; ++k) d.prescribed.push_back({d.node(0, j, k), 5, one, 1.0});
    for (int i = 1; i <= n; ++i)
      for (int j = 0; j <= n; ++j) d.prescribed.push_back({d.node(i, j, 0), 5, one, 1.0});
  }
  d.ISPARS = 1;
  d.MAXIT = 3;
  return d;
}

// A duct of 20 x 20 x 20 cells, a plug flow given at its inlet, outlet open:
// large enough for the ordering library to order it in threads, and two
// analyses. Each of those threads took a heap of its own, 64 MB of address
// space, which a limit that the same deck fits in refused, and the library
// then crashed (status 139 or 134, or an abort that ended with status 0).
// Every run ends with the status and the cause on its last line.
TEST(MemoryLimit, SparseOrderingInThreadsEndsUnderALimit) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  const HexDeck d = plug_duct(20, false);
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

// The size a stop names as refused ("ASKED FOR 18.0 MB IN ONE ALLOCATION");
// empty without one.
std::string refused_size(const std::string& console) {
  const std::string head = " ASKED FOR ";
  const size_t at = console.find(head);
  const size_t end = console.find(" IN ONE ALLOCATION", at);
  if (at == std::string::npos || end == std::string::npos) return {};
  return console.substr(at + head.size(), end - at - head.size());
}

// The deck of 132,651 nodes checked only (restart card IREST 0): under
// 150,000 KB its input phase is refused an allocation of 18 MB while the
// limit cuts the work array. The array takes three quarters of any raise, so
// a limit raised by what was missing gave the room a quarter of it, and the
// stop at the limit it named was the same stop, seven times over; a limit
// that let that allocation in stopped at the next one, four times over. The
// limit named now holds the whole input phase of the deck's nodes and
// elements: the run under it ends.
TEST(MemoryLimit, InputPhaseStopNamesALimitThatServesTheInput) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  std::string deck = plug_duct(50, false).text();
  const size_t restart = deck.find("\n    1    0\n");
  ASSERT_NE(restart, std::string::npos);
  deck.replace(restart + 1, 10, "    0    0");
  const ProgramRun refused = run_limited("limit_input_phase", deck, 150000);
  ASSERT_EQ(refused.status, 1) << refused.console();
  const long named = named_limit_kb(refused.console());
  ASSERT_FALSE(refused_size(refused.console()).empty()) << refused.console();
  ASSERT_GT(named, 150000) << refused.console();
  EXPECT_NE(refused.console().find("IN THE INPUT PHASE"), std::string::npos);

  const ProgramRun followed = run_limited("limit_input_phase_followed", deck, named);
  ASSERT_TRUE(followed.exited);
  EXPECT_EQ(followed.status, 0) << followed.console();
  EXPECT_NE(followed.console().find("THE INPUT WAS READ AND CHECKED WITHOUT AN ERROR"),
            std::string::npos)
      << followed.console();
}

// The limit the program needs to start, as its stop under a limit too small
// for the libraries and the least work array names it; -1 when the run did
// not stop so.
long start_limit_kb() {
  const ProgramRun run = run_limited("limit_start", couette(2, 2, 2).text(), 65000);
  if (run.status != 1 ||
      run.console().find("NOT ENOUGH MEMORY FOR THE WORK ARRAY") == std::string::npos)
    return -1;
  return named_limit_kb(run.console());
}

// A stop for want of memory names the limit the whole run needs, from the
// first stage on whose size the deck tells: a run of the Couette box under a
// limit that stops it in one stage, followed once to the limit its stop
// names, gives the flow. The limit named was that of the stage that failed,
// and the run under it stopped at the next (a tube took three runs, a duct
// five and still stopped). The limits lie above what the program needs to
// start (the libraries' mappings, which differ from machine to machine) by
// what each stage leaves short. A skyline run stopped in its input phase,
// before its skyline is reserved in the work array, named only the input
// phase's figure and stopped again at its first step.
TEST(MemoryLimit, EveryStopNamesALimitUnderWhichTheRunEnds) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(kAllowanceNx, kAllowanceNy, kAllowanceNz);
  d.ISPARS = 1;
  const auto sparse = [&](const ProgramRun& run) { expect_couette_velocities(run, d); };
  const zirf::planar_test::PlanarDeck p = planar_couette();
  const auto skyline = [&](const ProgramRun& run) { expect_planar_couette_velocities(run, p); };
  const long start_kb = start_limit_kb();
  ASSERT_GT(start_kb, 0);
  struct Case {
    const char* stage;
    std::string deck;
    std::function<void(const ProgramRun&)> expect_flow;
    long above_start_kb;
    const char* stop;  // the words of the stop
  } cases[] = {
      {"the work array of the input phase", d.text(), sparse, 1000,
       "THE WORK ARRAY IS TOO SMALL FOR THE MODEL"},
      {"the sparse assembler", d.text(), sparse, 10000,
       "NOT ENOUGH MEMORY FOR THE SPARSE ASSEMBLER"},
      {"the analysis", d.text(), sparse, 45000, "THE SPARSE ANALYSIS DOES NOT FIT"},
      {"the factorisation", d.text(), sparse, 175000, "THE SPARSE FACTORISATION DOES NOT FIT"},
      // The skyline lies in the work array of the step, beyond the input
      // phase's reach.
      {"the input phase of a skyline run", p.text(), skyline, 300,
       "STOPPED IN THE INPUT PHASE: THE WORK ARRAY IS TOO SMALL FOR THE MODEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const long limit_kb = start_kb + c.above_start_kb;
    const ProgramRun stopped = run_limited("limit_stage_stopped", c.deck, limit_kb);
    ASSERT_TRUE(stopped.exited);
    ASSERT_EQ(stopped.status, 1) << stopped.console();
    EXPECT_NE(stopped.console().find(c.stop), std::string::npos) << stopped.console();
    const long named = named_limit_kb(stopped.console());
    ASSERT_GT(named, limit_kb) << stopped.console();
    const ProgramRun served = run_limited("limit_stage_served", c.deck, named);
    ASSERT_TRUE(served.exited);
    ASSERT_EQ(served.status, 0) << served.console();
    EXPECT_NE(served.console().find("EXIT STATUS 0"), std::string::npos) << served.console();
    c.expect_flow(served);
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
  // A cut before the factorisation gives the figures that make it: the
  // estimate with the allowance, the BLAS buffers and the margin fit in the
  // room, and with one percent more they would not.
  const std::string sized = " THE SPARSE SOLVER'S WORKING SPACE IS ITS ESTIMATE OF ";
  if (const size_t line = console.find(sized); line != std::string::npos) {
    const auto figure = [&](const std::string& before) {
      const size_t f = console.find(before, line);
      if (f == std::string::npos) return -1.0;
      const std::string rest = console.substr(f + before.size());
      return std::isdigit(static_cast<unsigned char>(rest[0])) ? std::stod(rest) : 0.0;
    };
    const double estimate = figure(sized), blas = figure(" THE MOST THAT FITS BESIDE ");
    const double margin = figure(" A MARGIN OF "), room = figure(" LEAVES IT ");
    ASSERT_GT(estimate, 0.0) << console;
    ASSERT_GE(blas, 0.0) << console;
    ASSERT_GT(margin, 0.0) << console;
    ASSERT_GT(room, 0.0) << console;
    const auto space = [&](int percent) { return estimate * (1.0 + percent / 100.0); };
    EXPECT_LE(space(allowance) + blas + margin, room + 0.3) << console;
    EXPECT_GT(space(allowance + 1) + blas + margin, room - 0.3) << console;
  }
  expect_couette_velocities(limited, d);

  const ProgramRun whole = run_program("unlimited_sparse_allowance", d.text());
  ASSERT_EQ(whole.status, 0) << whole.console();
  EXPECT_EQ(whole.console().find(cut), std::string::npos);
  expect_couette_velocities(whole, d);
}

// Under a limit that does not hold even the solver's estimate beside the
// buffer of its BLAS thread, the run stops before the factorisation, naming
// the limit and what it leaves (not the machine's memory, which is larger)
// and the limit that would serve, on the console and in the listing; under
// that limit the same deck gives the flow.
TEST(MemoryLimit, SparseStopNamesTheLimitAndTheLimitThatServes) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(kAllowanceNx, kAllowanceNy, kAllowanceNz);
  d.ISPARS = 1;
  const ProgramRun run = run_limited("limit_sparse_stop", d.text(), kNoFactorisationLimitKb);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.console();
  const std::string serves = " WOULD SERVE\n";
  for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
    const size_t at = text.find(" EQUATIONS NEEDS ABOUT ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("; THE PROCESS'S MEMORY LIMIT LEAVES IT ", at), std::string::npos) << text;
    EXPECT_NE(text.find(" MB (ulimit -v: 307.2 MB); A LIMIT OF AT LEAST ", at), std::string::npos)
        << text;
    EXPECT_NE(text.find(serves, at), std::string::npos) << text;
    EXPECT_EQ(text.find("THIS MACHINE HAS"), std::string::npos) << text;
  }
  EXPECT_EQ(run.console().find("Starting factorization"), std::string::npos);
  const std::string console = run.console();
  const size_t kb_at = console.find("(ulimit -v ", console.find(" A LIMIT OF AT LEAST "));
  ASSERT_NE(kb_at, std::string::npos) << console;
  const long serving_kb = std::stol(console.substr(kb_at + 11));
  EXPECT_GT(serving_kb, kNoFactorisationLimitKb);
  const ProgramRun served = run_limited("limit_sparse_served", d.text(), serving_kb);
  ASSERT_TRUE(served.exited);
  ASSERT_EQ(served.status, 0) << served.console();
  expect_couette_velocities(served, d);
}

// Under a limit that leaves buffers for fewer BLAS threads than asked, the
// line that says so names the count the user asked for, and the CPUs the
// process may run on where they are fewer: eight asked on two CPUs were
// reported as "NOT THE 2 ASKED FOR".
TEST(MemoryLimit, SparseThreadLineNamesTheCountAskedFor) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(kAllowanceNx, kAllowanceNy, kAllowanceNz);
  d.ISPARS = 1;
  const ProgramRun run =
      run_limited("limit_thread_line", d.text(), 500000, "OPENBLAS_NUM_THREADS=8 taskset -c 0,1");
  ASSERT_TRUE(run.exited);
  if (run.console().find("taskset: failed") != std::string::npos)
    GTEST_SKIP() << "the machine has fewer than two CPUs";
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_NE(run.console().find(" THE SPARSE FACTORISATION RUNS ON 1 BLAS THREAD, NOT THE 8 ASKED "
                               "FOR (THE PROCESS MAY RUN ON 2 CPUS): THE BUFFERS OF 136 MB OF THE "
                               "OTHERS DO NOT FIT BESIDE ITS WORKING SPACE; THE PROCESS'S MEMORY "
                               "LIMIT LEAVES IT "),
            std::string::npos)
      << run.console();
  expect_couette_velocities(run, d);
}

// The work array gives the sparse solver what the model does not need: under
// a limit of 1.2 GB the array kept 3/4 of it, and the factorisation of 77 MB
// got its allowance cut to what the rest held; now it keeps the model's 5 MB
// and a margin, and the factorisation has its full allowance.
TEST(MemoryLimit, SparseSolverGetsWhatTheModelDoesNotNeed) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  HexDeck d = couette(kAllowanceNx, kAllowanceNy, kAllowanceNz);
  d.ISPARS = 1;
  const ProgramRun run = run_limited("limit_sparse_room", d.text(), 1150000);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_EQ(run.console().find(" WITH AN ALLOWANCE OF "), std::string::npos) << run.console();
  const std::string listing = run.read("zirf.lst");
  EXPECT_LT(held_megabytes(listing), needed_megabytes(listing) + 17.0) << listing;
  expect_couette_velocities(run, d);
}

// The heat-coupled duct of 24 x 24 x 24 cells (52,488 equations) under a
// limit that holds the entry arrays of its first system (5,156,410 terms,
// the pattern of the element connectivity) but not its ordering: the
// ordering library ran out of memory in its analysis and crashed. Its need
// is checked before it starts: the run stops with what the ordering may
// need, what the limit leaves and the limit that would serve.
TEST(MemoryLimit, SparseOrderingThatCannotFitStopsBeforeItStarts) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  const ProgramRun run = run_limited("limit_ordering", plug_duct(24, true).text(), 330000);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 1) << run.console();
  for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
    const size_t at = text.find(" THE ANALYSIS OF THE SPARSE MATRIX OF 52488 EQUATIONS AND ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string needs = " TERMS NEEDS UP TO ",
                      leaves = "; THE PROCESS'S MEMORY LIMIT LEAVES IT ",
                      serves = " MB (ulimit -v: 337.9 MB); A LIMIT OF AT LEAST ";
    const size_t need_at = text.find(needs, at), room_at = text.find(leaves, at),
                 serve_at = text.find(serves, at);
    ASSERT_TRUE(need_at != std::string::npos && room_at != std::string::npos &&
                serve_at != std::string::npos)
        << text;
    // The figures agree: more is needed than is left, and the limit that
    // serves adds at least what is missing, to the rounding of the three
    // figures to a tenth of a megabyte, and the factorisation after it: the
    // ordering's need alone was all the limit named.
    const double need = std::stod(text.substr(need_at + needs.size()));
    const double room = std::stod(text.substr(room_at + leaves.size()));
    const double serving = std::stod(text.substr(serve_at + serves.size()));
    EXPECT_GT(need, room) << text;
    EXPECT_GE(serving, 337.9 + need - room - 0.15) << text;
    EXPECT_GT(serving, 337.9 + need - room + kThreadMb) << text;
    EXPECT_NE(
        text.find(": THE SPARSE ANALYSIS DOES NOT FIT IN THE AVAILABLE MEMORY. EXIT STATUS 1", at),
        std::string::npos)
        << text;
  }
}

// The lid-driven cube of 12 x 12 x 12 cells of 5-function tetrahedra (37,293
// equations) under 1,800,000 KB with two BLAS threads: the ordering library
// launched a thread of its own in each analysis, the limit refused its stack,
// and the run ended in a crash, a wait without end or an abort of the library
// that exited with status 0. The ordering now runs in the calling thread: the
// run makes its three iterations and ends as it does without a limit.
TEST(MemoryLimit, SparseOrderingRunsInTheCallingThreadUnderALimit) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  TetDeck d = tettest::box_deck(5, 12, 12, 12, 1.0, 1.0, 1.0);
  d.heading = "lid-driven cube under a memory limit";
  d.ISPARS = 1;
  d.MAXIT = 3;
  d.AMI = 0.01;
  d.EPSTR = 1.0e-6;
  tettest::hold_lid_driven_walls(d);
  d.prescribe(1, 4, 0.0);
  const ProgramRun run = run_limited("limit_ordering_threads", d.text(), 1800000,
                                     "OPENBLAS_NUM_THREADS=2 OMP_NUM_THREADS=2");
  ASSERT_TRUE(run.exited);
  const std::string console = run.console();
  ASSERT_EQ(run.status, 1) << console;
  EXPECT_EQ(console.find("ERROR"), std::string::npos) << console;
  EXPECT_NE(console.find("IT IS ACHIEVED MAXIMUM     3 ITERATIONS WITHOUT MAKING CONVERGENCE"),
            std::string::npos)
      << console;
  EXPECT_NE(console.find(": THE ITERATIONS DID NOT CONVERGE WITHIN MAXIT ITERATIONS. EXIT STATUS "
                         "1\n"),
            std::string::npos)
      << console;
}

// Runs zirf-tools nodmerge on the fluid-solid tube's deck (2,457 nodes) in a
// fresh folder, under an address-space limit of LIMIT_KB (0: none).
ProgramRun nodmerge_tube(const std::string& label, long limit_kb) {
  const std::filesystem::path dir = run_folder(label);
  std::filesystem::copy_file(std::string(ZIRF_SOURCE_DIR) + "/examples/fsi_tube/zirf.dat",
                             dir / "tube.dat");
  const std::string limit = limit_kb > 0 ? "ulimit -v " + std::to_string(limit_kb) + " && " : "";
  return run_binary_in_folder(
      dir, "timeout",
      {std::to_string(kHangGuardSeconds), "/bin/sh", "-c",
       limit + "exec " + std::string(ZIRF_TOOLS_BINARY) + " nodmerge tube.dat"},
      "");
}

// The tools held a work array of 1440 MB before they read a mesh: every
// limit below about 1 GB refused the tube, whose merge takes 6 MB, saying the
// machine had too little memory. The array now takes what the limit leaves,
// and what the mesh does not need is given back: under 60,000 KB the merge
// writes what it writes without a limit. Under 20,000 KB it writes nothing
// and names what it needs, what the limit leaves and the limit that serves.
TEST(MemoryLimit, ToolsTakeWhatTheMeshNeeds) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  const ProgramRun whole = nodmerge_tube("tools_unlimited", 0);
  ASSERT_EQ(whole.status, 0) << whole.console();
  const ProgramRun limited = nodmerge_tube("tools_limited", 60000);
  ASSERT_TRUE(limited.exited);
  ASSERT_EQ(limited.status, 0) << limited.console();
  EXPECT_EQ(limited.read("MERGE.DAT"), whole.read("MERGE.DAT"));
  EXPECT_FALSE(whole.read("MERGE.DAT").empty());

  const ProgramRun refused = nodmerge_tube("tools_refused", 20000);
  ASSERT_TRUE(refused.exited);
  EXPECT_EQ(refused.status, 1) << refused.console();
  const std::string console = refused.console();
  EXPECT_NE(console.find("NOT ENOUGH MEMORY"), std::string::npos) << console;
  EXPECT_NE(console.find("; THE PROCESS'S MEMORY LIMIT LEAVES IT "), std::string::npos) << console;
  EXPECT_NE(console.find(" MB (ulimit -v: 20.5 MB); A LIMIT OF AT LEAST "), std::string::npos)
      << console;
  EXPECT_EQ(console.find("ON THIS MACHINE"), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists(refused.dir / "MERGE.DAT"));
}

}  // namespace