#include "solvers/sparse_solver.h"

#include <cblas.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // setenv, unsetenv
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "common/blas_threads.h"
#include "common/channels.h"
#include "common/library_exit.h"
#include "common/memory_room.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "solvers/scratch_dir.h"
#include "solvers/skyline_heights.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_blas_threads.h"
#include "solvers/sparse_failure.h"
#include "solvers/test_systems.h"
#include "support/address_space.h"

namespace zirf {
namespace {

// The BLAS library starts on one CPU, as in the program, and the CPUs come
// back once it has: started on all of them, it keeps a worker for each, and a
// worker takes its buffer of 136 MB at its first job, which the memory limit
// of a test's child process meets beside the solver's (the children then
// hung in the allocator).
const bool kCpusRestored = (restore_cpus_after_library_start(), true);

using Ints = std::vector<int32_t>;
using Reals = std::vector<double>;

struct Triplet {
  int32_t row, col;
  double value;
};

void write_triplets(const std::vector<Triplet>& t, const std::string& extra = "") {
  std::ofstream f("sparse.bin", std::ios::binary | std::ios::trunc);
  for (const Triplet& x : t) {
    char rec[16];
    std::memcpy(rec, &x.row, 4);
    std::memcpy(rec + 4, &x.col, 4);
    std::memcpy(rec + 8, &x.value, 8);
    f.write(rec, 16);
  }
  f << extra;
}

// The 7-point Laplacian of a G x G x G grid, diagonal 6: G^3 equations.
std::vector<Triplet> grid_laplacian(int g) {
  std::vector<Triplet> t;
  const auto eq = [g](int i, int j, int k) { return 1 + i + g * (j + g * k); };
  for (int k = 0; k < g; ++k)
    for (int j = 0; j < g; ++j)
      for (int i = 0; i < g; ++i) {
        t.push_back({eq(i, j, k), eq(i, j, k), 6.0});
        const int at[3] = {i, j, k};
        for (int axis = 0; axis < 3; ++axis)
          for (int step : {-1, 1}) {
            int c[3] = {at[0], at[1], at[2]};
            c[axis] += step;
            if (c[axis] >= 0 && c[axis] < g) t.push_back({eq(i, j, k), eq(c[0], c[1], c[2]), -1.0});
          }
      }
  return t;
}

// Each test runs in a fresh folder with the console captured, and without an
// analysis kept from an earlier test.
class SparseSolver : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    set_console(&out_);
  }
  void TearDown() override { set_console(nullptr); }
  // The file route of the step driver for a system of n equations.
  Reals solve_file(int n, int nz, Reals rhs) {
    SPSINIT(n, nz);
    SPSREAD(nz);
    SPSFACT(MUMPSID);
    SPSSOLVE(rhs.data());
    SPSKILL();
    return rhs;
  }
  testing::ScratchDir scratch_;
  std::ostringstream out_;
};

TEST_F(SparseSolver, OneByOneSystemWithItsConsoleLines) {
  write_triplets({{1, 1, 4.0}});
  EXPECT_EQ(solve_file(1, 1, {2.0}), (Reals{0.5}));
  EXPECT_EQ(out_.str(),
            " Initializing solver...\n Starting analysis...\n Starting factorization...\n"
            " Killing solver...\n");
  EXPECT_EQ(MUMPSID.irn, nullptr);  // the arrays are freed at the end of the cycle
}

TEST_F(SparseSolver, RandomSystemEqualsTheSkylineSolutionOnBothRoutes) {
  std::mt19937 rng(41);
  const auto m = testing::random_mesh(rng, 300, 200, 6, 25);
  const Ints id = m.id_rows(kIdRowWords);
  Ints maxa(m.neq + 1), mht(m.neq + 1);
  int nwk = 0;
  MAXATE(maxa.data(), mht.data(), id.data(), m.nel.data(), m.ne(), m.nn, m.neq, nwk, 6, m.nn + 1);
  Reals aupp(nwk, 0.0), alow(nwk, 0.0), rhs(m.neq, 0.0);
  sparse_init(0);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int e = 0; e < m.ne(); ++e) {
    const Reals ske = testing::random_element(rng, m.nn, false, 4.0 * m.nn);
    Reals fe(m.nn);
    for (auto& x : fe) x = u(rng);
    const Ints lm = m.lm(e);
    ADDSTF(aupp.data(), rhs.data(), alow.data(), ske.data(), fe.data(), maxa.data(), lm.data(),
           m.nn, 1);
    sparse_add(m.nn, lm.data(), ske.data());
  }
  for (int i = 1; i <= m.neq; ++i)
    if (aupp[maxa[i - 1] - 1] == 0.0) {
      aupp[maxa[i - 1] - 1] = 1.0;
      sparse_set(i, i, 1.0);
    }
  const Reals b = rhs;
  UACTCL(aupp.data(), alow.data(), rhs.data(), maxa.data(), m.neq, 1);
  UACTCL(aupp.data(), alow.data(), rhs.data(), maxa.data(), m.neq, 2);

  int nz = 0;
  sparse_count(nz);
  ASSERT_GT(nz, m.neq);

  // Memory route: the assembler fills the instance's arrays.
  SPSINIT(m.neq, nz);
  int exported = 0;
  sparse_export(exported, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
  EXPECT_EQ(exported, nz);
  SPSFACT(MUMPSID);
  Reals x = b;
  SPSSOLVE(x.data());
  // A second right-hand side reuses the factors of the same cycle.
  Reals twice = b;
  for (auto& v : twice) v *= 2.0;
  SPSSOLVE(twice.data());
  SPSKILL();
  EXPECT_LT(testing::relative_error(x, rhs), 1e-12);
  for (auto& v : twice) v *= 0.5;
  EXPECT_LT(testing::relative_error(twice, rhs), 1e-12);

  // File route, as the step driver runs it.
  sparse_write();
  sparse_kill();
  EXPECT_LT(testing::relative_error(solve_file(m.neq, nz, b), rhs), 1e-12);
}

