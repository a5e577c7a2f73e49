/*
 * Takes a current cubic in the shifted potential off one block of an element's right-hand side,
 * looking up each node's recovery variable through the element row.
 */
#include "heart/ion_current.h"

#include "common/node_rows.h"

namespace zirf {

namespace {

constexpr double kCubicGain = 2599.9999046325684;
constexpr double kThreshold = 0.12999999523162842;
constexpr double kRecoveryGain = 1000.0;

}  // namespace

double ionic_current(double u, double w) {
  const double b = u + kIonRestShift;
  return kCubicGain * b * (kThreshold - b / kIonRange) * (1.0 - b / kIonRange) +
         kRecoveryGain * w * b;
}

void IONCURR(double* R, const double* U, const double* WREC, const int32_t* NEL, int NDIM,
             int NLM) {
  if (NDIM < 1) return;
  const int NP4 = NDIM == 11 ? 11 : 4;
  const int32_t* row = NEL + static_cast<int64_t>(NLM - 1) * (NDIM + 1);
  for (int i = 1; i <= NDIM; ++i) {
    // Counted from zero, NDIM 4 gives entries 16 to 19 and NDIM 11 gives 44 to 54.
    const int p = 3 * NDIM + NP4 + i - 1;
    const double w = WREC != nullptr ? WREC[3 * static_cast<int64_t>(row[i - 1] - 1)] : 0.0;
    R[p] -= ionic_current(U[p], w);
  }
}

}  // namespace zirf
