#include "control/pv_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

namespace {

constexpr double kPaPerMmHg = 133.33200073242188;

// The table reads up to index N + 3; entries nobody wrote hold 0.
double& at(std::vector<double>& v, int i) {
  if (v.size() <= static_cast<size_t>(i)) v.resize(static_cast<size_t>(i) + 1, 0.0);
  return v[static_cast<size_t>(i)];
}

}  // namespace

void PVCHANGE(int K, const double* CORD, const double* CCORD, int NP) {
  int imin = 1, imax = 1;
  for (int i = 2; i <= NP; ++i) {
    if (XYZ(CCORD, 1, i) < XYZ(CCORD, 1, imin)) imin = i;
    if (XYZ(CCORD, 1, i) > XYZ(CCORD, 1, imax)) imax = i;
  }
  const double L0 = XYZ(CORD, 1, imax) - XYZ(CORD, 1, imin);
  const double L = XYZ(CCORD, 1, imax) - XYZ(CCORD, 1, imin);
  at(PVTAB.CH, K) = (L - L0) * 100.0 / L0;
}

void PVDIAGRAM(int N, double DT, double T0) {
  auto& VOLA = PVTAB.VOLA;
  auto& VOLB = PVTAB.VOLB;
  auto& CH = PVTAB.CH;
  // Row 0 repeats step 1 and row N + 1 step N; the change past the last step
  // is the last step's, so that no row adds work that no step did.
  for (int i = N + 1; i <= N + 3; ++i) at(CH, i) = at(CH, N);
  const auto step_of = [N](int i) { return std::clamp(i, 1, N); };
  for (int k = 1; k <= N; ++k)
    if (!(at(VOLA, k) > 0.0)) {
      console() << " pvDiagram.csv IS NOT WRITTEN: STEP " << k
                << " HAS NO FLUID VOLUME TO TAKE A MEAN PRESSURE OVER" << std::endl;
      return;
    }
  static const char* const kColumns[6] = {"TIME", "VOLUME", "PRESSURE", "CHANGE", "MMHG", "W"};
  std::vector<std::array<double, 6>> rows;
  // The rising share is taken over the first 0.6 of the table's own clock,
  // counted from T0: on the time itself a restart past 0.6 had no row in it.
  double elapsed = 0.0, W = 0.0;
  double rise_len = 0.0, fall_len = 0.0;
  int rises = 0, falls = 0;
  for (int i = 0; i <= N + 1; ++i) {
    const int k = step_of(i);
    const double V = at(VOLA, k);
    const double P = at(VOLB, k) / V;
    const double C = at(CH, k);
    const double a = (at(CH, i + 2) - at(CH, i + 1)) / (-DT) * P / kPaPerMmHg;
    const double b = (at(CH, i + 1) - C) / (-DT) * P / kPaPerMmHg;
    const double W0 = W;
    W = W + (a + b) * (0.5 * DT);
    rows.push_back({T0 + elapsed, V, P, C, P / kPaPerMmHg, W});
    for (int c = 0; c < 6; ++c)
      if (!std::isfinite(rows.back()[c])) {
        console() << " pvDiagram.csv IS NOT WRITTEN: ITS " << kColumns[c] << " AT STEP " << k
                  << " IS NOT A FINITE NUMBER" << std::endl;
        return;
      }
    if (elapsed < 0.6) {
      if (W > W0) {
        ++rises;
        rise_len += std::sqrt((W - W0) * (W - W0) + DT * DT);
      } else if (W < W0) {
        ++falls;
        fall_len += std::sqrt((W0 - W) * (W0 - W) + DT * DT);
      }
    }
    elapsed = elapsed + DT;
  }
  open_output(kPvChannel, "pvDiagram.csv");
  for (const auto& r : rows)
    fwrite(kPvChannel, "(5(E18.9,','),E18.9)", {r[0], r[1], r[2], r[3], r[4], r[5]});
  // A W that neither rose nor fell over that time (a run shorter than it,
  // or a wall that never moved) has no rising share: 0.0 is written and the
  // user is told, instead of 0/0 in the table.
  const double mr = rises > 0 ? rise_len / rises : 0.0;
  const double mf = falls > 0 ? fall_len / falls : 0.0;
  double share = 0.0;
  if (mr + mf > 0.0) share = 100.0 * mr / (mr + mf);
  else
    console()
        << " THE RISING SHARE OF THE PRESSURE-VOLUME LOOP IS UNDEFINED FOR THIS RUN (NO RISE OR"
           " FALL BEFORE T="
        << T0 + 0.6 << "): 0.0 IS WRITTEN FOR IT" << std::endl;
  fwrite(kPvChannel, "(E18.9)", {share});
}

}  // namespace zirf
