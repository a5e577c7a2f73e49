#include "solvers/sparse_assembler/sparse_assembler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "solvers/scratch_dir.h"
#include "solvers/sparse_solver.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;
using Ints = std::vector<int32_t>;
using Reals = std::vector<double>;
using Reference = std::map<std::pair<int, int>, double>;

// Runs each test in a fresh folder, with the console captured.
class SparseAssembler : public ::testing::Test {
 protected:
  void SetUp() override { set_console(&out_); }
  void TearDown() override {
    sparse_kill();
    set_console(nullptr);
  }
  struct Terms {
    Ints rows, cols;
    Reals values;
  };
  Terms exported() {
    int nz = -1;
    sparse_count(nz);
    Terms t{Ints(nz), Ints(nz), Reals(nz)};
    int nz2 = -1;
    sparse_export(nz2, t.rows.data(), t.cols.data(), t.values.data());
    EXPECT_EQ(nz2, nz);
    return t;
  }
  static std::string file_bytes(const char* name) {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  testing::ScratchDir scratch_;
  std::ostringstream out_;
};

// The reference sum: column-major over the element; every coupling of two
// equations is a term, whether its terms and its sum are zero or not; with
// LOWER only the local lower triangle (row j >= column i) counts.
void reference_add(Reference& ref, int n, const Ints& lm, const Reals& ske, bool lower = false) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double t = ske[i * n + j];
      if (lm[i] == 0 || lm[j] == 0 || (lower && j < i)) continue;
      auto [it, fresh] = ref.try_emplace({lm[j], lm[i]}, t);
      if (!fresh && t != 0.0) it->second = it->second == 0.0 ? t : t + it->second;
    }
}

// The matrix handed over: the reference, or nothing when no term is nonzero.
Reference handed_over(const Reference& ref) {
  for (const auto& term : ref)
    if (term.second != 0.0) return ref;
  return {};
}

TEST_F(SparseAssembler, RandomAddCancelAndSetMatchAnOrderedMap) {
  std::mt19937 rng(23);
  for (int trial = 0; trial < 5; ++trial) {
    // Odd trials keep the local lower triangle of every element.
    const bool lower = trial % 2 == 1;
    sparse_init(lower ? 1 : 0);
    Reference ref;
    std::vector<std::pair<Ints, Reals>> added;
    std::uniform_int_distribution<int> op(0, 9), size(1, 9), eq(0, 40 + 300 * trial);
    // Small integers make exact cancellations and repeated equations common.
    std::uniform_int_distribution<int> val(-3, 3);
    for (int step = 0; step < 3000; ++step) {
      const int o = op(rng);
      if (o < 6 || added.empty()) {
        const int n = size(rng);
        Ints lm(n);
        Reals ske(n * n);
        for (auto& x : lm) x = eq(rng) % 7 == 0 ? 0 : eq(rng) + 1;
        for (auto& x : ske) x = 0.25 * val(rng);
        sparse_add(n, lm.data(), ske.data());
        reference_add(ref, n, lm, ske, lower);
        added.emplace_back(lm, ske);
      } else if (o < 8) {
        // Take back an element added before.
        auto [lm, ske] = added[rng() % added.size()];
        for (auto& x : ske) x = -x;
        const int n = static_cast<int>(lm.size());
        sparse_add(n, lm.data(), ske.data());
        reference_add(ref, n, lm, ske, lower);
      } else {
        const int r = eq(rng) + 1, c = eq(rng) + 1;
        const double v = 0.5 * val(rng);
        sparse_set(r, c, v);
        if (v != 0.0) ref[{r, c}] = v;
      }
    }
    const Terms t = exported();
    ASSERT_EQ(t.rows.size(), ref.size());
    size_t k = 0;
    for (const auto& [rc, v] : ref) {
      ASSERT_EQ(t.rows[k], rc.first) << k;
      ASSERT_EQ(t.cols[k], rc.second) << k;
      ASSERT_EQ(t.values[k], v) << k;
      ASSERT_TRUE(v != 0.0 || !std::signbit(t.values[k])) << "an explicit zero is +0.0, " << k;
      ++k;
    }
    sparse_kill();
  }
}

