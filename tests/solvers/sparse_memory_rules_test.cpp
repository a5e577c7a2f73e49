// The rules by which the sparse solver sizes its memory, each from the
// figures it is given.
#include "solvers/sparse_memory_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/blas_threads.h"

using namespace zirf;

namespace {

constexpr double kThreadMb = kBlasThreadBytes / 1.0E6;  // 142.6 MB

// The largest allowance whose working space fits the room, whole percents
// down; none at all when not even the estimate fits.
TEST(SparseMemoryRules, AllowanceThatFits) {
  struct Case {
    double estimate, room;
    int most, allowance;
  } cases[] = {
      {100.0, 1000.0, 250, 250}, {100.0, 350.0, 250, 250}, {100.0, 349.9, 250, 249},
      {100.0, 100.0, 250, 0},    {100.0, 99.9, 250, -1},   {100.0, 1000.0, 2000, 900},
      {0.0, 0.0, 250, 250},      {-1.0, 10.0, 2000, 2000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(allowance_that_fits(c.estimate, c.room, c.most), c.allowance)
        << c.estimate << " MB in " << c.room << " MB";
}

// A refused working space is asked for again with half the allowance down to
// none; delayed pivots double it, 50 % more at least, up to the most.
TEST(SparseMemoryRules, AllowanceStepsOfTheRetries) {
  struct Step {
    int allowance, after_refusal, after_delayed_pivots;
  } steps[] = {
      {250, 125, 500}, {125, 62, 250}, {7, 3, 57},        {4, 2, 54},         {3, 0, 53},
      {1, 0, 51},      {0, 0, 50},     {1200, 600, 2000}, {2000, 1000, 2000},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(allowance_after_refusal(s.allowance), s.after_refusal) << s.allowance;
    EXPECT_EQ(allowance_after_delayed_pivots(s.allowance, kMostAllowance), s.after_delayed_pivots)
        << s.allowance;
  }
  // From the full allowance, refusals reach none in a few tries.
  int allowance = kWorkspaceAllowance, tries = 0;
  while (allowance > 0) allowance = allowance_after_refusal(allowance), ++tries;
  EXPECT_EQ(tries, 7);
}

TEST(SparseMemoryRules, BlasBytesStillToMap) {
  struct Case {
    int threads, workers;
    bool caller_mapped;
    double buffers;  // of 136 MiB
  } cases[] = {
      {1, 0, false, 1}, {1, 0, true, 0}, {4, 0, false, 4}, {4, 1, false, 3},
      {4, 3, true, 0},  {2, 7, true, 0}, {8, 3, true, 4},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(blas_bytes_to_map(c.threads, c.workers, c.caller_mapped),
                     c.buffers * kBlasThreadBytes)
        << c.threads << " threads, " << c.workers << " workers";
}

// Under a limit the factorisation runs on the threads whose buffers leave
// its estimate, the full allowance and the margin room; one at least, however
// little room there is. Threads started by an earlier factorisation keep
// their buffers mapped, so they cost nothing and stay in use even where the
// full allowance does not fit.
TEST(SparseMemoryRules, BlasThreadsThatFitBesideTheWorkingSpace) {
  // 100 MB of estimate: 350 MB with the allowance, 28.5 MB of margin.
  const double wanted = 350.0 + solver_margin_mb(100.0);
  struct Case {
    int usable;
    double room;
    int workers;
    bool caller_mapped;
    int threads;
  } cases[] = {
      {8, wanted + 8 * kThreadMb + 1.0, 0, false, 8},
      {8, wanted + 8 * kThreadMb - 1.0, 0, false, 7},
      {8, wanted + 3 * kThreadMb + 1.0, 0, false, 3},
      {8, wanted + 3 * kThreadMb + 1.0, 2, true, 6},
      {8, wanted - 1.0, 3, true, 4},
      {8, 10.0, 3, true, 4},
      {2, wanted - 1.0, 3, true, 2},
      {4, wanted + 100 * kThreadMb, 0, false, 4},
      {8, 10.0, 0, false, 1},
      {1, 10.0, 0, false, 1},
      {0, 10.0, 0, false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(blas_threads_that_fit(c.usable, 100.0, c.room, c.workers, c.caller_mapped), c.threads)
        << c.usable << " usable in " << c.room << " MB";
}

// The margin beside the estimate holds what the factorisation took beyond it
// on the measured systems (the least limit under which each ran, less what
// the run held before it): the ducts of 20^3 and 28^3 8-node hexahedra.
TEST(SparseMemoryRules, SolverMarginHoldsWhatTheFactorisationTookBeyondItsEstimate) {
  struct Measured {
    double estimate, beyond;
  } measured[] = {{211.7, 24.5}, {893.7, 64.9}};
  for (const Measured& m : measured) EXPECT_GE(solver_margin_mb(m.estimate), m.beyond);
  EXPECT_DOUBLE_EQ(solver_margin_mb(0.0), 16.0);
  EXPECT_DOUBLE_EQ(solver_margin_mb(800.0), 116.0);
}

// The ordering's bound holds the peaks measured on the ducts and the cube,
// with room to spare, and stays small beside their factorisations.
TEST(SparseMemoryRules, OrderingBoundHoldsTheMeasuredPeaks) {
  struct Measured {
    int n;
    int64_t nz;
    double peak_mb, factorisation_mb;
  } measured[] = {
      {37293, 647831, 18.9, 70.6},    // lid-driven cube 12^3, 5-function tetrahedra
      {21660, 1295017, 29.4, 211.7},  // duct 20^3, 8-node hexahedra
      {38088, 2339437, 52.4, 468.0},  // heat-coupled duct 24^3
      {61236, 3618501, 84.0, 893.7},  // duct 28^3
  };
  for (const Measured& m : measured) {
    const double bound = ordering_megabytes(m.n, m.nz);
    EXPECT_GE(bound, 1.4 * m.peak_mb) << m.n;
    EXPECT_LT(bound, 0.7 * m.factorisation_mb) << m.n;
  }
  EXPECT_DOUBLE_EQ(ordering_megabytes(0, 0), 16.0);
}

}  // namespace
