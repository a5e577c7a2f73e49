#include "control/step_monitor.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/time_functions.h"

namespace zirf {

namespace {

double distance(const double* CORD, int a, int b) {
  double s = 0.0;
  for (int j = 1; j <= 3; ++j) {
    const double d = XYZ(CORD, j, a) - XYZ(CORD, j, b);
    s += d * d;
  }
  return std::sqrt(s);
}

// Heron's rule on the side lengths of the triangle (a, b, c).
double triangle_area(const double* CORD, int a, int b, int c) {
  const double la = distance(CORD, a, b), lb = distance(CORD, b, c), lc = distance(CORD, c, a);
  const double s = (la + lb + lc) * 0.5;
  return std::sqrt((s - la) * s * (s - lb) * (s - lc));
}

}  // namespace

void PRESTAB(const double* P, int NET, int NETIP, int IUNIT, int NGAUS, int IDPRIT, double PENALT) {
  if (MOVBND.MOTCODE != 0 || PENALT <= 0.0) return;
  fline(IUNIT, {"   ELEMENT   ", "  PRESSURE  "});
  if (NET < 1 || (NETIP != 2 && NETIP != 3)) return;
  // Never more values than an element row holds.
  const int wanted = NETIP == 2 ? (NGAUS - 1) * (NGAUS - 1) : 1;
  const int n = std::clamp(wanted, 0, std::max(IDPRIT, 0));
  std::vector<FArg> items;
  for (int i = 1; i <= NET; ++i) {
    items.clear();
    items.emplace_back(i);
    for (int k = 0; k < n; ++k) items.emplace_back(P[static_cast<int64_t>(i - 1) * IDPRIT + k]);
    fwrite(IUNIT, "(I10,4D13.5)", items);
  }
}

void STEPMON(const double* TABF, const int32_t* ITFMAX, int NTABFT, int /*IUNIT*/,
             const double* GNODE, int NP, int KOR, const int32_t* NGPSIL, const double* CORD,
             int MAXSIL, const int32_t* NTABF, double T0) {
  // The index is built from time function 1; a model without time functions
  // has none to read.
  if (NTABFT < 1) return;
  if (KOR == 1) {
    double pmax = -1.0E10;
    for (int i = 1; i <= NP; ++i) pmax = std::max(pmax, std::fabs(CURVAL(GNODE, 4, i)));
    PVTAB.PMAX1 = pmax;
    return;
  }
  if (KOR != NTABF[0]) return;

  double AREA = 0.0;
  for (int s = 0; s < MAXSIL; ++s) {
    const int32_t* w = NGPSIL + 8 * static_cast<int64_t>(s);
    const int k1 = w[1], k2 = w[2], k3 = w[3], k4 = w[4];
    AREA += triangle_area(CORD, k1, k2, k3);
    // A face with no fourth node is a triangle: its own area is all it has.
    if (k4 != 0) AREA += triangle_area(CORD, k1, k3, k4);
  }

  // Function 1 as the prescribed values see it: a time on a point of its
  // table takes that point's value, a time past its ends the nearer end's.
  // The step count read as a time need not be a time of the run: no warning.
  // A restart reads the loads of its own clock, which starts at T0.
  const double V1 = tf_value(TABF, T0 + 1.0, ITFMAX[0], 1, NTABFT).VALUE;
  const double V2 = tf_value(TABF, T0 + NTABF[0], ITFMAX[0], 1, NTABFT).VALUE;
  const double F1 = V1 * AREA, F2 = V2 * AREA;
  fwrite(kMonitorChannel, "(3E13.5)", {V1, V2, AREA});
  fwrite(kMonitorChannel, "(2E13.5)", {F1, F2});

  double DP = -1.0E10;
  for (int i = 1; i <= NP; ++i) {
    DP = std::max(DP, std::fabs(CURVAL(GNODE, 4, i)) - std::fabs(PREVVAL(GNODE, 4, i)));
  }
  const double PMAX1 = PVTAB.PMAX1;
  // Without a loaded area (no traction surface), with the same function
  // value at both times or a zero one, the curve's coefficients have a zero
  // divisor and the index means nothing for the model: 0.0 is written for it,
  // and the user is told which of the causes it is (the index is formed once
  // per run).
  const double divisor = F2 * (F1 - F2);
  const bool defined = divisor != 0.0 && F1 != 0.0;
  double MEAN = 0.0;
  if (defined) {
    const double B = (2.0 * PMAX1 - DP) / divisor;
    const double Acoef = PMAX1 / F1 - F1 * B;
    double sum = 0.0;
    for (int i = 0; i <= 40000; ++i) {
      const double x = 0.1 * i;
      sum += Acoef * x + B * x * x;
    }
    MEAN = sum / 40001.0;
  } else {
    console() << " THE MONITORED PRESSURE INDEX IS UNDEFINED FOR THIS MODEL: 0.0 IS WRITTEN FOR IT"
              << std::endl;
    if (AREA == 0.0) fline(console(), {"NO FACE CARRIES A SURFACE LOAD: THE LOADED AREA IS 0"});
    else if (T0 == 0.0)
      fwrite(console(),
             "(' LOADED AREA',1PE13.5,'; TIME FUNCTION 1 IS',E13.5,' AT 1.0 AND',E13.5,' AT ',A,"
             "'.0 (THE STEP COUNT OF PERIOD 1): THE INDEX NEEDS TWO DIFFERENT VALUES, NEITHER 0')",
             {AREA, V1, V2, std::to_string(NTABF[0])});
    else
      fwrite(console(),
             "(' LOADED AREA',1PE13.5,'; TIME FUNCTION 1 IS',E13.5,' AT',E13.5,' AND',E13.5,' AT',"
             "E13.5,' (THE RESTART''S TIME PLUS 1 AND PLUS THE STEP COUNT OF PERIOD 1): THE "
             "INDEX NEEDS TWO DIFFERENT VALUES, NEITHER 0')",
             {AREA, V1, T0 + 1.0, V2, T0 + NTABF[0]});
  }
  fwrite(kMonitorChannel, "(3E13.5)", {PMAX1, DP, MEAN});

  double S = 13332.0;
  while (MEAN > S) S = 10.0 * S;
  open_output(kMonitorIndexChannel, "vFAI.txt");
  fline(kMonitorIndexChannel, {defined ? 1.0 - MEAN / S : 0.0});
}

}  // namespace zirf
