#pragma once
// The split-step scheme past its stable step: its explicit update turns the
// change of a step back against the change of the step before, and larger,
// step after step, until the values stop being numbers. A run that ended
// before then ended as a success with that growth in its result files.
#include <vector>

namespace zirf {

// What the run keeps from step to step to see it.
struct SplitGrowth {
  std::vector<double> last;  // the velocity change of the last step, 3 per node
  double largest = 0.0;      // the largest norm of the velocities so far
  int streak = 0;            // steps in a row whose change reversed and enlarged the last
  double before = 0.0;       // the norm of the change of the step before the streak
};
extern SplitGrowth SPLITGROWTH;

// Steps in a row, and the factor over them, that make a growth: a stable
// update shrinks every mode it reverses, so neither is reached by rounding
// or by a flow that settles or follows its loads.
constexpr int kGrowthSteps = 8;
constexpr double kGrowthFactor = 10.0;

// Takes the change of the step that GNODE holds (the current minus the
// previous velocities of the NP nodes; KOR 1 starts the record afresh) and
// returns the length of the streak once the changes have reversed and grown
// for kGrowthSteps steps in a row and to kGrowthFactor times the change
// before them; 0 otherwise. Changes below 1.0E-10 of the largest velocities
// (rounding) start no streak.
int split_step_growth(const double* GNODE, int NP, int KOR);

}  // namespace zirf
