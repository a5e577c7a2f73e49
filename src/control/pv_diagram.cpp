#include "control/pv_diagram.h"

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

void PVDIAGRAM(int N, double DT) {
  auto& VOLA = PVTAB.VOLA;
  auto& VOLB = PVTAB.VOLB;
  auto& CH = PVTAB.CH;
  open_output(kPvChannel, "pvDiagram.csv");
  at(CH, N + 2) = at(CH, 1);
  at(CH, N + 3) = at(CH, 1);
  double t = 0.0, W = 0.0;
  double rise_len = 0.0, fall_len = 0.0;
  int rises = 0, falls = 0;
  for (int i = 0; i <= N + 1; ++i) {
    const bool inner = i >= 1 && i <= N;
    const double V = (i >= 1 && i <= N - 2) ? at(VOLA, i) : at(VOLA, 1);
    const double P = inner ? at(VOLB, i) / at(VOLA, i) : at(VOLB, 1) / at(VOLA, 1);
    const double C = inner ? at(CH, i) : at(CH, 1);
    const double a = (at(CH, i + 2) - at(CH, i + 1)) / (-DT) * P / kPaPerMmHg;
    const double b = (at(CH, i + 1) - C) / (-DT) * P / kPaPerMmHg;
    const double W0 = W;
    W = W + (a + b) * (0.5 * DT);
    fwrite(kPvChannel, "(5(E18.9,','),E18.9)", {t, V, P, C, P / kPaPerMmHg, W});
    if (t < 0.6) {
      if (W > W0) {
        ++rises;
        rise_len += std::sqrt((W - W0) * (W - W0) + DT * DT);
      } else if (W < W0) {
        ++falls;
        fall_len += std::sqrt((W0 - W) * (W0 - W) + DT * DT);
      }
    }
    t = t + DT;
  }
  // A W that neither rose nor fell before t = 0.6 (a run shorter than that,
  // or a wall that never moved) has no rising share: 0.0 is written and the
  // user is told, instead of 0/0 in the table.
  const double mr = rises > 0 ? rise_len / rises : 0.0;
  const double mf = falls > 0 ? fall_len / falls : 0.0;
  double share = 0.0;
  if (mr + mf > 0.0) share = 100.0 * mr / (mr + mf);
  else
    console()
        << " THE RISING SHARE OF THE PRESSURE-VOLUME LOOP IS UNDEFINED FOR THIS RUN (NO RISE OR"
           " FALL BEFORE T=0.6): 0.0 IS WRITTEN FOR IT"
        << std::endl;
  fwrite(kPvChannel, "(E18.9)", {share});
}

}  // namespace zirf
