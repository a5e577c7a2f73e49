#include "heart/ion_current.h"

#include "common/node_rows.h"

namespace zirf {

namespace {

constexpr double kRestShift = 0.08500000089406967;
constexpr double kCubicGain = 2599.9999046325684;
constexpr double kThreshold = 0.12999999523162842;
constexpr double kRange = 0.11999999731779099;
constexpr double kRecoveryGain = 1000.0;
constexpr double kRecoveryRate = 13.199999928474426;

}  // namespace

double ionic_current(double u, double w) {
  const double b = u + kRestShift;
  return kCubicGain * b * (kThreshold - b / kRange) * (1.0 - b / kRange) + kRecoveryGain * w * b;
}

void IONCURR(double* R, const double* U, const double* WREC, const int32_t* NEL, int NDIM,
             int NLM) {
  if (NDIM < 1) return;
  const int NP4 = NDIM == 11 ? 11 : 4;
  const int32_t* row = NEL + static_cast<int64_t>(NLM - 1) * (NDIM + 1);
  for (int i = 1; i <= NDIM; ++i) {
    const int p = 3 * NDIM + NP4 + i - 1;
    const double w = WREC != nullptr ? WREC[3 * static_cast<int64_t>(row[i - 1] - 1)] : 0.0;
    R[p] -= ionic_current(U[p], w);
  }
}

void IONCURRND(double* R, const double* GNODE, const double* WREC, int NP) {
  for (int i = 1; i <= NP; ++i)
    R[i - 1] -= ionic_current(PREVVAL(GNODE, 5, i), WREC[3 * static_cast<int64_t>(i - 1)]);
}

void IONWUPD(double* WREC, int NP, const double* GNODE, int INIT, double DT) {
  if (NP < 1) return;
  if (INIT == 1)
    for (int i = 1; i <= NP; ++i) WREC[3 * (i - 1)] = WREC[3 * (i - 1) + 1] = 0.0;
  for (int i = 1; i <= NP; ++i) {
    const double v = (CURVAL(GNODE, 5, i) + kRestShift) / kRange;
    double& w = WREC[3 * static_cast<int64_t>(i - 1)];
    w = w + kRecoveryRate * DT * (v - w);
  }
}

}  // namespace zirf
