// The limit a whole run is estimated to need, from the figures it is given:
// the guess of the factorisation before the analysis lies above what the
// solver estimated for meshes of every family measured, and the limit holds
// every later stage.
#include "solvers/run_memory_estimate.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "solvers/sparse_memory_rules.h"

using namespace zirf;

namespace {

// Meshes whose first sparse system the solver analysed: nodes, equations,
// terms and the solver's estimate of the factorisation without allowance,
// MB. Before the analysis the guess from the exact terms must reach the
// estimate, and so must the guess from the bound of the terms that the
// first step makes from the equations and nodes alone.
TEST(RunMemoryEstimate, GuessOfTheFactorisationReachesTheSolversEstimate) {
  struct Case {
    const char* mesh;
    int64_t nodes, equations, terms;
    double need;
  } cases[] = {
      {"8-node cube 16^3, penalty", 4913, 10125, 715563, 76.0},
      {"Couette box 24x16x16, penalty", 7225, 12750, 615244, 77.1},
      {"8-node heated cube 20^3", 9261, 28956, 2774200, 384.9},
      {"9-node heated cube 12^3", 3925, 7579, 604057, 43.4},
      {"9-node heated cube 20^3", 17261, 36955, 3233017, 396.9},
      {"5-function tetrahedra 8^3", 3801, 10973, 325921, 12.9},
      {"5-function tetrahedra 12^3", 12565, 37293, 1220641, 69.4},
      {"5-function heated tetrahedra 20^3", 57261, 230216, 10264572, 861.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    EXPECT_GE(factorisation_guess_mb(c.equations, c.terms), c.need);
    EXPECT_GE(factorisation_guess_mb(c.equations, terms_bound(c.equations, c.nodes)), c.need);
  }
}

// A bound of the terms is no more than every equation coupled to every
// other, and nothing without equations or nodes.
TEST(RunMemoryEstimate, TermsBoundStaysWithinTheWholeMatrix) {
  EXPECT_EQ(terms_bound(10, 3), 100);
  EXPECT_EQ(terms_bound(3000, 1000), 3000 * 105);
  EXPECT_EQ(terms_bound(0, 1000), 0);
  EXPECT_EQ(terms_bound(100, 0), 0);
}

// The limit holds what is mapped now, the factorisation's working space
// with the allowance later systems may take (or the larger one a system
// took), the BLAS buffers still to map, the solver's margin, the assembler's
// terms while it does not hold them yet and the later stages; or the limit
// the input phase needs, when that is more. The ordering's need counts when
// it is the larger.
TEST(RunMemoryEstimate, WholeRunHoldsEveryLaterStage) {
  RunMemoryFigures F;
  F.mapped = 200.0;
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F), 200.0 + kLaterStagesMb);
  F.input = 900.0;
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F), 900.0);
  F.input = 0.0;

  F.equations = 10000;
  F.terms = 700000;
  F.terms_held = true;
  F.factorisation = 80.0;
  F.blas = 142.6;
  const double space = 80.0 * (1.0 + kServingAllowance / 100.0);
  const double held = 200.0 + space + 142.6 + solver_margin_mb(80.0) + kLaterStagesMb;
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F), held);

  F.allowance = 400;
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F), held + 80.0 * (4.0 - kServingAllowance / 100.0));
  F.allowance = 0;

  F.terms_held = false;
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F), held + kAssemblerBytesPerTerm * 700000 / 1.0E6);
  F.terms_held = true;

  // Before the analysis the guess stands for the solver's estimate.
  F.factorisation = 0.0;
  const double guess = factorisation_guess_mb(10000, 700000);
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F), 200.0 + guess * (1.0 + kServingAllowance / 100.0) +
                                               142.6 + solver_margin_mb(guess) + kLaterStagesMb);

  // A matrix of many equations and few terms: its ordering needs more than
  // its factorisation.
  F.equations = 2000000;
  F.terms = 2000000;
  F.factorisation = 1.0;
  F.blas = 0.0;
  EXPECT_DOUBLE_EQ(whole_run_megabytes(F),
                   200.0 + ordering_megabytes(2000000, 2000000) + kLaterStagesMb);
}

}  // namespace
