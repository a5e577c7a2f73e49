#include "solid/heart_elements.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/array_utils.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/gauss_rules.h"
#include "elements/matrix_products.h"
#include "elements/tet_kinematics.h"
#include "elements/tet_rules.h"
#include "elements/tet_shape_linear.h"
#include "heart/curve_eval.h"
#include "heart/fibre_stretch.h"
#include "heart/heart_tensors.h"
#include "heart/heart_work.h"
#include "heart/hex_kinematics.h"
#include "heart/shear_stress.h"
#include "heart/stretch_stress.h"
#include "solid/calcium_activation.h"
#include "solid/heart_kernels.h"
#include "solid/solid_kernels.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

namespace zirf {
namespace {

constexpr int kMaxDof = HeartElement::kMaxDof;

// 1.0E-6 held in single precision: a stretch this close to 1 is unstretched.
constexpr double kUnitTol = 9.999999974752427E-7;
// The compressibility slope floor and its stand-in (single precision).
constexpr double kSlopeFloor = 9.99999993922529E-9;
constexpr double kSlopeStandIn = 10.0;
constexpr double kTwoThirds = 0.6666666865348816;
constexpr double kMinusThird = -0.3333333432674408;

// Scratch of one point; the points are processed one after the other.
struct PointWork {
  double H[22];
  double B[6 * kMaxDof];  // current strain rows, leading dimension 6
  double G[3 * 21];       // current gradients of the shape functions
  TetPoint TP;
  double TM[36];  // strain transformation to the material axes
  double TB[6 * kMaxDof];
  double Q[9];              // current frame, rows a, s, n
  double EPS0[6];           // linear strain of the translations
  double BV[10 * kMaxDof];  // deviatoric rows, stride 10
  double SV[10];
  double DDEV[9];
  double W[10 * kMaxDof];
  double SKP[kMaxDof * (kMaxDof + 1) / 2];
  double FEC[kMaxDof];
  TetDetReport REP;
  HexKin K;
};
PointWork PW;

double& at(double* M, int r, int c, int ld) { return M[(r - 1) + int64_t{ld} * (c - 1)]; }

// The normal stretch the material reads: its excess d over 1 reduced by 0.3
// or 0.5 by bands.
double reduced_normal_stretch(double LN) {
  const double d = LN - 1.0;
  const double f = (d < 0.20000000298023224 || (d > 0.4000000059604645 && d <= 0.6000000238418579))
                       ? 0.30000001192092896
                       : 0.5;
  return 1.0 + f * d;
}

// Ratios of the sheet and normal stretches to the fibre's that choose the curves.
void curve_ratios(double LF, double LS, double LN, double& RS, double& RN) {
  if (HEARTC.IRATCONV == 1) {
    if (std::fabs(LF - 1.0) < kUnitTol) {
      RS = RN = 1.0;
    } else {
      RS = (LS - 1.0) / (LF - 1.0);
      RN = (LN - 1.0) / (LF - 1.0);
    }
  } else {
    RS = LS / LF;
    RN = LN / LF;
  }
  if (std::fabs(RS) < kUnitTol) RS = 1.0;
  if (std::fabs(RN) < kUnitTol) RN = 1.0;
}

// Rows 1-3 and 10 of BV: the deviatoric parts of the normal rows and their sum.
void deviatoric_rows(int ND) {
  for (int c0 = 1; c0 <= ND; c0 += 3)
    for (int r = 1; r <= 3; ++r) {
      const int c = c0 + r - 1;
      const double tb = at(PW.TB, r, c, 6);
      for (int m = 1; m <= 3; ++m) at(PW.BV, m, c, 10) = (m == r ? kTwoThirds : kMinusThird) * tb;
      at(PW.BV, 10, c, 10) = at(PW.TB, 1, c, 6) + at(PW.TB, 2, c, 6) + at(PW.TB, 3, c, 6);
    }
}

// Everything of a point after its kinematics (H, B, G in PW, ELKIN and SOLKIN
// written): the frame, the stresses, the stiffness and force into E.
void material_point(HeartElement& E, const HeartContext& C, double DV, int P, int IEL) {
  const int n = E.n, ND = 3 * n;
  HolzWrk& hw = HOLZWRK;

  double a[3], s[3], nn[3], LF = 0.0, LS = 0.0, LN = 0.0;
  int IFF = 0, IFS = 0, IFN = 0;
  FIBSTRETCH(E.FV, E.NV, ELKIN.FF, PW.H, a, s, nn, LF, LS, LN, IFF, IFS, IFN, 16, IEL, P);
  ELKIN.FIBSTR = LF;
  STRUCTEN(PW.TM, a, s, nn);
  PACK33(PW.Q, a[0], a[1], a[2], s[0], s[1], s[2], nn[0], nn[1], nn[2]);
  PACK33(hw.Q0, hw.FREF[0], hw.FREF[1], hw.FREF[2], hw.SREF[0], hw.SREF[1], hw.SREF[2], hw.NREF[0],
         hw.NREF[1], hw.NREF[2]);

  MULTIPABC(SOLKIN.B0, E.U, PW.EPS0, 6, ND, ND, 1, C.ILST);
  const double tr = PW.EPS0[0] + PW.EPS0[1] + PW.EPS0[2];
  MULTIPABC(PW.TM, PW.B, PW.TB, 6, 6, 6, ND, C.ILST);
  for (int c = 1; c <= ND; ++c)
    for (int r = 1; r <= 3; ++r) at(hw.BL, r, c, 9) = at(PW.TB, r, c, 6);
  const int IPEN = HOLZOPT.IPENALTYH;
  if (IPEN < 0) deviatoric_rows(ND);

  LN = reduced_normal_stretch(LN);
  const int* LEV = E.LEVSTR + 3 * (P - 1);
  const int LEVSH = E.LEVSH[P - 1];
  double RS = 1.0, RN = 1.0;
  curve_ratios(LF, LS, LN, RS, RN);

  double LAM[3] = {LF, LS, LN}, SIG[3] = {0.0, 0.0, 0.0}, EM[3] = {0.0, 0.0, 0.0};
  const int ndir = HOLZOPT.MIXHOLZ == 2 ? 2 : 3;
  for (int d = 1; d <= ndir; ++d) HOLZSTRESS(C.T, LEV, LAM, RS, RN, SIG, EM, C.ILST, d);
  const int flags[3] = {IFF, IFS, IFN};
  for (int d = 0; d < ndir; ++d)
    if (flags[d] == 1) SIG[d] = -SIG[d];
  if (IPEN == -1)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i)
        at(PW.DDEV, i, j, 3) = EM[j - 1] * ((i == j ? 1.0 : 0.0) - 1.0 / 3.0);
  if (HOLZOPT.MIXHOLZ == 2) {
    // The normal strain that keeps the linear volume.
    LAM[2] = 1.0 - PW.EPS0[0] - PW.EPS0[1];
    int flag = 0;
    mirror_stretch(LAM[2], flag);
    HOLZSTRESS(C.T, LEV, LAM, RS, RN, SIG, EM, C.ILST, 3);
    if (flag == 1) SIG[2] = -SIG[2];
  }
  for (int d = 0; d < 3; ++d) {
    hw.DL[d] = EM[d];
    hw.SL[d] = SIG[d];
  }

