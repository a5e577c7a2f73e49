#include "input/deck_memory.h"

#include <cmath>

#include "common/records.h"
#include "common/work_array.h"
#include "solvers/run_memory_estimate.h"

namespace zirf {
namespace {

// The work array's words a node takes beside the flow system at most: the
// ducts, cubes and heated cubes measured on the sparse solver took 170 to
// 183, elements included, the planar cavities on the skyline 162.
constexpr int64_t kWorkWordsPerNode = 256;

// The rows of nodes a column of the skyline reaches back, in the square
// root of the nodes, before the elements give its heights: a planar mesh
// numbered row by row reaches two rows and a few nodes (the 9-node cavities
// measured: a mean of 1.6 rows); the guess takes three.
constexpr double kSkylineRows = 3.0;

// The work array's words of the flow system's skyline of TERMS terms and
// NEQ equations: its upper triangle, the lower one unless the matrix is
// symmetric, and the right-hand side, 8-byte reals of two words.
int64_t skyline_words(int64_t terms, int64_t NEQ) {
  const int64_t triangles = SOLVCTL.ISYMSK == 1 ? 1 : 2;
  return 2 * (triangles * terms + NEQ);
}

int64_t skyline_terms_guess(int64_t NP, int64_t NEQ) {
  if (NP <= 0) return 0;
  const double rows = kSkylineRows * std::sqrt(static_cast<double>(NP));
  const double height = static_cast<double>(NEQ) / static_cast<double>(NP) * rows;
  return static_cast<int64_t>(std::ceil(static_cast<double>(NEQ) * height));
}

}  // namespace

void expect_run_of_deck(int64_t NP, int64_t NET, int64_t NEQ, bool RUNS_STEPS,
                        int64_t SKYLINE_TERMS) {
  const bool sparse = SOLPTR.ISPARS == 1;
  int64_t words = kWorkWordsPerNode * NP;
  if (RUNS_STEPS && !sparse)
    words += skyline_words(SKYLINE_TERMS > 0 ? SKYLINE_TERMS : skyline_terms_guess(NP, NEQ), NEQ);
  const int64_t equations = RUNS_STEPS && sparse ? NEQ : 0;
  expect_model(work_array_limit_mb(words, input_heap_bytes(NP, NET)),
               mapped_with_work_array_mb(words), equations, terms_bound(equations, NP));
}

}  // namespace zirf
