/*
 * Supplies the cross-bridge parameters, the algebra derived from them and the steady start of a
 * point. The small functions take the parameter set as an argument, so the same formulas serve the
 * exact and the single-precision values. XBINIT chains them: rates from calcium and length, a 4 x
 * 4 system inverted by INV4 for the four fractions, then the start force and the shortening that
 * carries it. It also plants the X1PREV marker by which the integrator recognises a first
 * sub-step.
 */
#include "outside/heart/crossbridge_model.h"

#include <cmath>

namespace zirf {
namespace {

// Values are positional in the field order of XbParam, so a field added or moved there must be
// matched in both sets.
constexpr XbParam kExact = {1.0E-6,    100, 1.6, 1.9, 1.1,   1.6,  0.176, 162000, 0.007,
                            0.915,     0,   120, 100, 50,    1000, 5000,  550,    450,
                            1.0,       1.0, 1.0, 0.0, 0.325, 7.2,  1.0,   1.0E-8, 197.5442,
                            3434.9633, 0.0, 50,  700, 5.0,   1.0};

constexpr XbParam kSingle = {9.999999974752427E-7,
                             100,
                             1.600000023841858,
                             1.899999976158142,
                             1.100000023841858,
                             1.600000023841858,
                             0.17599999904632568,
                             162000,
                             0.007000000216066837,
                             0.9150000214576721,
                             0,
                             120,
                             100,
                             50,
                             1000,
                             5000,
                             550,
                             450,
                             1.0,
                             1.0,
                             1.0,
                             0.0,
                             0.32499998807907104,
                             7.199999809265137,
                             1.0,
                             9.99999993922529E-9,
                             197.54420471191406,
                             3434.96337890625,
                             0.0,
                             50,
                             700,
                             5.0,
                             1.0};

}  // namespace

XbParam XBPARAM = kExact;
// XBINIT reads this set even for points later advanced with XBPARAM; a change meant for start and
// integration has to go into both.
XbParam XBPARAMS = kSingle;

void reset_crossbridge_parameters() {
  XBPARAM = kExact;
  XBPARAMS = kSingle;
}

double xb_activation(const XbParam& p, double c) { return c / (c + p.KC); }

double xb_attachment(const XbParam& p, double c) {
  const double cn = std::pow(c, p.NH);
  return p.K0 + (p.K1 - p.K0) * cn / (std::pow(p.CH, p.NH) + cn);
}

// The three branches meet without a jump. With the built-in lengths the plateau of 0.712 runs from
// SL 2.024 to 2.376, and the start length 1.9 lies on the rising branch: (1.9 + 1.6) / 2 - 1.1 =
// 0.65.
double xb_overlap(const XbParam& p, double SL) {
  if (SL < 2 * p.LM - p.LB) return (SL + p.LA) / 2 - p.LM;
  if (SL > 2 * p.LM + p.LB) return (p.LA - SL) / 2 + p.LM;
  return (p.LA - p.LB) / 2;
}

// The plateau gives exactly ND; an overlap of 0.65 gives 162000 x 0.65 / 0.712, about 147900.
double xb_bridges(const XbParam& p, double SL) {
  return xb_overlap(p, SL) * 2 * p.ND / (p.LA - p.LB);
}

double xb_series_force(const XbParam& p, double V) { return p.SA * V * V + p.SB * V + p.SC; }

// With the built-in set F = 10 gives about 0.0324. F must not lie below SC - SB^2 / (4 SA), about
// -2.84, or the square root is NaN.
double xb_series_extension(const XbParam& p, double F) {
  const double root = std::sqrt(p.SB * p.SB - 4 * p.SA * (p.SC - F));
  const double rising = (root - p.SB) / (2 * p.SA);
  return rising > 0.0 ? rising : (-p.SB - root) / (2 * p.SA);
}

void INV4(const double* A, double* AINV, int& IFLAG) {
  auto a = [A](int r, int c) { return A[r + 4 * c]; };
  // Cofactor of (r, c): signed determinant of the 3 x 3 minor.
  auto cofactor = [&](int r, int c) {
    int rows[3], cols[3];
    for (int i = 0, k = 0; i < 4; ++i)
      if (i != r) rows[k++] = i;
    for (int j = 0, k = 0; j < 4; ++j)
      if (j != c) cols[k++] = j;
    auto m = [&](int i, int j) { return a(rows[i], cols[j]); };
    const double d = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                     m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                     m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return (r + c) % 2 == 0 ? d : -d;
  };
  double cof[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) cof[r + 4 * c] = cofactor(r, c);
  double det = 0.0;
  for (int c = 0; c < 4; ++c) det += a(0, c) * cof[0 + 4 * c];
  // The threshold is absolute, so scale matters: 0.001 times the identity has determinant 1.0E-12
  // and counts as singular.
  if (std::fabs(det) <= 1.0E-10) {
    for (int i = 0; i < 16; ++i) AINV[i] = 0.0;
    IFLAG = 0;
    return;
  }
  // The inverse is the transposed cofactor matrix over the determinant.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) AINV[r + 4 * c] = cof[c + 4 * r] / det;
  IFLAG = -1;
}

void XBINIT(double LAM, double CA, XbState& st) {
  const XbParam& p = XBPARAMS;
  const double a = xb_activation(p, CA);
  const double f = p.F0 + (p.F1 - p.F0) * a, g = p.G0 + (p.G1 - p.G0) * a;
  const double length = std::exp(p.KAPL * (p.SL0 - p.SLR) / p.SLR);
  const double kon = xb_attachment(p, CA) * length, kR = p.KR / length;
  // Rows dN, dU, dR and the conservation row, by columns.
  const double M[16] = {-f,           f, 0, 1,    g,    -(g + kon), kon, 1, 0, kR,
                        -(kR + p.KP), 1, 0, p.KQ, p.KB, 1};
  st.C[0] = -f, st.C[1] = g;
  st.C[2] = f, st.C[3] = -(g + kon), st.C[4] = kR, st.C[5] = p.KQ;
  st.C[6] = kon, st.C[7] = -(kR + p.KP), st.C[8] = p.KB;
  st.C[9] = 1.0, st.C[10] = 1.0;
  double Minv[16];
  int flag = 0;
  INV4(M, Minv, flag);
  // M times the fractions is (0, 0, 0, 1), so the solution is the last column of the inverse. The
  // Q rate row is left out because the four rate rows sum to zero and would make M singular. At
  // calcium 0 the built-in f is 0 and the result is N = 1, the others 0.
  for (int i = 0; i < 4; ++i) {
    st.XST[i] = Minv[i + 12];
    st.XPREV[i] = 0.0;
  }
  st.X1 = 0.0, st.X1PREV = kXbStart, st.A1 = 0.0;
  st.X2 = p.XS, st.X2PREV = 0.0, st.D2 = 0.0;
  st.SPREV = 0.0;
  // The R bridges start at strain 0, so only Q carries force. STRESS and STIFF are not set here;
  // the integration writes them.
  const double F0 = p.KXB * st.XST[3] * p.XS * xb_bridges(p, p.SL0);
  st.S = static_cast<float>(xb_series_extension(p, F0));
  st.LAMOLD = LAM;
  st.CAOLD = CA;
}

}  // namespace zirf
