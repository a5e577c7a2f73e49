/*
 * Advances the cross-bridge state of one point over a load interval, in double precision or with
 * single-precision parameters and rounding, through one shared routine steered by a small set of
 * variant settings. Each sub-step interpolates calcium and stretch, guesses the new state from the
 * last two sub-steps, then iterates the shortening S until the bridge force J matches the series
 * element force. The values of the last pass go back into the state. The next sub-step and the
 * next call read that history, so a state has to be started by XBINIT first.
 */
#include "outside/heart/crossbridge_integrator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"

namespace zirf {
namespace {

// What the two integrators do differently.
struct Variant {
  // Refers to the global set itself, so a changed parameter takes effect at the next call.
  const XbParam& p;
  int newton_steps;     // iterations before the secant steps
  double secant_shift;  // added to S in the secant step
  int iteration_loss;   // the iterations stop at Nit less this
  double end_tol;       // end-of-interval test
  double perturbation;  // strain raise of the stiffness
  bool single;          // h, c, V(J) and Fse(V) rounded to single precision
  double result_scale;  // stress and stiffness units
  bool printf_message;
};

// Rate terms divided by a fraction of exactly zero (no bridges in that state,
// as at the zero-calcium start) have nothing to act on.
double ratio(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

int round_count(double x) { return static_cast<int>(std::floor(x + 0.5)); }

bool integrate(const Variant& v, double CAEND, double LAMEND, double DT, XbState& st) {
  const XbParam& p = v.p;
  const double c_old = st.CAOLD, c_new = CAEND, l_old = st.LAMOLD, l_new = LAMEND;

  // Sub-steps: the whole number k of DTAU when tau reaches DT within the
  // tolerance after k additions, else n equal ones.
  int n = std::max(1, round_count(DT / p.DTAU));
  // Example with DTAU 1.0E-6: DT 3.0E-6 gives three steps of DTAU. DT 2.6E-6 also rounds to three,
  // but their sum misses DT by 4.0E-7, more than the tolerance, so each step becomes DT / 3, about
  // 8.67E-7.
  double hsub = p.DTAU;
  {
    double tau = 0.0;
    for (int i = 0; i < n; ++i) tau += p.DTAU;
    if (!(std::fabs(tau - DT) < v.end_tol)) hsub = DT / n;
  }
  const int max_iterations = static_cast<int>(p.NIT) - v.iteration_loss;

  double J_done = 0.0, I_done = 0.0;
  bool any_done = false;
  double tau = 0.0;
  for (int step = 0; step < n; ++step) {
    tau += hsub;
    const double fraction = tau / DT;
    double c, hh;
    if (v.single) {
      c = LININT(tau, c_old, c_new, DT);
      hh = HSLCHG(tau, l_old, l_new, DT, p.SL0);
    } else {
      c = c_old + (c_new - c_old) * fraction;
      const double lambda = l_old + (l_new - l_old) * fraction;
      hh = (lambda * p.SL0 - p.SL0) / 2;
    }
    const double act = xb_activation(p, c);
    const double f = p.F0 + (p.F1 - p.F0) * act, g = p.G0 + (p.G1 - p.G0) * act;
    const double konc = xb_attachment(p, c);

    const double* X = st.XST;
    const double S0 = st.S, x1_0 = st.X1, x2_0 = st.X2, A1_0 = st.A1, D2_0 = st.D2;
    const bool first = st.X1PREV == kXbStart;
    double N, U, R, Q, S, x1, x2;
    // Linear extrapolation: a fraction of 0.28 and then 0.30 gives the guess 0.32. XBINIT leaves
    // XPREV at zero, which would double the fractions, so its marker in X1PREV selects the plain
    // start values until one sub-step is complete.
    if (!first) {
      N = 2 * X[0] - st.XPREV[0], U = 2 * X[1] - st.XPREV[1];
      R = 2 * X[2] - st.XPREV[2], Q = 2 * X[3] - st.XPREV[3];
      S = 2 * S0 - st.SPREV, x1 = 2 * x1_0 - st.X1PREV, x2 = 2 * x2_0 - st.X2PREV;
    } else {
      N = X[0], U = X[1], R = X[2], Q = X[3];
      S = S0, x1 = x1_0, x2 = x2_0;
    }
    double V = hh + S;
    const double* C = st.C;
    const double half = hsub / 2;

    double fp = 0, gp = 0, konp = 0, kRp = 0, kQp = 0, J = 0, Nxb = 0;
    double Sp = 0, rp = 0, Snew = S;
    for (int it = 1;; ++it) {
      const double SL = p.SL0 - 2 * S;
      Nxb = xb_bridges(p, SL);
      // With the built-in GAMMA, EPSF and EPSA of 1 and KAPL of 0, the exponentials and t1 to t4
      // are all 1, leaving fp = f, gp = g, konp = konc and kRp = KR.
      const double ar = p.GAMMA * std::exp((p.EPSF - 1) * x1 / p.XS);
      const double aq = p.GAMMA * std::exp((p.EPSF - 1) * x2 / p.XS);
      const double t1 = 1 + (p.GAMMA - 1) * U + (ar - 1) * R + (aq - 1) * Q;
      fp = f * t1 * t1;
      const double t2 = 1 + (1 / p.GAMMA - 1) * U + (1 / ar - 1) * R + (1 / aq - 1) * Q;
      gp = g * p.GAMMA * p.GAMMA * t2 * t2;
      const double eR = std::exp((p.EPSA - 1) * x1 / p.XS), eQ = std::exp((p.EPSA - 1) * x2 / p.XS);
      const double b = p.KAPL * (SL - p.SLR) / p.SLR;
      const double t3 = (eR - 1) * R + 1 + (eQ - 1) * Q;
      konp = konc * std::exp(b) * t3 * t3;
      const double t4 = (1 / eR - 1) * R + 1 + (1 / eQ - 1) * Q;
      kRp = p.KR * std::exp(-b) * t4 * t4;
      // Both branches give KQ at x2 = XS. With the built-in set, x2 at half of XS gives 450
      // exp(1.8), about 2722, and at 1.5 XS only 450 exp(0.25), about 578.
      const double alpha = x2 <= p.XS ? p.ALPHAN : p.ALPHAP;
      kQp = p.KQ * std::exp(alpha * (x2 / p.XS - 1) * (x2 / p.XS - 1));

      // The coefficients of the last sub-step multiply the current iterates, the fresh rates the
      // start values. All four increments are formed before a fraction is updated, so they see the
      // same iterate.
      const double dN = (C[0] * N + C[1] * U - fp * X[0] + gp * X[1]) * half;
      const double dU = (C[2] * N + C[3] * U + C[4] * R + C[5] * Q + fp * X[0] -
                         (gp + konp) * X[1] + kRp * X[2] + kQp * X[3]) *
                        half;
      const double dR =
          (C[6] * U + C[7] * R + C[8] * Q + konp * X[1] - (kRp + p.KP) * X[2] + p.KB * X[3]) * half;
      const double dQ =
          (C[9] * R + C[10] * Q + p.KP * X[2] - (p.KB + kQp) * X[3] + (first ? U + N : 0.0)) * half;
      U = X[1] + dU, R = X[2] + dR, Q = X[3] + dQ;
      const double gap = x2 - x1 - p.XS;
      // Shortening beyond S0 lowers both mean strains one for one; the other terms average the
      // transfer rates at the start (D2_0, A1_0) and at the iterate.
      const double x2n = x2_0 - (S - S0) - p.KP * half * (ratio(R, Q) * gap + D2_0);
      const double x1n =
          x1_0 - (S - S0) + half * (p.KB * ratio(Q, R) * gap - konp * ratio(U, R) * x1 + A1_0);
      J = (Q * x2n + R * x1n) * Nxb * p.KXB;
      N = X[0] + dN;
      if (std::isnan(J)) {
        if (v.printf_message) {
          char line[64];
          std::snprintf(line, sizeof line, "No convergence at Timestep: %lf\n", tau);
          console() << line << std::flush;
        } else {
          fline(console(), {"No convergence at Timestep: ", tau});
        }
        // A failed interval still moves the start values to its end, while fractions, strains and
        // S stay those of the last completed sub-step.
        st.LAMOLD = l_new;
        st.CAOLD = c_new;
        st.STRESS = (any_done ? J_done : 0.0) * v.result_scale;
        st.STIFF = I_done * (v.single ? 1.0 : l_new) * v.result_scale;
        return false;
      }
      const double Fse = v.single ? QUADVAL(p.SB, p.SA, p.SC, V) : xb_series_force(p, V);
      const double r = J - Fse;
      if (it <= v.newton_steps) {
        // The balance r(S) = J - Fse(h + S): J falls with S at the bridge
        // stiffness, Fse changes at the series stiffness. (Taking V = V(J)
        // instead is a fixed-point step of slope -(bridge / series stiffness),
        // about -10 under calcium: it throws the strains past a power stroke.)
        const double slope = (Q + R) * Nxb * p.KXB + 2 * p.SA * V + p.SB;
        Snew = S + ratio(r, slope);
        V = hh + Snew;
      } else {
        // Secant through the last two pairs of S and r. Sp and rp are set only after a pass, so
        // newton_steps must be at least 1.
        Snew = Sp - rp * ((S + v.secant_shift) - Sp) / (r - rp);
        V = hh + Snew;
      }
      x1 = x1n, x2 = x2n;
      // Reaching the pass limit (99 or 98 by variant for NIT 100) also ends the loop with the
      // latest values and is not reported as a failure.
      if (std::fabs(r) < p.TOL || it >= max_iterations) break;
      Sp = S, rp = r;
      S = Snew;
    }
    S = Snew;

    // X points into XST, so the old fractions must be saved before the next line overwrites them.
    for (int i = 0; i < 4; ++i) st.XPREV[i] = X[i];
    st.XST[0] = N, st.XST[1] = U, st.XST[2] = R, st.XST[3] = Q;
    double* Cn = st.C;
    Cn[0] = -fp, Cn[1] = gp, Cn[2] = fp, Cn[3] = -(gp + konp), Cn[4] = kRp, Cn[5] = kQp;
    Cn[6] = konp, Cn[7] = -(kRp + p.KP), Cn[8] = p.KB, Cn[9] = p.KP, Cn[10] = -(p.KB + kQp);
    const double gap = x2 - x1 - p.XS;
    st.X1PREV = x1_0, st.X1 = x1;
    st.A1 = p.KB * ratio(Q, R) * gap - konp * ratio(U, R) * x1;
    st.X2PREV = x2_0, st.X2 = x2;
    st.D2 = ratio(R, Q) * gap;
    st.SPREV = S0, st.S = S;

    // Raising the strains by e adds e times the bridge stiffness to the force, and the series
    // element extends by Vp - Vf to carry it. The quotient is the bridges' share of the total
    // extension, 1/2 if both give equally. SL0 / 2 converts from half-sarcomere length to stretch.
    const double Vf = hh + S, e = v.perturbation;
    const double Fp = ((x1 + e) * R + (x2 + e) * Q) * Nxb * p.KXB;
    const double Vp = v.single ? QUADROOT(p.SB, p.SA, p.SC, Fp) : xb_series_extension(p, Fp);
    I_done = e / (Vp - Vf + e) * (R + Q) * Nxb * p.KXB * p.SL0 * 0.5;
    J_done = J;
    any_done = true;
  }
  st.LAMOLD = l_new;
  st.CAOLD = c_new;
  st.STRESS = J_done * v.result_scale;
  st.STIFF = I_done * (v.single ? 1.0 : l_new) * v.result_scale;
  return true;
}

}  // namespace

// B precedes A here and in QUADROOT; only the result is rounded to float.
float QUADVAL(double B, double A, double C, double X) {
  return static_cast<float>(A * X * X + B * X + C);
}

float QUADROOT(double B, double A, double C, double F) {
  const double root = std::sqrt(B * B - 4 * A * (C - F));
  const double rising = (root - B) / (2 * A);
  return static_cast<float>(rising > 0.0 ? rising : (-B - root) / (2 * A));
}

float HSLCHG(double TAU, double LAMO, double LAMN, double DT, double SL) {
  return static_cast<float>(((LAMO + (LAMN - LAMO) * TAU / DT) * SL - SL) * 0.5);
}

float LININT(double TAU, double CO, double CN, double DT) {
  return static_cast<float>(CO + (CN - CO) * TAU / DT);
}

bool crossbridge_integrate(double CAEND, double LAMEND, double DT, XbState& ST) {
  const Variant v{XBPARAM, 2, 0.0, 1, 1.0E-8, 1.0E-4, false, 1.0 / 1000.0, true};
  return integrate(v, CAEND, LAMEND, DT, ST);
}

bool XBINTEGF(double CAEND, double LAMEND, double DT, XbState& ST) {
  const Variant v{
      XBPARAMS, 1,    1.0000000036274937E-15, 2, 9.99999993922529E-9, 9.999999747378752E-5, true,
      1.0,      false};
  return integrate(v, CAEND, LAMEND, DT, ST);
}

}  // namespace zirf