TEST_F(SparseAssembler, LargeAssemblyMatchesAnOrderedMapAndEmptiesCompletely) {
  // Enough terms for several levels of the tree, then every element taken back.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> eq(1, 5000);
  // Quarters of small integers: every sum is exact, so taking all back is zero.
  std::uniform_int_distribution<int> val(-40, 40);
  std::vector<std::pair<Ints, Reals>> elements(4000);
  Reference ref;
  sparse_init(0);
  for (auto& [lm, ske] : elements) {
    lm.resize(10);
    ske.resize(100);
    for (auto& x : lm) x = eq(rng);
    for (auto& x : ske) x = 0.25 * val(rng);
    sparse_add(10, lm.data(), ske.data());
    reference_add(ref, 10, lm, ske);
  }
  const Terms t = exported();
  ASSERT_EQ(t.rows.size(), ref.size());
  ASSERT_GT(ref.size(), 300000u);
  size_t k = 0;
  for (const auto& [rc, v] : ref) {
    ASSERT_EQ(std::make_pair(t.rows[k], t.cols[k]), rc) << k;
    ASSERT_EQ(t.values[k], v) << k;
    ++k;
  }
  // Taking the elements back, last first, leaves every term zero: a matrix
  // with nothing to solve.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    Reals negated = it->second;
    for (auto& x : negated) x = -x;
    sparse_add(10, it->first.data(), negated.data());
    reference_add(ref, 10, it->first, negated);
  }
  int nz = -1;
  sparse_count(nz);
  EXPECT_EQ(nz, 0);
  EXPECT_TRUE(handed_over(ref).empty());
  // One nonzero term brings back the whole pattern as explicit zeros.
  sparse_set(2, 1, 3.0);
  sparse_set(1, 2, 4.0);
  ref[{2, 1}] = 3.0;
  ref[{1, 2}] = 4.0;
  const Terms again = exported();
  ASSERT_EQ(again.rows.size(), ref.size());
  k = 0;
  for (const auto& [rc, v] : ref) {
    ASSERT_EQ(std::make_pair(again.rows[k], again.cols[k]), rc) << k;
    ASSERT_EQ(again.values[k], v) << k;
    ++k;
  }
}

// Cycles of the step driver on one mesh whose matrix changes a little from
// cycle to cycle: the assembler keeps its memory, and on the file route lends
// it to the solver as its entry arrays and takes it back with the solved
// pattern. Every cycle must hold exactly its own terms, in the right order,
// with the right sums: nothing of the cycle before may show through.
TEST_F(SparseAssembler, CyclesThatReuseTheMemoryHoldOnlyTheirOwnTerms) {
  std::mt19937 rng(11);
  // A mesh of elements of 4 to 12 local indices; most equations are
  // distinct within an element, some repeat, some are absent (0).
  constexpr int kEquations = 3000;
  std::vector<Ints> elements(900);
  std::uniform_int_distribution<int> size(4, 12), eq(1, kEquations), pick(0, 19);
  for (auto& lm : elements) {
    lm.resize(size(rng));
    const int base = eq(rng);
    for (auto& x : lm) {
      const int r = pick(rng);
      x = r == 0 ? 0 : r == 1 ? base : std::min(kEquations, base + pick(rng) * 7 + r);
    }
  }
  std::uniform_int_distribution<int> val(-3, 3);
  for (int cycle = 0; cycle < 8; ++cycle) {
    SCOPED_TRACE(cycle);
    sparse_init(0);
    Reference ref;
    // The pattern grows and shrinks between cycles: a part of the elements,
    // and sometimes a term pinned by sparse_set.
    for (size_t e = 0; e < elements.size(); ++e) {
      if ((e + cycle) % 5 == 0) continue;
      const Ints& lm = elements[e];
      const int n = static_cast<int>(lm.size());
      Reals ske(n * n);
      for (auto& x : ske) x = 0.5 * val(rng);
      sparse_add(n, lm.data(), ske.data());
      reference_add(ref, n, lm, ske);
      if (e % 97 == static_cast<size_t>(cycle)) {
        const int r = eq(rng), c = eq(rng);
        sparse_set(r, c, 1.5 + cycle);
        ref[{r, c}] = 1.5 + cycle;
      }
    }
    // Taking some elements back again cancels terms to exactly zero.
    for (size_t e = cycle; e < elements.size(); e += 31) {
      const Ints& lm = elements[e];
      const int n = static_cast<int>(lm.size());
      Reals ske(n * n, 0.25);
      sparse_add(n, lm.data(), ske.data());
      reference_add(ref, n, lm, ske);
      for (auto& x : ske) x = -x;
      sparse_add(n, lm.data(), ske.data());
      reference_add(ref, n, lm, ske);
    }
    ref = handed_over(ref);
    int nz = -1;
    sparse_count(nz);
    ASSERT_EQ(static_cast<size_t>(nz), ref.size());
    if (cycle % 3 == 2) {
      // The memory route: export from the live assembler.
      const Terms t = exported();
      size_t k = 0;
      for (const auto& [rc, v] : ref) {
        ASSERT_EQ(std::make_pair(t.rows[k], t.cols[k]), rc) << k;
        ASSERT_EQ(t.values[k], v) << k;
        ++k;
      }
      sparse_kill();
      continue;
    }
    // The file route: write, kill, and the solver's cycle reads the file
    // into the arrays it borrows.
    sparse_write();
    sparse_kill();
    SPSINIT(kEquations, nz);
    SPSREAD(nz);
    size_t k = 0;
    for (const auto& [rc, v] : ref) {
      ASSERT_EQ(std::make_pair(MUMPSID.irn[k], MUMPSID.jcn[k]), rc) << k;
      ASSERT_EQ(MUMPSID.a[k], v) << k;
      ASSERT_TRUE(v != 0.0 || !std::signbit(MUMPSID.a[k])) << k;
      ++k;
    }
    for (int c = 0; c < 3; ++c) MUMPSID.icntl[c] = -1;  // no solver output
    MUMPSID.icntl[3] = 0;
    SPSKILL();
  }
}