TEST_F(SparseSolver, SingularMatrixEndsTheInstanceAndStops) {
  // Row and column 2 hold nothing.
  write_triplets({{1, 1, 1.0}, {3, 3, 2.0}, {1, 3, 1.0}});
  Reals rhs = {1.0, 1.0, 1.0};
  try {
    solve_file(3, 3, rhs);
    FAIL() << "a singular system was solved";
  } catch (const RunStop& stop) {
    EXPECT_NE(stop.status, kStopNormal);
  }
  const std::string text = out_.str();
  EXPECT_NE(text.find(" Starting factorization...\n Killing solver...\n"
                      " ERROR IN SOLVER EXECUTION - STOPPING CALCULATION\n"
                      " THE MATRIX IS SINGULAR: A COMBINATION OF UNKNOWNS THAT NO EQUATION FIXES\n"
                      " THE SPARSE SOLVER MET A ZERO PIVOT IN EQUATION         2\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(MUMPSID.a, nullptr);
}

// The tridiagonal system of N equations with DIAG on the diagonal and -1
// beside it, every term given (zeros too: the file may hold them).
std::vector<Triplet> tridiagonal(int n, double diag) {
  std::vector<Triplet> t;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) t.push_back({i, i - 1, -1.0});
    t.push_back({i, i, diag});
    if (i < n) t.push_back({i, i + 1, -1.0});
  }
  return t;
}

// The largest |A x - b| of the system T.
double residual(const std::vector<Triplet>& t, const Reals& x, const Reals& b) {
  Reals r = b;
  for (const Triplet& e : t) r[e.row - 1] -= e.value * x[e.col - 1];
  double most = 0.0;
  for (double v : r) most = std::max(most, std::abs(v));
  return most;
}

