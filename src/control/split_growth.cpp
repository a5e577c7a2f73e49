/*
 * Compares each step's velocity change with the last one through sums gathered in one pass over
 * the nodes, and overwrites the change stored in SPLITGROWTH, so each step must be passed in once
 * and in order.
 */
#include "control/split_growth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

SplitGrowth SPLITGROWTH;

namespace {

[[maybe_unused]] const bool kReset = register_reset([] { SPLITGROWTH = {}; });

}  // namespace

int split_step_growth(const double* GNODE, int NP, int KOR) {
  SplitGrowth& g = SPLITGROWTH;
  const size_t n = 3 * static_cast<size_t>(NP);
  if (KOR == 1 || g.last.size() != n) g = SplitGrowth{std::vector<double>(n, 0.0)};
  double dd = 0.0, dl = 0.0, ll = 0.0, vv = 0.0;
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 3; ++k) {
      const double d = CURVAL(GNODE, k, i) - PREVVAL(GNODE, k, i);
      double& l = g.last[3 * static_cast<size_t>(i - 1) + (k - 1)];
      dd += d * d;
      dl += d * l;
      ll += l * l;
      vv += CURVAL(GNODE, k, i) * CURVAL(GNODE, k, i);
      l = d;
    }
  g.largest = std::max(g.largest, std::sqrt(vv));
  const bool above_rounding = std::sqrt(ll) > 1.0E-10 * g.largest;
  // Reversed and enlarged: the change's part along the last one is opposite
  // to it and longer.
  if (ll > 0.0 && above_rounding && dl < -ll) {
    // A last change of 2 followed by -3 gives dl = -6, below -ll = -4, and counts; -1.5 gives -3
    // and ends the streak.
    if (g.streak == 0) g.before = std::sqrt(ll);
    ++g.streak;
  } else {
    g.streak = 0;
  }
  // Both limits must hold: reversals growing 1.2 times a step stand at 4.3 times before after 8
  // steps, and are reported at the 13th, at 10.7 times.
  if (g.streak >= kGrowthSteps && std::sqrt(dd) >= kGrowthFactor * g.before) return g.streak;
  return 0;
}

}  // namespace zirf