TEST_F(SparseAssembler, RepeatedEquationsSumInColumnMajorOrder) {
  // All four terms meet at (1,1). Column-major: 1e16 + 1 rounds to 1e16, the
  // third term cancels it (the term leaves and comes back), the last gives 1.
  // Row-major order would give 2.
  const Ints lm = {1, 1};
  const Reals ske = {1e16, 1.0, -1e16, 1.0};
  Reference ref;
  reference_add(ref, 2, lm, ske);
  sparse_init(0);
  sparse_add(2, lm.data(), ske.data());
  const Terms t = exported();
  ASSERT_EQ(t.values.size(), 1u);
  EXPECT_EQ(t.values[0], 1.0);
  EXPECT_EQ(t.values[0], ref.begin()->second);
}

TEST_F(SparseAssembler, ExportSortsByRowThenColumn) {
  sparse_init(0);
  const Ints lm = {1};
  const std::pair<int, int> order[] = {{2, 1}, {1, 2}, {1, 1}, {2, 2}};
  for (auto [r, c] : order) sparse_set(r, c, 10.0 * r + c);
  const Terms t = exported();
  EXPECT_EQ(t.rows, (Ints{1, 1, 2, 2}));
  EXPECT_EQ(t.cols, (Ints{1, 2, 1, 2}));
  EXPECT_EQ(t.values, (Reals{11, 12, 21, 22}));
  EXPECT_EQ(out_.str(), "Initializing Sparse Assembler...\nNonzero count: 4\n");

  // Equation numbers beyond 16 bits keep their order.
  sparse_init(0);
  sparse_set(70000, 3, 1.0);
  sparse_set(65536, 100000, 2.0);
  sparse_set(65536, 65535, 3.0);
  sparse_set(3, 2000000000, 4.0);
  sparse_set(2000000000, 5, 5.0);  // far beyond any model's equations
  sparse_set(2000000000, 4, 6.0);
  const Ints far = {2000000000, 7};
  const Reals far_matrix = {1.0, 2.0, 3.0, 4.0};
  sparse_add(2, far.data(), far_matrix.data());
  const Terms big = exported();
  EXPECT_EQ(big.rows,
            (Ints{3, 7, 7, 65536, 65536, 70000, 2000000000, 2000000000, 2000000000, 2000000000}));
  EXPECT_EQ(big.cols, (Ints{2000000000, 7, 2000000000, 65535, 100000, 3, 4, 5, 7, 2000000000}));
  EXPECT_EQ(big.values, (Reals{4.0, 4.0, 2.0, 3.0, 2.0, 1.0, 6.0, 5.0, 3.0, 1.0}));
}

TEST_F(SparseAssembler, OneByOneElementGivesOneSixteenByteRecord) {
  // A longer file of an earlier solve is replaced, not merely overwritten.
  std::ofstream("sparse.bin") << std::string(40, 'x');
  sparse_init(0);
  const Ints lm = {3};
  const Reals ske = {5.0};
  sparse_add(1, lm.data(), ske.data());
  sparse_write();
  const std::string bytes = file_bytes("sparse.bin");
  ASSERT_EQ(bytes.size(), 16u);
  const unsigned char expected_ints[8] = {3, 0, 0, 0, 3, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes.data(), expected_ints, 8), 0);
  double v = 0.0;
  std::memcpy(&v, bytes.data() + 8, 8);
  EXPECT_EQ(v, 5.0);
}

