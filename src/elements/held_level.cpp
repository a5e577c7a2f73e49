/*
 * Collects the prescribed pressures, averages their distance from the current ones and adds that
 * mean to the nodal and element pressures. The misses are measured before GNODE changes, which is
 * why SHIFT is added explicitly there.
 */
#include "elements/held_level.h"

#include <cmath>
#include <map>

#include "common/node_rows.h"
#include "common/time_functions.h"

namespace zirf {

HeldLevel shift_to_held_level(double* GNODE, const int32_t* INDEL, int NP, double* PRESEL, int NET,
                              int IDPRIT, const int32_t* NZAD, const double* ZADVR, int NUMZAD,
                              const double* TABF, const int32_t* ITFMAX, int NTABFT, double TIME) {
  std::map<int, double> held;
  for (int n = 1; n <= NUMZAD; ++n) {
    const int32_t* z = NZAD + 3 * int64_t{n - 1};
    // A node no element uses has no pressure to compare.
    if (z[1] != 4 || INDEL[z[0] - 1] == 0) continue;
    // Assigning by node keeps one entry per node, so a repeated card replaces the value and does
    // not weigh twice in the mean.
    held[z[0]] = ZADVR[n - 1] * tf_value(TABF, TIME, ITFMAX[z[2] - 1], z[2], NTABFT).VALUE;
  }
  HeldLevel out;
  out.HOLDS = static_cast<int>(held.size());
  if (held.empty()) return out;
  for (const auto& [node, value] : held) out.SHIFT += value - CURVAL(GNODE, 4, node);
  out.SHIFT /= out.HOLDS;
  for (const auto& [node, value] : held) {
    // Distances of 3 and 5 give SHIFT 4 and a miss of 1 at both; the strict comparison then keeps
    // the lower node number.
    const double miss = std::fabs(CURVAL(GNODE, 4, node) + out.SHIFT - value);
    if (out.NODE == 0 || miss > out.MISS) out.MISS = miss, out.NODE = node;
  }
  for (int i = 1; i <= NP; ++i)
    if (INDEL[i - 1] > 0) CURVAL(GNODE, 4, i) += out.SHIFT;
  for (int64_t k = 0; k < int64_t{NET} * IDPRIT; ++k) PRESEL[k] += out.SHIFT;
  return out;
}

}  // namespace zirf