// The analysis of a system is kept for the next system of exactly its
// pattern, which is factorised on it as a fresh analysis would have it, bit
// for bit; a system that differs in any term, or in size, is analysed anew.
TEST_F(SparseSolver, KeptAnalysisServesTheSamePatternOnly) {
  const int n = 60;
  struct Case {
    const char* what;
    std::vector<Triplet> next;
    bool analysed;
  };
  std::vector<Triplet> moved = tridiagonal(n, 5.0);
  moved[1].col = 3;  // (1, 2) becomes (1, 3): same size and count
  // (1, 2) becomes (2, 4): every row's terms consecutive columns still.
  std::vector<Triplet> next_row = tridiagonal(n, 5.0);
  next_row.erase(next_row.begin() + 1);
  next_row.insert(next_row.begin() + 4, Triplet{2, 4, 0.5});
  std::vector<Triplet> more = tridiagonal(n, 5.0);
  more.insert(more.begin() + 2, Triplet{1, n, 0.5});
  std::vector<Triplet> fewer = tridiagonal(n, 5.0);
  fewer.erase(fewer.begin() + 1);  // (1, 2) gone
  const Case cases[] = {
      {"same pattern, other values", tridiagonal(n, 5.0), false},
      {"one term moved", moved, true},
      {"one term moved to the next row", next_row, true},
      {"one term more", more, true},
      {"one term fewer", fewer, true},
      {"one equation fewer", tridiagonal(n - 1, 5.0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_records();
    const std::vector<Triplet> first = tridiagonal(n, 4.0);
    write_triplets(first);
    solve_file(n, static_cast<int>(first.size()), Reals(n, 1.0));
    const int m = c.next.back().row;
    const int nz = static_cast<int>(c.next.size());
    Reals b(m);
    for (int i = 0; i < m; ++i) b[i] = 1.0 + 0.01 * i;
    out_.str("");
    write_triplets(c.next);
    const Reals x = solve_file(m, nz, b);
    EXPECT_EQ(out_.str().find("Starting analysis") != std::string::npos, c.analysed) << out_.str();
    EXPECT_NE(out_.str().find(" Starting factorization...\n Killing solver...\n"),
              std::string::npos)
        << out_.str();
    EXPECT_LT(residual(c.next, x, b), 1e-12);
    // The same system in a run of its own.
    reset_records();
    const Reals fresh = solve_file(m, nz, b);
    EXPECT_EQ(std::memcmp(x.data(), fresh.data(), sizeof(double) * m), 0);
  }
}

// Systems of several patterns in turn (the fluid, solid and mesh systems of
// a fluid-solid step) each come back to their own analysis, up to three
// patterns; a fourth sets the one solved longest ago aside for good. Every
// solution is that of a fresh analysis bit for bit, and the tally counts
// what was done.
TEST_F(SparseSolver, PatternsInTurnComeBackToTheirOwnAnalyses) {
  const std::vector<std::vector<Triplet>> pattern = {tridiagonal(60, 4.0), grid_laplacian(3),
                                                     tridiagonal(40, 3.0), grid_laplacian(4)};
  struct Case {
    const char* what;
    std::vector<int> order;  // patterns in turn
    int analyses;
  };
  // The k-th system of a run, of pattern p: other values every time.
  const auto system = [&](int p, size_t k) {
    std::vector<Triplet> t = pattern[p];
    for (Triplet& e : t) e.value *= 1.0 + 0.1 * static_cast<double>(k);
    Reals b(t.back().row);
    for (size_t i = 0; i < b.size(); ++i) b[i] = 1.0 + 0.01 * i + static_cast<double>(k);
    return std::make_pair(t, b);
  };
  const Case cases[] = {
      {"three patterns, three times", {0, 1, 2, 0, 1, 2, 0, 1, 2}, 3},
      {"a fourth drops the oldest", {0, 1, 2, 3, 0, 1}, 6},
      {"the same pattern over and over", {1, 1, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_records();
    std::vector<Reals> solutions;
    for (size_t k = 0; k < c.order.size(); ++k) {
      const auto [t, b] = system(c.order[k], k);
      const int n = t.back().row;
      write_triplets(t);
      solutions.push_back(solve_file(n, static_cast<int>(t.size()), b));
      EXPECT_LT(residual(t, solutions.back(), b), 1e-12) << k;
    }
    const SparseTally tally = sparse_tally();
    EXPECT_EQ(tally.analyses, c.analyses);
    EXPECT_EQ(tally.factorisations, static_cast<int>(c.order.size()));
    EXPECT_EQ(sparse_tally_line(), " THE SPARSE SOLVER MADE " + std::to_string(c.analyses) +
                                       (c.analyses == 1 ? " ANALYSIS" : " ANALYSES") + " AND " +
                                       std::to_string(c.order.size()) + " FACTORISATIONS");
    // Each solution is that of a fresh analysis of its system, bit for bit.
    for (size_t k = 0; k < c.order.size(); ++k) {
      const auto [t, b] = system(c.order[k], k);
      const int n = t.back().row;
      reset_records();
      write_triplets(t);
      const Reals fresh = solve_file(n, static_cast<int>(t.size()), b);
      EXPECT_EQ(std::memcmp(solutions[k].data(), fresh.data(), sizeof(double) * n), 0) << k;
    }
  }
  reset_records();
  EXPECT_EQ(sparse_tally_line(), "");
}

// A matrix with zeros on its diagonal has its columns permuted by their
// values in the analysis: that analysis is not kept for the next values.
TEST_F(SparseSolver, AnalysisThatReadTheValuesIsNotKept) {
  const int n = 30;
  // Equation i holds unknown i + 1 only (the last one unknown 1).
  std::vector<Triplet> t;
  for (int i = 1; i <= n; ++i) t.push_back({i, i % n + 1, 1.0 + i});
  write_triplets(t);
  solve_file(n, n, Reals(n, 1.0));
  for (Triplet& e : t) e.value = -0.5 - e.row;
  write_triplets(t);
  out_.str("");
  const Reals x = solve_file(n, n, Reals(n, 1.0));
  EXPECT_NE(out_.str().find("Starting analysis"), std::string::npos) << out_.str();
  EXPECT_LT(residual(t, x, Reals(n, 1.0)), 1e-12);
}

// A system that fails on a kept analysis stops the run and ends the
// instance as a failure on a fresh one does; the next run analyses anew.
TEST_F(SparseSolver, FailureOnAKeptAnalysisEndsTheInstance) {
  const int n = 20;
  const std::vector<Triplet> good = tridiagonal(n, 4.0);
  const int nz = static_cast<int>(good.size());
  write_triplets(good);
  solve_file(n, nz, Reals(n, 1.0));
  // Row 2 all zeros, in the same pattern.
  std::vector<Triplet> singular = good;
  for (Triplet& t : singular)
    if (t.row == 2) t.value = 0.0;
  write_triplets(singular);
  out_.str("");
  try {
    solve_file(n, nz, Reals(n, 1.0));
    FAIL() << "a singular system was solved";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopFailure);
  }
  EXPECT_EQ(out_.str().find("Starting analysis"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find(" THE SPARSE SOLVER MET A ZERO PIVOT IN EQUATION         2\n"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(MUMPSID.a, nullptr);
  out_.str("");
  write_triplets(good);
  const Reals x = solve_file(n, nz, Reals(n, 1.0));
  EXPECT_NE(out_.str().find("Starting analysis"), std::string::npos) << out_.str();
  EXPECT_LT(residual(good, x, Reals(n, 1.0)), 1e-12);
}

// A stop for lack of memory says so after the error line, with the size the
// solver asked for (a negative size counts millions of entries); a singular
// matrix (above) adds no such line.
// Pages the process has taken from the system so far.
long minor_faults() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_minflt;
}

// Every cycle takes the solver's work arrays anew and frees them. The memory
// of one cycle must serve the next ones as it is: fresh pages from the system
// would each be cleared by the kernel at their first touch (for this system
// of 8,000 equations, about 6,000 of them a cycle). The later cycles together
// take fewer than the first alone.
TEST_F(SparseSolver, LaterCyclesOfOneSystemTakeNoFreshPages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps memory its own way";
#endif
  const int n = 20 * 20 * 20;
  const std::vector<Triplet> t = grid_laplacian(20);
  const int nz = static_cast<int>(t.size());
  long faults[4];
  for (long& f : faults) {
    const long before = minor_faults();
    SPSINIT(n, nz);
    for (int k = 0; k < nz; ++k) {
      MUMPSID.irn[k] = t[k].row;
      MUMPSID.jcn[k] = t[k].col;
      MUMPSID.a[k] = t[k].value;
    }
    SPSFACT(MUMPSID);
    Reals x(n, 1.0);
    SPSSOLVE(x.data());
    SPSKILL();
    f = minor_faults() - before;
  }
  EXPECT_GT(faults[0], 4000);
  EXPECT_LT(faults[1] + faults[2] + faults[3], faults[0])
      << faults[0] << " " << faults[1] << " " << faults[2] << " " << faults[3];
}

// Every failure of the solver is told by its cause: memory (what was asked,
// what the run may have and which bound it is), a working space its allowance
// left too small, a singular matrix with its equation and node, and the rest
// with the solver's own status.
TEST(SparseFailureLines, TellTheCauseOfEveryStatus) {
  const MemoryRoom machine{812.5, false};
  const MemoryRoom limited{120.0, true};
  struct Case {
    SparseFailure failure;
    std::vector<std::string> has;
  } cases[] = {
      {{-13, -2048, 250, machine},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 16384.0 MB IN ONE ALLOCATION; THIS MACHINE HAS "
        "812.5 MB AVAILABLE",
        " RUN WHERE MORE MEMORY IS FREE, OR ON A SMALLER MODEL"}},
      {{-13, 1250000, 0, limited},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 10.0 MB IN ONE ALLOCATION; THE PROCESS'S MEMORY "
        "LIMIT LEAVES IT 120.0 MB",
        " RAISE THE PROCESS'S MEMORY LIMIT, OR RUN WHERE MORE MEMORY IS FREE"}},
      // The need named: a refusal beside the working space, or of it, after the
      // allowance stepped down to none; the analysis's bound.
      {{-13, 1200000, 0, {242.3, true}, 0, 0, 0, 250.0},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 9.6 MB IN ONE ALLOCATION BESIDE ITS WORKING SPACE "
        "OF 250.0 MB (AN ALLOWANCE OF 0 % ON ITS ESTIMATE): THE FACTORISATION NEEDS MORE THAN "
        "259.6 MB; THE PROCESS'S MEMORY LIMIT LEAVES IT 242.3 MB"}},
      // A working space and a refusal beside it that the room held on paper:
      // the refusal shows that the factorisation needs more than the room.
      {{-13, 1250000, 0, {1063.1, true}, 0, 0, 0, 958.3},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 10.0 MB IN ONE ALLOCATION BESIDE ITS WORKING SPACE "
        "OF 958.3 MB (AN ALLOWANCE OF 0 % ON ITS ESTIMATE): THE FACTORISATION NEEDS MORE THAN "
        "1063.1 MB; THE PROCESS'S MEMORY LIMIT LEAVES IT 1063.1 MB"}},
      {{-7, 125000, 250, {200.0, true}, 0, 0, 0, 62.3},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 1.0 MB IN ONE ALLOCATION (IN THE ANALYSIS OF THE "
        "MATRIX): THE ANALYSIS NEEDS MORE THAN 200.0 MB; THE PROCESS'S MEMORY LIMIT LEAVES IT "
        "200.0 MB"}},
      {{-13, 37500000, 20, machine, 0, 0, 0, 250.0},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 300.0 MB IN ONE ALLOCATION FOR ITS WORKING SPACE OF "
        "250.0 MB (AN ALLOWANCE OF 20 % ON ITS ESTIMATE); THIS MACHINE HAS 812.5 MB AVAILABLE"}},
      {{-5, 125000, 250, machine},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 1.0 MB IN ONE ALLOCATION (IN THE ANALYSIS OF THE "
        "MATRIX); THIS MACHINE HAS 812.5 MB AVAILABLE"}},
      {{-7, 125000, 250, machine, 0, 0, 0, 62.3},
       {" THE SYSTEM REFUSED THE SPARSE SOLVER 1.0 MB IN ONE ALLOCATION (IN THE ANALYSIS OF THE "
        "MATRIX): THE ANALYSIS NEEDS MORE THAN 62.3 MB; THIS MACHINE HAS 812.5 MB AVAILABLE"}},
      {{-9, 25000, 2000, machine},
       {" THE SPARSE FACTORISATION NEEDED MORE WORKING SPACE THAN ITS ESTIMATE AND AN ALLOWANCE OF "
        "2000 % (PIVOTS DELAYED BY A BADLY CONDITIONED MATRIX)",
        " NO LARGER ALLOWANCE IS TRIED: THIS MACHINE HAS 812.5 MB AVAILABLE"}},
      // An allowance the room stopped: the next one's working space, the
      // factorisation's need with it and the room it passes.
      {{-9, 25000, 0, {266.7, true}, 0, 0, 0, 222.0},
       {" NO LARGER ALLOWANCE FITS: AN ALLOWANCE OF 50 % MAKES A WORKING SPACE OF 333.0 MB AND "
        "THE FACTORISATION NEEDS ABOUT 376.8 MB; THE PROCESS'S MEMORY LIMIT LEAVES IT 266.7 MB"}},
      // Tries that end with room to spare do not blame the room.
      {{-8, 25000, 100, machine, 0, 0, 0, 300.0},
       {" NO LARGER ALLOWANCE IS TRIED: AN ALLOWANCE OF 200 % MAKES A WORKING SPACE OF 450.0 MB "
        "AND "
        "THE FACTORISATION NEEDS ABOUT 484.8 MB; THIS MACHINE HAS 812.5 MB AVAILABLE"}},
      {{-10, 3, 250, machine, 17, 6, 4},
       {" THE MATRIX IS SINGULAR: A COMBINATION OF UNKNOWNS THAT NO EQUATION FIXES",
        " THE SPARSE SOLVER MET A ZERO PIVOT IN EQUATION        17, DOF KIND  4 OF NODE         "
        "6"}},
      {{-10, 3, 250, machine, 17}, {" THE SPARSE SOLVER MET A ZERO PIVOT IN EQUATION        17"}},
      {{-16, 0, 250, machine},
       {" THE SPARSE SOLVER STOPPED WITH ITS ERROR INFO(1) =  -16, INFO(2) =         0"}},
      {{-90, 0, 250, machine},
       {" THE SPARSE SOLVER COULD NOT WRITE OR READ ITS FACTOR FILES OUT OF CORE: A FULL DISK, OR "
        "THE FOLDER ZIRF_OUT_OF_CORE NAMES TAKEN AWAY DURING THE RUN"}},
      {{2, 5, 250, machine},
       {" THE SPARSE FACTORISATION ENDED WITH A WARNING (INFO(1) =    2, INFO(2) =         5): ITS "
        "FACTORS ARE NOT TRUSTED"}},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const std::string& line : sparse_failure_lines(c.failure)) text += line + "\n";
    for (const std::string& part : c.has) EXPECT_NE(text.find(part), std::string::npos) << text;
    // A failure that is not one of memory does not speak of memory.
    if (c.failure.info1 == -10 || c.failure.info1 == -16 || c.failure.info1 == -90 ||
        c.failure.info1 > 0) {
      EXPECT_EQ(text.find(" MB"), std::string::npos) << text;
    }
  }
}