  // Each ordered pair of axes keeps its own row; with three components the
  // pairs of one component read the same curve.
  static constexpr int kComponentOf3[6] = {1, 2, 3, 3, 1, 2};
  for (int k = 1; k <= 6; ++k) {
    const int c = HEARTC.NCOMPONSH == 6 ? k : kComponentOf3[k - 1];
    double tau = 0.0, gt = 0.0;
    HOLZSTRESS2DSH(C.T, PW.G, E.U, PW.Q, tau, gt, C.ILST, LEVSH, c, kShearPairFirst[k - 1],
                   kShearPairSecond[k - 1], n);
    hw.SL[2 + k] = tau;
    hw.DL[2 + k] = gt;
    if (IPEN < 0) {
      for (int col = 1; col <= ND; ++col) at(PW.BV, 3 + k, col, 10) = at(hw.BL, 3 + k, col, 9);
      PW.SV[2 + k] = tau;
    }
  }

  if (IPEN != -1) {
    INTEGKD(E.SKE, hw.BL, hw.DL, PW.W, E.LM, DV, 9, ND);
    INTEGF(E.FE, hw.BL, hw.SL, E.LM, -DV, ND, 9);
  } else {
    double p = 0.0, K = 0.0, x = tr;
    if (HOLZOPT.NPTMAXC > 0) CURVEVAL(C.T.COMPCURV, p, HOLZOPT.NPTMAXC, x, K, 2);
    double KP = K;
    if (HOLZOPT.ICOMPRESH <= 0) {
      if (K < kSlopeFloor) K = kSlopeStandIn;
      KP = (EM[0] + EM[1] + EM[2]) / 3.0 * K;
      p = KP * tr;
    }
    for (int d = 0; d < 3; ++d) PW.SV[d] = SIG[d] - p;
    PW.SV[9] = p;
    hw.DL[9] = KP;
    INTEGKV(E.SKE, PW.BV, hw.BL, hw.DL, PW.DDEV, PW.W, E.LM, DV, 10, ND);
    INTEGF(E.FE, PW.BV, PW.SV, E.LM, -DV, ND, 10);
  }

