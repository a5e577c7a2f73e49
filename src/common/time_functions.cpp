#include "common/time_functions.h"

#include <cmath>

#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

namespace {
// TABF(m, k, j), 1-based.
inline double tabf(const double* FN, int NTABFT, int m, int k, int j) {
  return FN[(m - 1) + 2 * (k - 1) + 2 * static_cast<int64_t>(NTABFT) * (j - 1)];
}
}  // namespace

void TIMFUN(const double* FN, double& VALUE, double& T, int NPTS, int IFN, int NTABFT, int IUNIT) {
  if (T < 1.0E-20) T = 1.0E-20;
  const double key = T + T / 1.0E10;
  for (int i = 1; i <= NPTS - 1; ++i) {
    const double t0 = tabf(FN, NTABFT, 1, IFN, i);
    const double t1 = tabf(FN, NTABFT, 1, IFN, i + 1);
    if (t0 < key && key < t1) {
      const double f0 = tabf(FN, NTABFT, 2, IFN, i);
      const double f1 = tabf(FN, NTABFT, 2, IFN, i + 1);
      VALUE = f0 + (T - t0) / (t1 - t0) * (f1 - f0);
      return;
    }
  }
  fline(IUNIT, {"WRONG DATA INPUT FOR TIME FUNCTION"});
  fline(IUNIT, {"TIME STEP OVER SIZE OF TIME FUNCTION"});
}

void PRESVAL(double* GNODE, const double* ZADVR, const int32_t* NZAD, const double* TABF, double& T,
             const int32_t* ITFMAX, int NTABFT, int IUNIT, int NUMZAD) {
  // An entry whose time lies outside its table keeps the value of the entry
  // before it; the first entry of a call starts from 0.0.
  double X = 0.0;
  for (int n = 1; n <= NUMZAD; ++n) {
    const int node = NZAD[3 * (n - 1)];
    const int kind = NZAD[3 * (n - 1) + 1];
    const int ifn = NZAD[3 * (n - 1) + 2];
    TIMFUN(TABF, X, T, ITFMAX[ifn - 1], ifn, NTABFT, IUNIT);
    GNODE[22 * static_cast<int64_t>(node - 1) + 2 * (kind - 1) + 1] = X * ZADVR[n - 1];
  }
}

double TIMDRIVE(double T) {
  constexpr double pi = 3.141592653589793;
  const double w = 6.283185307179586 / MOVBND.MOTPER;
  const double a = MOVBND.MOTVOL;
  const double R = MOVBND.MOTR;
  const double C = MOVBND.MOTC;
  const double q = std::cbrt(1.0 + a);
  const double k = (q - 1.0) / (q + 1.0);
  const double g = 1.0 + k * std::sin(w * T);
  return 3.0 * w * (C + (a * 2500.0 * 1.7071085623775817 + R * R * R * pi * 0.5)) * k * (g * g) *
         std::cos(w * T) / (R * R * pi * 0.25);
}

}  // namespace zirf
