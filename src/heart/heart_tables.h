#pragma once
// The curve tables of the heart-wall material in the work array, and where an
// entry of each lies. Sizes come from HEARTC: NL stretch levels, NC curves per
// level, NP points per stretch curve, NLS shear levels, NCS shear components,
// NPS points per shear curve. Indices are 1-based, first index fastest.
#include <cstdint>

#include "common/records.h"

namespace zirf {

// A stress at zero shear at or below this is no stress: the curve passes
// through the origin and needs no rescale (1.0E-11 held in single precision).
constexpr double kZeroShear = 9.999999960041972e-12;

struct HeartTables {
  int32_t* NCURVLEV;   // (NL) curves given at each level
  double* STRCURV;     // (2, NL, NC, NP, 2) direction, level, curve, point, x|y
  double* STRCURVR;    // reverse curves; null when not read
  int32_t* STRNPT;     // (2, NL, NC)
  int32_t* STRNPTR;    // null when not read
  double* STRETCHMAX;  // (NL)
  double* STRRATIO;    // (2, NL, NC, 2) last index 1 loading, 2 reverse
  double* COMPCURV;    // (2, NPTMAXC); null when not reserved
  double* SHRCURV;     // (NLS, NCS, NPS, 2) level, component, point, x|y
  double* SHRCURVR;    // null when not read
  int32_t* SHRNPT;     // (NLS, NCS)
  int32_t* SHRNPTR;    // null when not read
  double* SHEARMAX;    // (NLS)
};

// Views of the tables that HOLZINPUT reserved, by the pointers of HEARTC and HOLZOPT.
HeartTables heart_tables();

inline int64_t strcurv_at(int D, int L, int K, int I, int c) {
  const HeartC& h = HEARTC;
  return (D - 1) + 2 * ((L - 1) + int64_t{h.NLEVELSTR} *
                                      ((K - 1) + int64_t{h.NCURVESTR} *
                                                     ((I - 1) + int64_t{h.NPTMAXSTR} * (c - 1))));
}
inline int64_t strnpt_at(int D, int L, int K) {
  return (D - 1) + 2 * ((L - 1) + int64_t{HEARTC.NLEVELSTR} * (K - 1));
}
inline int64_t strratio_at(int D, int L, int K, int KIND) {
  const HeartC& h = HEARTC;
  return (D - 1) +
         2 * ((L - 1) + int64_t{h.NLEVELSTR} * ((K - 1) + int64_t{h.NCURVESTR} * (KIND - 1)));
}
inline int64_t shrcurv_at(int L, int K, int I, int c) {
  const HeartC& h = HEARTC;
  return (L - 1) + int64_t{h.NLEVELSH} *
                       ((K - 1) + int64_t{h.NCOMPONSH} * ((I - 1) + int64_t{h.NPTMAXSH} * (c - 1)));
}
inline int64_t shrnpt_at(int L, int K) { return (L - 1) + int64_t{HEARTC.NLEVELSH} * (K - 1); }

// Copies loading or reverse stretch curve (D, L, K) of N points into pairs XY.
inline void copy_stretch_curve(const double* CURV, int D, int L, int K, int N, double* XY) {
  for (int I = 1; I <= N; ++I) {
    XY[2 * (I - 1)] = CURV[strcurv_at(D, L, K, I, 1)];
    XY[2 * (I - 1) + 1] = CURV[strcurv_at(D, L, K, I, 2)];
  }
}

// Copies shear curve (L, K) of N points into pairs XY.
inline void copy_shear_curve(const double* CURV, int L, int K, int N, double* XY) {
  for (int I = 1; I <= N; ++I) {
    XY[2 * (I - 1)] = CURV[shrcurv_at(L, K, I, 1)];
    XY[2 * (I - 1) + 1] = CURV[shrcurv_at(L, K, I, 2)];
  }
}

// Stress at zero shear of a curve of N >= 1 pairs by the evaluation rule.
double zero_shear_stress(const double* XY, int N);

}  // namespace zirf
