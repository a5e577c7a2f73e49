/*
 * Turns the deformation at the integration points of each hexahedron into stretches, shears and
 * curve factors and collects them at the nodes. HEXKIN comes first at a point, because the frame
 * from FIBSTRETCH8, the strains and the shears all use what it leaves in K, ELKIN and SOLKIN. The
 * strains are then rotated into that frame and the curves are read at the resulting values.
 * Nothing is cleared here, so the sums continue from whatever the caller's arrays hold.
 */
#include "outside/heart/hex_nodal_results.h"

#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/tet_kinematics.h"
#include "heart/fibre_stretch.h"
#include "heart/heart_tables.h"
#include "heart/heart_tensors.h"
#include "heart/heart_work.h"
#include "heart/hex_kinematics.h"
#include "outside/heart/curve_factors.h"
#include "outside/heart/fibre_frame_forms.h"

namespace zirf {
namespace {

constexpr double kGauss = 0.5773502588272095;
constexpr int kFactorsMax = 6;  // curves of a level the point work arrays hold

// Shear curve of component k = 1..6 with three symmetric curves.
constexpr int kSymmetricCurve[6] = {1, 2, 3, 3, 1, 2};

// Gathered data of one element.
struct Element {
  int node[8];
  double X0[24];
  double X[63];
  double U[24];
  double FV[24], NV[24];
  int lev[8][3];  // stretch levels by point
  int levsh[8];   // shear level by point
};

void gather(const HrtNodArgs& a, int e, Element& el) {
  const int32_t* row = a.NEL + int64_t{e - 1} * (a.NDIM + 1);
  // X has 21 rows per coordinate against 8 in X0; clearing it whole keeps the rows of the absent
  // nodes 9 to 21 at zero.
  for (double& x : el.X) x = 0.0;
  for (int k = 0; k < 8; ++k) {
    const int n = row[k];
    el.node[k] = n;
    for (int i = 0; i < 3; ++i) {
      const double u = a.TRANS[i + int64_t{a.LTR} * (n - 1)];
      el.X0[k + 8 * i] = a.CORD[3 * int64_t{n - 1} + i];
      el.X[k + 21 * i] = el.X0[k + 8 * i] + u;
      el.U[3 * k + i] = u;
    }
  }
  if (HEARTD.INDMOD16 == 1)
    for (int p = 0; p < 8; ++p) {
      // Levels are nodal data, so a point uses those of the same node that later receives its
      // results.
      const int n = el.node[kHexPointNode[p] - 1];
      for (int d = 0; d < 3; ++d) el.lev[p][d] = a.LEVS[d + int64_t{a.LTR} * (n - 1)];
      el.levsh[p] = a.LEVSH[n - 1];
    }
  const int NFIB = SOLPTR.NFIB;
  for (int k = 0; k < 8; ++k)
    for (int c = 0; c < 3; ++c) {
      // Without the nodal fibre table the frame has no direction: the fibre
      // routines stop on it.
      const bool table = SOLPTR.IFIBMOD == 2;
      // NFIB - 1 selects the last fibre direction of the node, and its components lie NP * NFIB
      // words apart.
      const int64_t n = el.node[k] - 1, NP = a.NP;
      el.FV[k + 8 * c] = table ? a.FIBDIR[n + NP * (NFIB - 1) + NP * NFIB * c] : 0.0;
      el.NV[k + 8 * c] = table ? a.NORMH[n + NP * c] : 0.0;
    }
}

}  // namespace

bool factor_step(int TYPE, int KPHASE) {
  if (TYPE != 1) return false;
  return (HEARTD.IPHASEH == 1 && KPHASE == HEARTD.NSTEPLOADH) ||
         (HEARTD.IPHASEH == 2 && KPHASE == HEARTD.NSTEPREVH);
}

void check_factor_rows(int LFAC, int ILST, const char* ROUTINE) {
  const int NC = HEARTC.NCURVESTR;
  std::string why;
  // A factor row starts with the stretch itself, so 4 curves need LFAC of at least 5; a shorter
  // row would spill into the next node.
  if (NC > kFactorsMax)
    why = "NCURVESTR = " + std::to_string(NC) + " is above 6, the curves a point holds";
  else if (LFAC < NC + 1)
    why = "factor rows of " + std::to_string(LFAC) +
          " words are shorter than NCURVESTR + 1 = " + std::to_string(NC + 1);
  if (why.empty()) return;
  const std::string msg = std::string(" *** STOP in ") + ROUTINE + ": " + why;
  fline(console(), {msg});
  fline(ILST, {msg});
  stop_run(kStopFailure);
}

void average_nodal_sums(const HrtNodArgs& a, int NDIR, int NSH, bool MOD16, bool STRETCHF,
                        bool SHEARF) {
  // After the division the arrays hold means beside unchanged counts, so further points may be
  // added only after the caller clears them.
  if (a.C1 < a.C2) return;
  const int rows = HEARTC.NCURVESTR + 1;
  for (int n = 0; n < a.NP; ++n) {
    const int c = a.COUNT[n];
    // A count of 0 must not divide, and 1 would change nothing. Stretches 1.1 and 1.3 from two
    // points sum to 2.4 and become 1.2.
    if (c <= 1) continue;
    a.FIBSUM[n] /= c;
    if (MOD16) {
      a.SHTSUM[n] /= c;
      a.SHRSUM[n] /= c;
    }
    if (STRETCHF)
      for (int d = 0; d < NDIR; ++d)
        for (int r = 0; r < rows; ++r) a.FACSUM[d][r + int64_t{a.LFAC} * n] /= c;
    if (SHEARF)
      for (int k = 0; k < NSH; ++k)
        for (int j = 0; j < 2; ++j) a.SHFSUM[j + 2 * (n + int64_t{a.NP} * k)] /= c;
  }
}

void HRTNOD8(const HrtNodArgs& a) {
  const bool stretchf = factor_step(HEARTC.ISTRTYPE, a.KPHASE);
  const bool shearf = factor_step(HEARTC.ISHRTYPE, a.KPHASE);
  const bool mod16 = HEARTD.INDMOD16 == 1;
  if (stretchf) check_factor_rows(a.LFAC, a.ILST, "HRTNOD8");
  const HeartTables T = mod16 && (stretchf || shearf) ? heart_tables() : HeartTables{};
  const int NC = HEARTC.NCURVESTR;

  Element el;
  HexKin K;
  HexKinArgs in;
  in.X = el.X;
  in.X0 = el.X0;
  in.N = 8;
  in.IUNIT = a.ILST;
  in.NEL = a.NEL;
  in.NROW = a.NDIM + 1;
  in.NFIB = 1;  // the deformation gradient of every point
  in.ISTOP = 0;
  in.ICSEL = 3;
  for (int e = 1; e <= a.NE; ++e) {
    gather(a, e, el);
    in.IEL = e;
    for (int p = 0; p < 8; ++p) {
      // The signs follow the point order that kHexPointNode assumes: p = 5 gives r = +g, s = -g, t
      // = +g.
      in.R = p < 4 ? -kGauss : kGauss;
      in.S = p % 4 < 2 ? -kGauss : kGauss;
      in.T = p % 2 == 0 ? -kGauss : kGauss;
      HEXKIN(in, K);
      double fa[3], cs[3], cn[3], lf = 0, ls = 0, ln = 0;
      int flags[3] = {};
      FIBSTRETCH8(el.FV, el.NV, ELKIN.FF, K.H, fa, cs, cn, lf, ls, ln, flags[0], flags[1], flags[2],
                  1, e, p + 1);
      // ELKIN gets the value from FIBSTRETCH8, whereas the nodal sums below use 1 plus the linear
      // strain; the two can differ when the element rotates.
      ELKIN.FIBSTR = lf;
      for (int c = 0; c < 3; ++c) MUSCWRK.AFIB[c] = fa[c];

      // Linear strains of the point in the current frame. The displacements
      // are measured from the reference configuration, so are their
      // gradients: with the current ones a stretch a would read 2 - 1/a.
      double eps[6] = {}, TM[36], loc[6] = {};
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 24; ++c) eps[r] += SOLKIN.B0[r + 6 * c] * el.U[c];
      STRUCTEN(TM, fa, cs, cn);
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) loc[r] += TM[r + 6 * c] * eps[c];
      // The first three local strains are length changes per reference length, so a strain of 0.2
      // gives a stretch of 1.2.
      double lam[3] = {loc[0] + 1.0, loc[1] + 1.0, loc[2] + 1.0};

      const int n = el.node[kHexPointNode[p] - 1] - 1;
      if (mod16) {
        for (int d = 0; d < 3; ++d) mirror_stretch(lam[d], flags[d]);
        if (stretchf) {
          // Starts at zero so that a factor the lookup leaves unset adds nothing to the node.
          double fac[3][kFactorsMax] = {};
          for (int d = 1; d <= 3; ++d)
            HOLZFACT(T, el.lev[p], lam[0], lam[1], lam[2], fac[0], fac[1], fac[2], a.ILST, d);
          for (int d = 0; d < 3; ++d) {
            double* row = a.FACSUM[d] + int64_t{a.LFAC} * n;
            row[0] += lam[d];
            for (int k = 0; k < NC; ++k) row[k + 1] += fac[d][k];
          }
        }
        double Q[9];
        PACK33(Q, fa[0], fa[1], fa[2], cs[0], cs[1], cs[2], cn[0], cn[1], cn[2]);
        double gsum = 0.0;
        for (int k = 0; k < 6; ++k) {
          double g = 0.0;
          LOCSHEAR(K.DHDX, el.U, Q, g, kShearPairFirst[k], kShearPairSecond[k]);
          gsum += g;
          if (shearf) {
            // With three symmetric curves a shear and its transpose share one; otherwise each
            // component has its own. For k = 3 the curve is 3 in the first case and 4 in the
            // second.
            const int curve = HEARTC.NCOMPONSH == 3 ? kSymmetricCurve[k] : k + 1;
            double f = 0.0;
            SHRFACT(T, g, f, el.levsh[p], curve);
            double* s = a.SHFSUM + 2 * (n + int64_t{a.NP} * k);
            s[0] += g;
            s[1] += f;
          }
        }
        a.SHTSUM[n] += lam[1];
        a.SHRSUM[n] += gsum / 6.0;
      }
      a.FIBSUM[n] += lam[0];
      // kHexPointNode names each local node once, so an element with distinct nodes raises each of
      // its eight counts by one.
      a.COUNT[n] += 1;
    }
  }
  average_nodal_sums(a, 3, 6, mod16, stretchf, shearf);
}

}  // namespace zirf
