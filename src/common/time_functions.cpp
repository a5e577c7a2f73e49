#include "common/time_functions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string_view>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

TfWarned TFWARNED;

namespace {

// TABF(m, k, j), 1-based.
inline double tabf(const double* FN, int NTABFT, int m, int k, int j) {
  return FN[(m - 1) + 2 * static_cast<int64_t>(k - 1) + 2 * static_cast<int64_t>(NTABFT) * (j - 1)];
}

// Two times closer than this are one point of a table: a relative 1.0E-10,
// as the interval search enlarges its key, and the least time TIMFUN takes,
// which stands for 0.
double same_time(double a, double b) {
  return 1.0E-10 * std::max(std::fabs(a), std::fabs(b)) + 1.0E-20;
}

// True the first time function IFN of table FN asks; it is noted then.
bool first_warning(const double* FN, int IFN) {
  std::vector<std::pair<const double*, int>>& warned = TFWARNED.FUNCS;
  if (std::find(warned.begin(), warned.end(), std::pair{FN, IFN}) != warned.end()) return false;
  warned.emplace_back(FN, IFN);
  return true;
}

// The two lines of a time outside a table and the line FORMAT that says what
// the function takes there, on the console and on the listing.
void warn_outside(int IUNIT, std::string_view FORMAT, std::initializer_list<FArg> ITEMS) {
  for (std::ostream* os : {&console(), &chan(IUNIT)}) {
    fline(*os, {"WRONG DATA INPUT FOR TIME FUNCTION"});
    fline(*os, {"TIME STEP OVER SIZE OF TIME FUNCTION"});
    fwrite(*os, FORMAT, ITEMS);
  }
}

}  // namespace

TfValue tf_value(const double* FN, double T, int NPTS, int IFN, int NTABFT) {
  const double key = T + T / 1.0E10;
  for (int i = 1; i <= NPTS - 1; ++i) {
    const double t0 = tabf(FN, NTABFT, 1, IFN, i);
    const double t1 = tabf(FN, NTABFT, 1, IFN, i + 1);
    if (t0 < key && key < t1) {
      const double f0 = tabf(FN, NTABFT, 2, IFN, i);
      const double f1 = tabf(FN, NTABFT, 2, IFN, i + 1);
      return {f0 + (T - t0) / (t1 - t0) * (f1 - f0), true};
    }
  }
  if (NPTS < 1) return {0.0, false};
  const double first = tabf(FN, NTABFT, 1, IFN, 1), last = tabf(FN, NTABFT, 1, IFN, NPTS);
  const int end = std::fabs(T - last) <= std::fabs(T - first) ? NPTS : 1;
  const double t_end = tabf(FN, NTABFT, 1, IFN, end);
  return {tabf(FN, NTABFT, 2, IFN, end), std::fabs(T - t_end) <= same_time(T, t_end)};
}

void TIMFUN(const double* FN, double& VALUE, double& T, int NPTS, int IFN, int NTABFT, int IUNIT) {
  if (T < 1.0E-20) T = 1.0E-20;
  const TfValue v = tf_value(FN, T, NPTS, IFN, NTABFT);
  VALUE = v.VALUE;
  if (v.INSIDE || !first_warning(FN, IFN)) return;
  if (NPTS < 1) {
    warn_outside(IUNIT,
                 "(' TIME FUNCTION',I5,' HAS NO POINTS: IT TAKES THE VALUE 0 AT EVERY TIME,',"
                 "' AND THIS WARNING IS NOT REPEATED FOR IT')",
                 {IFN});
    return;
  }
  warn_outside(IUNIT,
               "(' TIME FUNCTION',I5,': NO INTERVAL OF ITS POINTS (',1PE11.4,' TO',E12.4,"
               "') HOLDS TIME',E12.4,'; IT TAKES THE VALUE',E12.4,' OF ITS NEAREST END THERE,',"
               "' AND THIS WARNING IS NOT REPEATED FOR IT')",
               {IFN, tabf(FN, NTABFT, 1, IFN, 1), tabf(FN, NTABFT, 1, IFN, NPTS), T, VALUE});
}

void PRESVAL(double* GNODE, const double* ZADVR, const int32_t* NZAD, const double* TABF, double& T,
             const int32_t* ITFMAX, int NTABFT, int IUNIT, int NUMZAD) {
  for (int n = 1; n <= NUMZAD; ++n) {
    const int node = NZAD[3 * (n - 1)];
    const int kind = NZAD[3 * (n - 1) + 1];
    const int ifn = NZAD[3 * (n - 1) + 2];
    double X = 0.0;
    TIMFUN(TABF, X, T, ITFMAX[ifn - 1], ifn, NTABFT, IUNIT);
    GNODE[22 * static_cast<int64_t>(node - 1) + 2 * (kind - 1) + 1] = X * ZADVR[n - 1];
  }
}

}  // namespace zirf
