#pragma once
// A heart-wall material laid into the work array as the input leaves it, with
// one stretch level of one fibre and one sheet curve and one shear level of
// the given shear curves (loading curves only), and the fibre and normal
// vectors of the nodes.
#include <algorithm>
#include <array>
#include <vector>

#include "common/records.h"
#include "common/work_array.h"
#include "heart/heart_input.h"
#include "heart/heart_tables.h"

namespace zirf::solidtest {

using Curve = std::vector<std::array<double, 2>>;

struct HeartMaterial {
  Curve fibre = {}, sheet = {};
  std::vector<Curve> shear = {};  // one per shear component (3 or 6)
  int ISHRTYPE = 2;
  int IPENALTYH = 0, IPOISSON = 0, MIXHOLZ = 0, ICOMPRESH = 0;
  double PENALTYFAH = 0.0;
  Curve compressibility = {};  // read with IPENALTYH -1
};

// Fills HEARTC, HOLZOPT, SHEAR0 and the tables from TOP upward (limit NTOT).
inline void lay_heart_material(const HeartMaterial& m, int& TOP, int NTOT) {
  HeartC& h = HEARTC;
  h.ISTRTYPE = 2;
  h.NLEVELSTR = 1;
  h.NCURVESTR = 1;
  h.NPTMAXSTR = static_cast<int>(std::max(m.fibre.size(), m.sheet.size()));
  h.ISHRTYPE = m.ISHRTYPE;
  h.NLEVELSH = 1;
  h.NCOMPONSH = static_cast<int>(m.shear.size());
  h.NPTMAXSH = 1;
  for (const Curve& c : m.shear) h.NPTMAXSH = std::max(h.NPTMAXSH, static_cast<int>(c.size()));
  h.IRATCONV = 1;
  HolzOpt& o = HOLZOPT;
  o.IPENALTYH = m.IPENALTYH;
  o.IPOISSON = m.IPOISSON;
  o.MIXHOLZ = m.MIXHOLZ;
  o.ICOMPRESH = m.ICOMPRESH;
  o.PENALTYFAH = m.PENALTYFAH;
  o.NPTMAXC = static_cast<int>(m.compressibility.size());
  auto reals = [&](int& L, int64_t n) { RESERV(L, TOP, std::max<int64_t>(n, 1), 2, NTOT, 56); };
  auto ints = [&](int& L, int64_t n) { RESERV(L, TOP, std::max<int64_t>(n, 1), 1, NTOT, 56); };
  ints(h.LNCURVLEV, 1);
  reals(h.LSTRCURV, 4 * int64_t{h.NPTMAXSTR});
  ints(h.LSTRNPT, 2);
  reals(h.LSTRETCHMAX, 1);
  reals(h.LSTRRATIO, 4);
  if (o.IPOISSON == 0 || o.IPENALTYH < 0) reals(o.LCOMPCURV, 2 * int64_t{o.NPTMAXC});
  reals(h.LSHRCURV, 2 * int64_t{h.NCOMPONSH} * h.NPTMAXSH);
  ints(h.LSHRNPT, h.NCOMPONSH);
  if (h.ISHRTYPE == 1) {  // reverse shear curves are read with their loading ones, never used
    reals(h.LSHRCURVR, 2 * int64_t{h.NCOMPONSH} * h.NPTMAXSH);
    ints(h.LSHRNPTR, h.NCOMPONSH);
  }
  reals(h.LSHEARMAX, 1);
  const HeartTables T = heart_tables();
  T.NCURVLEV[0] = 1;
  T.STRETCHMAX[0] = 2.0;
  for (int D = 1; D <= 2; ++D) {
    const Curve& c = D == 1 ? m.fibre : m.sheet;
    T.STRNPT[strnpt_at(D, 1, 1)] = static_cast<int>(c.size());
    T.STRRATIO[strratio_at(D, 1, 1, 1)] = 1.0;
    for (size_t i = 0; i < c.size(); ++i)
      for (int x = 1; x <= 2; ++x)
        T.STRCURV[strcurv_at(D, 1, 1, static_cast<int>(i) + 1, x)] = c[i][x - 1];
  }
  for (size_t i = 0; i < m.compressibility.size(); ++i)
    for (int x = 0; x < 2; ++x) T.COMPCURV[2 * i + x] = m.compressibility[i][x];
  T.SHEARMAX[0] = 1.0;
  for (int K = 1; K <= h.NCOMPONSH; ++K) {
    const Curve& c = m.shear[K - 1];
    T.SHRNPT[shrnpt_at(1, K)] = static_cast<int>(c.size());
    for (size_t i = 0; i < c.size(); ++i)
      for (int x = 1; x <= 2; ++x)
        T.SHRCURV[shrcurv_at(1, K, static_cast<int>(i) + 1, x)] = c[i][x - 1];
  }
  HOLZSHEAR0(T.SHRCURV, T.SHRNPT, 1);
}

// The same fibre F and normal N at all NP nodes, in the arrays of SOLPTR and
// HEARTD, reserved from TOP upward.
inline void lay_heart_frames(int NP, std::array<double, 3> F, std::array<double, 3> N, int& TOP,
                             int NTOT) {
  SOLPTR.NFIB = 1;
  SOLPTR.IFIBMOD = 2;
  HEARTD.INORMALH = 1;
  RESERV(SOLPTR.LFIBDIR, TOP, 3 * int64_t{NP}, 2, NTOT, 56);
  RESERV(HEARTD.LNORMH, TOP, 3 * int64_t{NP}, 2, NTOT, 56);
  double* f = A.reals(SOLPTR.LFIBDIR);
  double* n = A.reals(HEARTD.LNORMH);
  for (int I = 0; I < NP; ++I)
    for (int k = 0; k < 3; ++k) {
      f[I + int64_t{NP} * k] = F[k];
      n[I + int64_t{NP} * k] = N[k];
    }
}

}  // namespace zirf::solidtest
