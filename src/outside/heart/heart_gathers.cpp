/*
 * Copies curve pairs and point state into small contiguous blocks and moves curve bracket indices
 * up to the current values. The routines share no state. Point, pair and bracket numbers count
 * from 1 while the loops count from 0, hence the many IP - 1 and K - 1 offsets. Where a size limit
 * applies, it is tested before anything is written to the output.
 */
#include "outside/heart/heart_gathers.h"

#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

[[noreturn]] void refuse(const char* routine, const char* item, int value, int most) {
  const std::string msg = std::string(" *** STOP in ") + routine + ": " + item + " = " +
                          std::to_string(value) + " is above " + std::to_string(most);
  console() << msg << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
  stop_run(kStopFailure);
}

void gather(const double* const* S, int NS, double* OUT, int IP, int NCOMP) {
  // Columns of OUT lie 6 words apart whatever NCOMP is, so a seventh value would land in the next
  // column.
  if (NCOMP > 6) refuse("GATHSTATE", "NCOMP", NCOMP, 6);
  for (int i = 0; i < NCOMP; ++i)
    for (int c = 0; c < NS; ++c) OUT[i + 6 * c] = S[c][int64_t{IP - 1} * NCOMP + i];
}

// The first j of K + 1..N with T(j) > W, or N; K itself while W <= T(K).
int bracket_up(const double* T, int N, int K, double W) {
  // Entry K is read at once, so K must already lie in 1..N. With T = 0, 1, 2, K = 1 and W = 1.5
  // the result is 3.
  if (!(W > T[K - 1])) return K;
  for (int j = K + 1; j <= N; ++j)
    if (T[j - 1] > W) return j;
  return N;
}

}  // namespace

void GATHPAIRS(const double* TAB, double* OUT, int IP, int STRIDE, int COUNT) {
  for (int i = 0; i < COUNT; ++i) {
    const int64_t pair = int64_t{IP - 1} + int64_t{i} * STRIDE;
    OUT[2 * i] = TAB[2 * pair];
    OUT[2 * i + 1] = TAB[2 * pair + 1];
  }
}

void GATHSTATE(const double* S1, const double* S2, const double* S3, double* OUT, int IP,
               int NCOMP) {
  const double* S[3] = {S1, S2, S3};
  gather(S, 3, OUT, IP, NCOMP);
}

void GATHSTATE2(const double* S1, const double* S2, double* OUT, int IP, int NCOMP) {
  const double* S[2] = {S1, S2};
  gather(S, 2, OUT, IP, NCOMP);
}

void BRACKUP(const double* V1, const double* V2, const double* V3, int32_t* IDX2, int32_t* IDX1,
             const double* TA, const double* TB, int NITEM, int NA, int NB, int NIDX) {
  if (NIDX > 3) refuse("BRACKUP", "NIDX", NIDX, 3);
  for (int i = 0; i < NITEM; ++i) {
    IDX1[i] = bracket_up(TB, NB, IDX1[i], V3[i]);
    const double w[3] = {V1[i], V2[i], V2[i]};
    for (int m = 0; m < NIDX; ++m) {
      int32_t& k = IDX2[m + int64_t{NIDX} * i];
      k = bracket_up(TA, NA, k, w[m]);
    }
  }
}

}  // namespace zirf