// A tridiagonal system of N equations in the triplet file, diagonal 4 and
// off-diagonals -1.
void write_tridiagonal(int n) {
  std::vector<Triplet> t;
  for (int i = 1; i <= n; ++i) {
    t.push_back({i, i, 4.0});
    if (i > 1) t.push_back({i, i - 1, -1.0});
    if (i < n) t.push_back({i, i + 1, -1.0});
  }
  write_triplets(t);
}

// The machine's available memory, faked through the variable the check reads.
struct FakeAvailableMemory {
  explicit FakeAvailableMemory(const char* mb) { setenv("ZIRF_TEST_MEMAVAILABLE_MB", mb, 1); }
  ~FakeAvailableMemory() { unsetenv("ZIRF_TEST_MEMAVAILABLE_MB"); }
};

// After the analysis the solver's estimate of the factorisation's memory is
// set against what the machine has available: a factorisation that cannot
// fit stops the run before it starts, with both figures; one that fits runs.
TEST_F(SparseSolver, FactorisationThatCannotFitStopsAfterTheAnalysis) {
  const int n = 2000;
  {
    FakeAvailableMemory small("0.01");
    write_tridiagonal(n);
    try {
      solve_file(n, 3 * n - 2, Reals(n, 1.0));
      FAIL() << "a factorisation larger than the available memory was started";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, kStopFailure);
      ASSERT_NE(stop.why, nullptr);
      EXPECT_STREQ(stop.why, "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY");
    }
    EXPECT_EQ(MUMPSID.a, nullptr);  // the instance was ended
    const std::string text = out_.str();
    const std::string head =
        " Starting analysis...\n Killing solver...\n THE SPARSE FACTORISATION OF "
        "2000 EQUATIONS NEEDS ABOUT ";
    const size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("Starting factorization"), std::string::npos) << text;
    const double need = std::strtod(text.c_str() + at + head.size(), nullptr);
    EXPECT_GT(need, 0.01) << text;
    EXPECT_NE(text.find(" MB (THE SOLVER'S ESTIMATE); THIS MACHINE HAS 0.0 MB AVAILABLE\n", at),
              std::string::npos)
        << text;
  }
  out_.str("");
  FakeAvailableMemory plenty("100000");
  write_tridiagonal(n);
  const Reals x = solve_file(n, 3 * n - 2, Reals(n, 1.0));
  // The middle of a long chain: 4 x - 2 x = 1.
  EXPECT_NEAR(x[n / 2], 0.5, 1e-12);
  EXPECT_EQ(out_.str().find("NEEDS ABOUT"), std::string::npos) << out_.str();
}