  if (SOLPTR.ICALCIUM > 0) {
    std::fill_n(PW.FEC, ND, 0.0);
    std::fill_n(PW.SKP, ND * (ND + 1) / 2, 0.0);
    FIBACT(PW.FEC, PW.SKP, PW.B, PW.H, E.LM, E.FV, DV, n, 16, IEL, P);
    int q = 0;
    for (int i = 1; i <= ND; ++i)
      for (int j = i; j <= ND; ++j) {
        double& kij = at(E.SKE, i, j, ND);
        kij += PW.SKP[q++];
        at(E.SKE, j, i, ND) = kij;
      }
    for (int i = 0; i < ND; ++i) E.FE[i] -= PW.FEC[i];
  }
}

void symmetrise(double* K, int N) {
  for (int j = 0; j < N; ++j)
    for (int i = 0; i < j; ++i) {
      const double m = 0.5 * (K[i + N * j] + K[j + N * i]);
      K[i + N * j] = K[j + N * i] = m;
    }
}

// The penalty against volume change of gradients G (3 x n) with weight KAPPA:
// KP += KAPPA (div row)^T (div row), FE -= KAPPA (div row)^T (div row . q).
void add_penalty(HeartElement& E, const HeartContext& C, const double* G, double KAPPA) {
  const int ND = 3 * E.n;
  const double* q = C.ISOLVE == 0 ? E.V : E.U;
  double div = 0.0;
  for (int i = 0; i < ND; ++i) div += G[i] * q[i];
  for (int j = 0; j < ND; ++j) {
    E.FE[j] -= KAPPA * G[j] * div;
    for (int i = 0; i < ND; ++i) E.KP[i + ND * j] += KAPPA * G[i] * G[j];
  }
}

// The matrix of the points times DT when the unknowns are velocities, then
// the penalty matrix unscaled.
void finish_element(HeartElement& E, const HeartContext& C) {
  const int ND = 3 * E.n;
  if (C.ISOLVE == 0)
    for (int i = 0; i < ND * ND; ++i) E.SKE[i] *= C.DT;
  for (int i = 0; i < ND * ND; ++i) E.SKE[i] += E.KP[i];
}

void clear_results(HeartElement& E) {
  const int ND = 3 * E.n;
  std::fill_n(E.SKE, ND * ND, 0.0);
  std::fill_n(E.KP, ND * ND, 0.0);
  std::fill_n(E.FE, ND, 0.0);
}

// One pass's heart rows (domain word 2), each gathered and formed by the
// element routine of the row kind into the static element.
struct HeartKernel {
  SOLIDLOOPARGS& a;
  const int N;
  void (*element)(HeartElement&, const HeartContext&, int);
  const HeartContext C;
  HeartElement& E;
  double* packed;

  int pieces(int IEL) {
    if (a.NEL[int64_t{a.NDIM + 1} * (IEL - 1) + a.NDIM] != 2) return 0;
    gather_heart_element(a, IEL, N, E);
    return 1;
  }
  ElementSystem form(int IEL, int) {
    element(E, C, IEL);
    return {E.SKE, E.FE, E.LM, 3 * N};
  }
};

void heart_loop(SOLIDLOOPARGS& a, int N, void (*element)(HeartElement&, const HeartContext&, int)) {
  ELKIN.NNODFIB = N;
  const AssemblyTarget target = begin_symmetric_assembly(a.ISPARS, a.SK, a.RHS, a.MAXA);
  if (!target.sparse()) CLEAR(a.SK, a.NWK);
  if (a.FIBDIR == nullptr || a.NORMALS == nullptr) {
    fline(a.IIZLAZ, {" *** STOP: the heart material needs the fibre and normal vectors of the "
                     "nodes (INDHEART 1)"});
    stop_run(kStopInput);
  }
  static HeartElement E;
  static double packed[assembly_work_size(kMaxDof)];
  HeartKernel k{a, N, element, heart_context(a), E, packed};
  element_loop(target, a.NET, k);
}

}  // namespace

HeartContext heart_context(const SOLIDLOOPARGS& a) {
  return HeartContext{.T = heart_tables(),
                      .ILST = a.IIZLAZ,
                      .ISOLVE = CTLSOL.ISOLVE,
                      .DT = a.DT,
                      .NEL = a.NEL,
                      .NDIM = a.NDIM};
}