TEST_F(SparseAssembler, FileHoldsEveryTermInExportOrder) {
  sparse_init(0);
  std::mt19937 rng(3);
  for (int e = 0; e < 200; ++e) {
    Ints lm(8);
    Reals ske(64);
    for (auto& x : lm) x = 1 + static_cast<int>(rng() % 150000);
    for (auto& x : ske) x = std::ldexp(static_cast<double>(rng() % 1000) + 1.0, -5);
    sparse_add(8, lm.data(), ske.data());
  }
  const Terms t = exported();
  sparse_write();
  const std::string bytes = file_bytes("sparse.bin");
  ASSERT_EQ(bytes.size(), 16 * t.rows.size());
  for (size_t k = 0; k < t.rows.size(); ++k) {
    int32_t r, c;
    double v;
    std::memcpy(&r, bytes.data() + 16 * k, 4);
    std::memcpy(&c, bytes.data() + 16 * k + 4, 4);
    std::memcpy(&v, bytes.data() + 16 * k + 8, 8);
    ASSERT_EQ(r, t.rows[k]);
    ASSERT_EQ(c, t.cols[k]);
    ASSERT_EQ(v, t.values[k]);
  }
}

TEST_F(SparseAssembler, CancelledElementLeavesAnEmptyMatrixAndFile) {
  std::ofstream("sparse.bin") << "stale contents";
  sparse_init(0);
  const Ints lm = {4, 0, 2};
  Reals ske = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  sparse_add(3, lm.data(), ske.data());
  for (auto& x : ske) x = -x;
  sparse_add(3, lm.data(), ske.data());
  int nz = -1;
  sparse_count(nz);
  EXPECT_EQ(nz, 0);
  sparse_write();
  EXPECT_TRUE(fs::exists("sparse.bin"));
  EXPECT_EQ(fs::file_size("sparse.bin"), 0u);
}

TEST_F(SparseAssembler, SkippedTermsAndSetSemantics) {
  sparse_init(0);
  const Ints lm = {0, 2};
  const Reals zero(4, 0.0);
  sparse_add(2, lm.data(), zero.data());  // all-zero matrix
  const Ints none = {0, 0};
  const Reals ones(4, 1.0);
  sparse_add(2, none.data(), ones.data());  // no equations
  sparse_add(0, lm.data(), ones.data());
  sparse_set(1, 1, 0.0);  // a zero set inserts nothing
  int nz = -1;
  sparse_count(nz);
  EXPECT_EQ(nz, 0);

  const Reals nan(4, std::numeric_limits<double>::quiet_NaN());
  sparse_add(2, lm.data(), nan.data());  // NaN is not zero: it is kept
  sparse_set(1, 1, 7.0);
  sparse_set(1, 1, 0.0);  // does not change the term
  sparse_set(1, 1, 2.0);  // overwrites it
  const Ints one = {1};
  const Reals three = {3.0};
  sparse_add(1, one.data(), three.data());  // accumulates onto the set value
  const Terms t = exported();
  ASSERT_EQ(t.rows, (Ints{1, 2}));
  EXPECT_EQ(t.values[0], 5.0);
  EXPECT_TRUE(std::isnan(t.values[1]));
}

TEST_F(SparseAssembler, SymmetricFlagKeepsTheLocalLowerTriangle) {
  sparse_init(1);
  const Ints lm = {5, 2};
  const Reals ske = {1, 2, 3, 4};  // SKE(1,1)=1, SKE(2,1)=2, SKE(1,2)=3, SKE(2,2)=4
  sparse_add(2, lm.data(), ske.data());
  const Terms t = exported();
  EXPECT_EQ(t.rows, (Ints{2, 2, 5}));
  EXPECT_EQ(t.cols, (Ints{2, 5, 5}));
  EXPECT_EQ(t.values, (Reals{4, 2, 1}));
}

TEST_F(SparseAssembler, MessagesOfTheLifecycle) {
  sparse_init(0);
  int nz = -1;
  sparse_count(nz);
  EXPECT_EQ(nz, 0);
  sparse_kill();
  EXPECT_EQ(out_.str(), "Initializing Sparse Assembler...\nKilling Sparse Assembler...\n");
}

TEST_F(SparseAssembler, UnwritableFileStopsTheRun) {
  fs::create_directory("sparse.bin");  // a folder cannot be opened as a file
  sparse_init(0);
  sparse_set(1, 1, 1.0);
  try {
    sparse_write();
    FAIL() << "the run went on without its triplet file";
  } catch (const RunStop& stop) {
    EXPECT_NE(stop.status, kStopNormal);
  }
  EXPECT_NE(out_.str().find("Cannot open sparse.bin file for writing!\n"), std::string::npos);
}

}  // namespace
}  // namespace zirf