TEST(AvailableMemory, ReadsTheMemAvailableLineOnly) {
  struct Case {
    const char* text;
    double mb;
  } cases[] = {
      {"MemTotal:       32000000 kB\nMemFree:          100000 kB\nMemAvailable:   "
       "22865328 kB\n",
       22865328 * 1.024e-3},
      {"MemTotal:       32000000 kB\nMemFree:          100000 kB\n", -1.0},
      {"MemAvailable:   garbage kB\n", -1.0},
      {"MemAvailable:   1000 MB\n", -1.0},
      {"", -1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(mem_available_mb(c.text), c.mb) << c.text;
}

// A factorisation of 1e11 operations or more is announced with the
// analysis's estimates; a shorter one is not.
TEST(LongFactorisation, IsAnnouncedWithItsEstimates) {
  EXPECT_EQ(long_factorisation_line(88765, 9.9e10, 812.3), "");
  EXPECT_EQ(long_factorisation_line(173837, 2.5e11, 45680.04),
            " A LONG FACTORISATION STARTS: 173837 EQUATIONS, ABOUT 2.500E+11 OPERATIONS AND "
            "45680.0 MB (THE SOLVER'S ESTIMATES)");
}

TEST_F(SparseSolver, ReadsExactlyNzRecords) {
  // Further bytes after the NZ records are not read.
  write_triplets({{1, 1, 2.0}, {2, 2, 4.0}, {1, 2, 9.0}}, "trailing bytes");
  EXPECT_EQ(solve_file(2, 2, {1.0, 1.0}), (Reals{0.5, 0.25}));
  // A following cycle of another size has arrays of its own.
  write_triplets({{1, 1, 1.0}, {2, 2, 1.0}, {3, 3, 8.0}, {1, 3, 1.0}});
  EXPECT_EQ(solve_file(3, 4, {2.0, 3.0, 4.0}), (Reals{1.5, 3.0, 0.5}));
}

TEST_F(SparseSolver, ShortTripletFileStopsNamingTheFile) {
  write_triplets({{1, 1, 2.0}});
  SPSINIT(2, 3);
  try {
    SPSREAD(3);
    FAIL() << "a short triplet file was accepted";
  } catch (const RunStop& stop) {
    EXPECT_NE(stop.status, kStopNormal);
  }
  EXPECT_EQ(MUMPSID.irn, nullptr);  // the instance was ended before the stop
  EXPECT_NE(out_.str().find(" Killing solver...\n TRIPLET FILE sparse.bin ENDS AFTER"),
            std::string::npos)
      << out_.str();
}

TEST_F(SparseSolver, BlasRunsOnOneThreadUnlessTheUserAsksForMore) {
  struct Case {
    const char* variable;  // set in the environment, or none
    int expected;          // threads of the factorisation, from 2 before
  };
  for (const Case c :
       {Case{nullptr, 1}, Case{"OPENBLAS_NUM_THREADS", 2}, Case{"OMP_NUM_THREADS", 2}}) {
    SCOPED_TRACE(c.variable ? c.variable : "none");
    unsetenv("OPENBLAS_NUM_THREADS");
    unsetenv("OMP_NUM_THREADS");
    if (c.variable) setenv(c.variable, "2", 1);
    // What OpenBLAS took from the variable when it started.
    openblas_set_num_threads(2);
    write_triplets({{1, 1, 4.0}});
    SPSINIT(1, 1);
    SPSREAD(1);
    SPSFACT(MUMPSID);
    EXPECT_EQ(openblas_get_num_threads(), c.expected);
    SPSKILL();
  }
  unsetenv("OPENBLAS_NUM_THREADS");
  unsetenv("OMP_NUM_THREADS");
}

// The count the user asked for is the count the messages name: a count
// above the CPUs the process may use is not cut to them here.
TEST(BlasThreads, AskedIsTheUsersCount) {
  struct Case {
    const char* openblas;  // nullptr: unset
    const char* omp;
    int asked;  // 0: one per CPU
  } cases[] = {
      {nullptr, nullptr, 1}, {"3", nullptr, 3}, {"64", nullptr, 64}, {"", "5", 5},
      {"0", nullptr, 0},     {"0", "2", 2},     {"x", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.openblas ? c.openblas : "unset") + ", " + (c.omp ? c.omp : "unset"));
    unsetenv("OPENBLAS_NUM_THREADS");
    unsetenv("OMP_NUM_THREADS");
    if (c.openblas) setenv("OPENBLAS_NUM_THREADS", c.openblas, 1);
    if (c.omp) setenv("OMP_NUM_THREADS", c.omp, 1);
    EXPECT_EQ(blas_threads_asked(), c.asked == 0 ? blas_cpus() : c.asked);
  }
  unsetenv("OPENBLAS_NUM_THREADS");
  unsetenv("OMP_NUM_THREADS");
  EXPECT_GE(blas_cpus(), 1);
}

// Solves the Laplacian of a 20^3 grid (8,000 equations) through the file
// route under an address-space limit that leaves ROOM_MB more than the
// process maps now, in a child process; CHECK sees the console and the stop
// (status -1 without one) and the solution's middle value.
template <class Check>
[[noreturn]] void solve_under_limit(size_t room_mb, Check check) {
  std::ostringstream out;
  set_console(&out);
  const std::vector<Triplet> t = grid_laplacian(20);
  write_triplets(t);
  const int n = 8000, nz = static_cast<int>(t.size());
  if (!testsupport::limit_address_space(room_mb)) std::_Exit(3);
  Reals x(n, 1.0);
  RunStop stop{-1};
  try {
    SPSINIT(n, nz);
    SPSREAD(nz);
    SPSFACT(MUMPSID);
    SPSSOLVE(x.data());
    SPSKILL();
  } catch (const RunStop& s) {
    stop = s;
  }
  const bool ok = check(out.str(), stop, x[n / 2]);
  if (!ok) std::fprintf(stderr, "%s\n", out.str().c_str());
  std::_Exit(ok ? 0 : 1);
}

// Under a memory limit the ordering library runs in the calling thread (a
// thread of its own whose stack the limit refused ended the run in a crash or
// a wait without end), and an analysis whose ordering may need more than the
// limit leaves stops before it starts, naming what it needs, the room and the
// limit that would serve (the library went on after a refused allocation and
// crashed).
TEST(SparseSolverDeathTest, OrderingUnderALimitRunsInTheCallingThreadAndIsCheckedFirst) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
  testing::ScratchDir scratch;
  unsetenv("SCOTCH_PTHREAD_NUMBER");
  EXPECT_EXIT(solve_under_limit(400,
                                [](const std::string& out, const RunStop& stop, double middle) {
                                  const char* threads = std::getenv("SCOTCH_PTHREAD_NUMBER");
                                  return stop.status == -1 && threads != nullptr &&
                                         std::string(threads) == "1" && middle > 0.0 &&
                                         out.find("ERROR") == std::string::npos;
                                }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      solve_under_limit(
          6,
          [](const std::string& out, const RunStop& stop, double) {
            const std::string head =
                " Starting analysis...\n Killing solver...\n THE ANALYSIS OF THE SPARSE MATRIX OF "
                "8000 EQUATIONS AND 53600 TERMS NEEDS UP TO 19.5 MB FOR ITS ORDERING; THE "
                "PROCESS'S MEMORY LIMIT LEAVES IT ";
            return stop.status == kStopFailure && stop.why != nullptr &&
                   std::string(stop.why) ==
                       "THE SPARSE ANALYSIS DOES NOT FIT IN THE AVAILABLE MEMORY" &&
                   out.find(head) != std::string::npos &&
                   out.find(") WOULD SERVE\n") != std::string::npos && MUMPSID.irn == nullptr;
          }),
      ::testing::ExitedWithCode(0), "");
}

// Solves the Laplacian of a 12^3 grid twice through the file route under an
// address-space limit, in a child process; exits 0 when both solutions hold
// and each system was analysed.
[[noreturn]] void solve_twice_under_limit() {
  std::ostringstream out;
  set_console(&out);
  const std::vector<Triplet> t = grid_laplacian(12);
  const int n = 12 * 12 * 12, nz = static_cast<int>(t.size());
  if (!testsupport::limit_address_space(400)) std::_Exit(3);
  bool ok = true;
  for (int cycle = 0; cycle < 2; ++cycle) {
    write_triplets(t);
    Reals x(n, 1.0);
    SPSINIT(n, nz);
    SPSREAD(nz);
    SPSFACT(MUMPSID);
    SPSSOLVE(x.data());
    SPSKILL();
    ok = ok && x[n / 2] > 0.0;
  }
  const std::string text = out.str();
  const size_t first = text.find("Starting analysis");
  ok = ok && first != std::string::npos &&
       text.find("Starting analysis", first + 1) != std::string::npos;
  if (!ok) std::fprintf(stderr, "%s\n", text.c_str());
  std::_Exit(ok ? 0 : 1);
}

// Under a memory limit the instance ends with every cycle, as the heap gives
// back what the cycle freed: a later system of the same pattern is analysed
// anew rather than holding the factors of the last one.
TEST(SparseSolverDeathTest, NoAnalysisIsKeptUnderALimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
  testing::ScratchDir scratch;
  EXPECT_EXIT(solve_twice_under_limit(), ::testing::ExitedWithCode(0), "");
}

// Entry arrays the limit refuses stop the run with what they asked for, the
// room and the limit that would serve, where the stop said only "NO MEMORY
// FOR THE SPARSE SOLVER".
TEST(SparseSolverDeathTest, EntryArraysTheLimitRefusesAreToldWithTheirSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
  EXPECT_EXIT(
      {
        std::ostringstream out;
        set_console(&out);
        if (!testsupport::limit_address_space(64)) std::_Exit(3);
        try {
          SPSINIT(1000, 50000000);
        } catch (const RunStop& stop) {
          const std::string text = out.str();
          const bool ok =
              stop.status == kStopFailure &&
              text.find(
                  " NO MEMORY FOR THE SPARSE SOLVER\n THE SPARSE SOLVER'S ARRAYS OF 50000000 "
                  "ITEMS ASKED FOR 200.0 MB IN ONE ALLOCATION; THE PROCESS'S MEMORY LIMIT "
                  "LEAVES IT ") != std::string::npos &&
              text.find(") WOULD SERVE\n") != std::string::npos;
          if (!ok) std::fprintf(stderr, "%s\n", text.c_str());
          std::_Exit(ok ? 0 : 1);
        }
        std::_Exit(2);
      },
      ::testing::ExitedWithCode(0), "");
}

extern "C" void mpi_abort_(int* comm, int* code, int* ierr);

// The solver's sequential MPI ends MPI_ABORT with a Fortran STOP: status 0,
// a run that failed reported as one that ended well. Within the solver's
// work the exit ends the run with status 1 and the place.
TEST(SparseSolverDeathTest, MpiAbortInTheSolversWorkEndsWithStatusOne) {
  int comm = 0, code = 1, ierr = 0;
  EXPECT_EXIT(mpi_abort_(&comm, &code, &ierr), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        set_console(&std::cerr);
        const LibraryExitGuard guard("THE ANALYSIS OF THE SPARSE MATRIX");
        mpi_abort_(&comm, &code, &ierr);
      },
      ::testing::ExitedWithCode(1),
      "THE RUN STOPPED IN THE ANALYSIS OF THE SPARSE MATRIX: A LIBRARY ENDED THE PROCESS. EXIT "
      "STATUS 1");
}

}  // namespace
}  // namespace zirf
