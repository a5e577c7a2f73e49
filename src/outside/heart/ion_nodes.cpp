/*
 * Subtracts the ionic current from nodal residuals and advances the recovery variable, the first
 * real of each node's three-real record.
 */
#include "outside/heart/ion_nodes.h"

#include <cstdint>

#include "common/node_rows.h"
#include "heart/ion_current.h"

namespace zirf {
namespace {

constexpr double kRecoveryRate = 13.199999928474426;

}  // namespace

void IONCURRND(double* R, const double* GNODE, const double* WREC, int NP) {
  for (int i = 1; i <= NP; ++i)
    R[i - 1] -= ionic_current(PREVVAL(GNODE, 5, i), WREC[3 * static_cast<int64_t>(i - 1)]);
}

void IONWUPD(double* WREC, int NP, const double* GNODE, int INIT, double DT) {
  if (NP < 1) return;
  if (INIT == 1)
    for (int i = 1; i <= NP; ++i) WREC[3 * (i - 1)] = WREC[3 * (i - 1) + 1] = 0.0;
  for (int i = 1; i <= NP; ++i) {
    const double v = (CURVAL(GNODE, 5, i) + kIonRestShift) / kIonRange;
    double& w = WREC[3 * static_cast<int64_t>(i - 1)];
    // From w = 0 towards v = 1 a DT of 0.01 gives 0.132; a DT above 1 / 13.2 overshoots v.
    w = w + kRecoveryRate * DT * (v - w);
  }
}

}  // namespace zirf