void gather_heart_element(const SOLIDLOOPARGS& a, int IEL, int N, HeartElement& E) {
  E.n = N;
  const int32_t* row = a.NEL + int64_t{a.NDIM + 1} * (IEL - 1);
  const int64_t NP = a.NP;
  for (int j = 0; j < N; ++j) {
    const int I = row[j];
    E.NODE[j] = I;
    const int64_t b = 3 * int64_t{I - 1};
    for (int k = 0; k < 3; ++k) {
      E.LM[3 * j + k] = a.IDS[b + k];
      const double u = a.TRANS[b + k];
      E.X0[j + 8 * k] = a.CORD[b + k];
      E.X[j + 21 * k] = a.CORD[b + k] + u;
      E.U[3 * j + k] = u;
      E.V[3 * j + k] = a.VELOS[b + k];
      E.FV[j + 8 * k] = a.FIBDIR[(I - 1) + NP * a.NFIB * k];
      E.NV[j + 8 * k] = a.NORMALS[(I - 1) + NP * k];
      E.LEVSTR[3 * j + k] = a.HLIST1 != nullptr ? a.HLIST1[b + k] : 1;
    }
    E.LEVSH[j] = a.HLIST2 != nullptr ? a.HLIST2[I - 1] : 1;
  }
}

void HOLZEL4(HeartElement& E, const HeartContext& C, double R, double S, double T, double W, int P,
             int IEL) {
  const int ND = 3 * E.n;
  std::fill_n(PW.B, 6 * ND, 0.0);
  SHPTET4S(R, S, T, E.X, E.X0, IEL, E.n, 4, PW.TP, PW.B, PW.REP);
  std::copy_n(PW.TP.H, E.n, PW.H);
  std::copy_n(PW.TP.PJ, 3 * E.n, PW.G);
  const double DV = PW.TP.DET * W;
  material_point(E, C, DV, P, IEL);
  if (HOLZOPT.IPENALTYH == 1) add_penalty(E, C, PW.G, HOLZOPT.PENALTYFAH * DV);
  if (HOLZOPT.IPENALTYH == -2) symmetrise(E.SKE, ND);
}

namespace {

// The kinematics of the 8-node element at (R, S, T) into PW.K.
void hex_kinematics(const HeartElement& E, const HeartContext& C, double R, double S, double T,
                    int IEL) {
  HexKinArgs in{.R = R,
                .S = S,
                .T = T,
                .X = E.X,
                .X0 = E.X0,
                .IEL = IEL,
                .N = 8,
                .IUNIT = C.ILST,
                .NEL = C.NEL,
                .NROW = C.NDIM + 1,
                .NFIB = 1};
  HEXKIN(in, PW.K);
}

}  // namespace

void HOLZEL8(HeartElement& E, const HeartContext& C, double R, double S, double T, double W, int P,
             int IEL) {
  hex_kinematics(E, C, R, S, T, IEL);
  std::copy_n(PW.K.H, 8, PW.H);
  std::copy_n(PW.K.B, 6 * 24, PW.B);
  std::copy_n(PW.K.DHDX, 24, PW.G);
  material_point(E, C, PW.K.DET * W, P, IEL);
  if (HOLZOPT.IPENALTYH == -2) symmetrise(E.SKE, 24);
}

void heart_tet_element(HeartElement& E, const HeartContext& C, int IEL) {
  clear_results(E);
  for (int P = 1; P <= 4; ++P) {
    double r = 0.0, s = 0.0, t = 0.0, w = 0.0;
    GAUSTET4(r, s, t, w, P);
    HOLZEL4(E, C, r, s, t, w, P, IEL);
  }
  finish_element(E, C);
}

void heart_hex_element(HeartElement& E, const HeartContext& C, int IEL) {
  clear_results(E);
  int P = 0;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k)
        HOLZEL8(E, C, gauss_point(2, i), gauss_point(2, j), gauss_point(2, k),
                gauss_weight(2, i) * gauss_weight(2, j) * gauss_weight(2, k), ++P, IEL);
  if (HOLZOPT.IPENALTYH > 0) {
    // Once per element at the centre: the points alone would lock the element.
    hex_kinematics(E, C, 0.0, 0.0, 0.0, IEL);
    add_penalty(E, C, PW.K.DHDX, HOLZOPT.PENALTYFAH * PW.K.DET * 8.0);
  }
  finish_element(E, C);
}

void HOLZTET4(SOLIDLOOPARGS& a) { heart_loop(a, 4, heart_tet_element); }
void HOLZHEX8(SOLIDLOOPARGS& a) { heart_loop(a, 8, heart_hex_element); }

}  // namespace zirf
