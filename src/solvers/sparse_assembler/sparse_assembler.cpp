#include "solvers/sparse_assembler/sparse_assembler.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/refused_allocation.h"
#include "common/run_stop.h"
#include "solvers/sparse_assembler/phase_times.h"
#include "solvers/sparse_assembler/sparse_store.h"

namespace zirf {
namespace {

int SYMFLAG = 0;

// Work lists of sparse_add, kept between calls so that an element costs no
// allocation: the (equation, local index) pairs with an equation, sorted; the
// same split into equations and local indices; the starts of the runs of
// equal equations.
std::vector<std::pair<int, int>> order;
std::vector<int> eqs, locals, run_start;

// A test's reset drops what an earlier test left assembled, without the
// console line of sparse_kill.
[[maybe_unused]] const bool kReset = register_reset([] {
  sparse_store.clear();
  SYMFLAG = 0;
});

// A term that finds no memory ends the run rather than dropping a matrix term,
// with what its arrays asked for and the room.
[[noreturn]] void stop_no_memory() {
  console() << "Sparse Assembler: no memory for a new term\n";
  const std::string line = " " + refused_allocation_text("THE SPARSE ASSEMBLER'S TERMS");
  console() << line << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << line << '\n';
  stop_run(kStopFailure, "NOT ENOUGH MEMORY FOR THE SPARSE ASSEMBLER");
}

// An element whose location vector repeats an equation (or names one the
// store keeps apart): every term gathers the parts of all the local pairs
// that meet at it, in the element's column-major order.
void add_with_repeats(int N, const double* SKE) {
  // Runs of equal equations: [run_start[r], run_start[r+1]) in `order`.
  run_start.clear();
  for (size_t k = 0; k < order.size(); ++k)
    if (k == 0 || order[k].first != order[k - 1].first) run_start.push_back(static_cast<int>(k));
  const int nruns = static_cast<int>(run_start.size());
  run_start.push_back(static_cast<int>(order.size()));
  for (int rr = 0; rr < nruns; ++rr) {
    const int row = order[run_start[rr]].first;
    SparseStore::Cursor at;
    for (int rc = 0; rc < nruns; ++rc) {
      const int col = order[run_start[rc]].first;
      double* value = nullptr;  // the slot, looked up at the first part
      for (int a = run_start[rc]; a < run_start[rc + 1]; ++a) {
        const int i = order[a].second;  // local column
        for (int b = run_start[rr]; b < run_start[rr + 1]; ++b) {
          const int j = order[b].second;  // local row
          if (SYMFLAG != 0 && j < i) continue;
          const double term = SKE[static_cast<int64_t>(i) * N + j];
          if (value == nullptr) value = &sparse_store.slot(row, col, at);
          sparse_store.accumulate(*value, term);
        }
      }
    }
  }
}

}  // namespace

void sparse_init(int symflag) {
  console() << "Initializing Sparse Assembler...\n";
  // Terms left over from an assembly that was not killed are dropped here.
  sparse_store.clear();
  SYMFLAG = symflag;
  phase_window_open();
}

// The element's terms are taken row by row in ascending column order, so
// that every slot is found from the one before it. Local indices are ordered
// by their equation (stably), and every term still receives its parts in the
// element's column-major order, so sums of repeated equations round the same.
void sparse_add(int N, const int32_t* LM, const double* SKE) {
  if (N < 1) return;
  PhaseScope timed(Phase::TREE);
  try {
    order.clear();
    for (int i = 0; i < N; ++i)
      if (LM[i] != 0) order.emplace_back(LM[i], i);
    if (order.empty()) return;
    // Pairs sort by equation, then local index: the stable order.
    std::sort(order.begin(), order.end());
    const int m = static_cast<int>(order.size());
    bool distinct = true;
    for (int k = 1; k < m; ++k) distinct = distinct && order[k].first != order[k - 1].first;
    if (distinct && order.front().first > 0 && order.back().first < SparseStore::kDirectRows) {
      eqs.resize(m);
      locals.resize(m);
      for (int k = 0; k < m; ++k) std::tie(eqs[k], locals[k]) = order[k];
      sparse_store.add_block(m, eqs.data(), locals.data(), SKE, N, SYMFLAG != 0);
      return;
    }
    add_with_repeats(N, SKE);
  } catch (const std::bad_alloc&) {
    stop_no_memory();
  }
}

void sparse_set(int ROW, int COL, double VALUE) {
  if (VALUE == 0.0) return;
  PhaseScope timed(Phase::TREE);
  try {
    sparse_store.set(ROW, COL, VALUE);
  } catch (const std::bad_alloc&) {
    stop_no_memory();
  }
}

void sparse_count(int& NZ) {
  PhaseScope timed(Phase::COUNT);
  NZ = static_cast<int>(sparse_store.size());
  phase_window_close(NZ);
}

void sparse_export(int& NZ, int32_t* IRN, int32_t* JCN, double* A) {
  int k = 0;
  sparse_store.for_each([&](int row, int col, double value) {
    IRN[k] = row;
    JCN[k] = col;
    A[k] = value;
    ++k;
  });
  NZ = k;
  console() << "Nonzero count: " << NZ << "\n";
}

void sparse_kill() {
  console() << "Killing Sparse Assembler...\n";
  PhaseScope timed(Phase::KILL);
  sparse_store.clear();
}

}  // namespace zirf
