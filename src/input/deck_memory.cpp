#include "input/deck_memory.h"

#include "common/records.h"
#include "common/work_array.h"
#include "solvers/run_memory_estimate.h"

namespace zirf {
namespace {

// The work array's words a node takes on the sparse solver at most: the
// ducts, cubes and heated cubes measured took 170 to 183, elements included.
constexpr int64_t kWorkWordsPerNode = 256;

}  // namespace

void expect_run_of_deck(int64_t NP, int64_t NET, int64_t NEQ, bool RUNS_STEPS) {
  const bool sparse = SOLPTR.ISPARS == 1;
  if (RUNS_STEPS && !sparse) return;
  const int64_t words = kWorkWordsPerNode * NP;
  const int64_t equations = RUNS_STEPS ? NEQ : 0;
  expect_model(work_array_limit_mb(words, input_heap_bytes(NP, NET)),
               mapped_with_work_array_mb(words), equations, terms_bound(equations, NP));
}

}  // namespace zirf
