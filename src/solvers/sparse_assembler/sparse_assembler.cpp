#include "solvers/sparse_assembler/sparse_assembler.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "solvers/sparse_assembler/phase_times.h"
#include "solvers/sparse_assembler/sparse_tree.h"

namespace zirf {
namespace {

int SYMFLAG = 0;

// Work lists of sparse_add, kept between calls so that an element costs no
// allocation: the local indices with an equation, ordered by equation, and the
// starts of the runs of equal equations among them.
std::vector<int> order;
std::vector<int> run_start;

// A term that finds no memory ends the run rather than dropping a matrix term.
[[noreturn]] void stop_no_memory() {
  console() << "Sparse Assembler: no memory for a new term\n";
  stop_run(kStopFailure);
}

}  // namespace

void sparse_init(int symflag) {
  console() << "Initializing Sparse Assembler...\n";
  // A tree left over from an assembly that was not killed is released here
  // rather than lost.
  sparse_tree.clear();
  SYMFLAG = symflag;
  phase_window_open();
}

// The element's terms go into the tree in ascending key order, so that most
// searches end in the leaf of the term just added. Local indices are ordered
// by their equation (stably), and every key still receives its terms in the
// element's column-major order, so sums of repeated equations round the same.
void sparse_add(int N, const int32_t* LM, const double* SKE) {
  if (N < 1) return;
  PhaseScope timed(Phase::TREE);
  try {
    order.clear();
    for (int i = 0; i < N; ++i)
      if (LM[i] != 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [LM](int a, int b) { return LM[a] < LM[b]; });
    // Runs of equal equation numbers: [run_start[r], run_start[r+1]) in `order`.
    run_start.clear();
    for (size_t k = 0; k < order.size(); ++k)
      if (k == 0 || LM[order[k]] != LM[order[k - 1]]) run_start.push_back(static_cast<int>(k));
    const int nruns = static_cast<int>(run_start.size());
    run_start.push_back(static_cast<int>(order.size()));

    SparseTree::Finger finger = SparseTree::kNoFinger;
    for (int rr = 0; rr < nruns; ++rr) {
      const int row = LM[order[run_start[rr]]];
      for (int rc = 0; rc < nruns; ++rc) {
        const int64_t key = SparseTree::key_of(row, LM[order[run_start[rc]]]);
        for (int a = run_start[rc]; a < run_start[rc + 1]; ++a) {
          const int i = order[a];  // local column
          for (int b = run_start[rr]; b < run_start[rr + 1]; ++b) {
            const int j = order[b];  // local row
            if (SYMFLAG != 0 && j < i) continue;
            const double term = SKE[static_cast<int64_t>(i) * N + j];
            if (term == 0.0) continue;
            sparse_tree.add(key, term, finger);
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    stop_no_memory();
  }
}

void sparse_set(int ROW, int COL, double VALUE) {
  if (VALUE == 0.0) return;
  PhaseScope timed(Phase::TREE);
  try {
    sparse_tree.set(SparseTree::key_of(ROW, COL), VALUE);
  } catch (const std::bad_alloc&) {
    stop_no_memory();
  }
}

void sparse_count(int& NZ) {
  PhaseScope timed(Phase::COUNT);
  NZ = static_cast<int>(sparse_tree.size());
  phase_window_close(NZ);
}

void sparse_export(int& NZ, int32_t* IRN, int32_t* JCN, double* A) {
  int k = 0;
  sparse_tree.for_each([&](int64_t key, double value) {
    IRN[k] = SparseTree::row_of(key);
    JCN[k] = SparseTree::col_of(key);
    A[k] = value;
    ++k;
  });
  NZ = k;
  console() << "Nonzero count: " << NZ << "\n";
}

void sparse_kill() {
  console() << "Killing Sparse Assembler...\n";
  PhaseScope timed(Phase::KILL);
  sparse_tree.clear();
}

}  // namespace zirf
