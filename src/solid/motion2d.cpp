#include "solid/motion2d.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <vector>

#include "common/card.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;

// a of the amplitude parameter V: the scale 1 + a s swings between 1 - a and
// 1 + a, whose ratio is the cube root of 1 + V.
double scale_amplitude(double V) {
  const double c = std::cbrt(1.0 + V);
  return (c - 1.0) / (c + 1.0);
}

double x0(const Motion2DArgs& a, int n) { return XYZ(a.CORD, 1, n); }
double y0(const Motion2DArgs& a, int n) { return XYZ(a.CORD, 2, n); }

// New X (Y) of node n with the mesh velocity VX (VY). A motion that gives its
// walls the velocity of its law at the time of the step gives every node it
// moves its law's velocity there too: the fluid on a wall then moves with
// the wall's mesh, at the time the step solves for. Codes 1 and 11, whose
// walls take the velocities of the deck or of a law of their own, give the
// law's displacement over the step.
void move_x(Motion2DArgs& a, int n, double X, double VX) {
  XYZ(a.CCORD, 1, n) = X;
  XYZ(a.VMESH, 1, n) = VX;
}
void move_y(Motion2DArgs& a, int n, double Y, double VY) {
  XYZ(a.CCORD, 2, n) = Y;
  XYZ(a.VMESH, 2, n) = VY;
}

// Code 11: the position of a node at X0 at phase p of the cycle, linear ramps
// from X0 to 0.6 X0 over 20 steps and back over the next 20.
double cycle_position(double X0, int p) {
  if (p <= 20) return X0 - 0.4 * X0 * (p / 20.0);
  if (p <= 40) return ((p - 20) / 20.0 * X0 - X0) * 0.4 + X0;
  return X0;
}

// Code 1 and any code without a branch of its own. The law depends on the
// time alone, in steady steps as in time.
void scaling_or_inflow(Motion2DArgs& a) {
  const MovBnd& m = MOVBND;
  const double T = m.MOTPER;
  if (m.MOTI7 == 1) {
    const int B = m.MOTI4;
    if (B < 1) return;
    const double s = std::sin(kTwoPi * a.TIME / T);
    for (int i = 1; i <= B; ++i) {
      const double vy = a.ZADVR[i - 1] * s;
      CURVAL(a.GNODE, 2, i) = vy;
      CURVAL(a.GNODE, 2, a.NP - B - 1 + i) = vy;
    }
    return;
  }
  const double amp = scale_amplitude(m.MOTVOL);
  auto scale = [&](double t) { return 1.0 + amp * std::sin(kTwoPi * (t - T / 4.0) / T); };
  const double f = scale(a.TIME);
  // The mesh velocity is the law's change over the step, not the move from
  // the positions at its start: the input mesh is the law's reference
  // (f = 1), not its position at t = 0 (f = 1 - a), and the first step of a
  // run (or of a restart) would otherwise take that placement as a squeeze of
  // a x / DT within one step, which the walls the deck moves by the law do
  // not make.
  const double rate = (f - scale(a.TIME - a.DT)) / a.DT;
  // The fixed point of the first coordinate.
  constexpr double xf = -0.0215;
  for (int n = 1; n <= a.NP; ++n) {
    const double ax = x0(a, n) - xf, ay = y0(a, n);
    switch (m.MOTI8) {
      case 0:
        move_x(a, n, ax * f + xf, ax * rate);
        move_y(a, n, ay * f, ay * rate);
        break;
      case 1:
        move_x(a, n, ax * f + xf, ax * rate);
        XYZ(a.VMESH, 2, n) = 0.0;
        break;
      case 2:
        move_y(a, n, ay * f, ay * rate);
        XYZ(a.VMESH, 1, n) = 0.0;
        break;
      default:
        XYZ(a.VMESH, 1, n) = 0.0;
        XYZ(a.VMESH, 2, n) = 0.0;
    }
  }
}

// Class of a node of the arc-featured wall: 0 interior, 1 or 2 the two kinds
// of wall nodes (the later test and the later arc override earlier ones).
int wall_class(double C, double D) {
  const MovBnd& m = MOVBND;
  const double A = m.MOTD12, R = m.MOTR, P = m.MOTD17, Y1 = m.MOTD18;
  const double a0 = A - 0.0125;
  int E = 0;
  for (int e = 0; e < m.MOTI5; ++e) {
    const double I = e * P + Y1;
    if (std::abs(std::abs(D - I) - R) < 1.0E-8 && C > a0 + R - 1.0E-8)
      E = C < a0 + 2.0 * R + 1.0E-8 ? 1 : 2;
    if (std::abs(std::hypot(D - I, a0 + R - C) - R) < 1.0E-5) E = 1;
    if (std::abs(std::hypot(I - 2.0 * R - D, A - R - C) - R) < 1.0E-5 && C > A - R - 1.0E-8 &&
        D > I - 2.0 * R - 1.0E-8)
      E = 2;
    if (std::abs(std::hypot(I + 2.0 * R - D, A - R - C) - R) < 1.0E-5 && C > A - R - 1.0E-8 &&
        D < I + 2.0 * R + 1.0E-8)
      E = 2;
  }
  return E;
}

// The velocity components that prescribed values give, by node.
class GivenVelocities {
 public:
  explicit GivenVelocities(const Motion2DArgs& a) : given_(2 * static_cast<size_t>(a.NP), 0) {
    for (int e = 0; e < a.NUMZAD; ++e) {
      const int node = a.NZAD[3 * e], kind = a.NZAD[3 * e + 1];
      if (node >= 1 && node <= a.NP && (kind == 1 || kind == 2)) given_[index(kind, node)] = 1;
    }
  }
  // Writes V as the current value of velocity K of the node (and as its
  // previous value with BOTH) unless a prescribed value gives it.
  void wall(double* GNODE, int K, int node, double V, bool both = false) const {
    if (given_[index(K, node)]) return;
    CURVAL(GNODE, K, node) = V;
    if (both) PREVVAL(GNODE, K, node) = V;
  }

 private:
  static size_t index(int K, int node) { return 2 * static_cast<size_t>(node - 1) + K - 1; }
  std::vector<char> given_;
};

}  // namespace

double DIST2D(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

void read_wall_constants(const std::string& path, double C[4]) {
  std::ifstream in(path);
  if (!in) {
    const std::string msg = " *** INPUT ERROR: the file " + path +
                            " of the wall-motion constants (motion code 5) cannot be opened";
    console() << msg << std::endl;
    if (chan_is_open(kListingChannel)) chan(kListingChannel) << msg << '\n';
    stop_run(kStopInput);
  }
  for (int k = 0; k < 4; ++k) {
    std::string line;
    if (!std::getline(in, line))
      card_error(make_card("", path, k + 1),
                 "the file ends before constant " + std::to_string(k + 1) + " of 4");
    lread_card(make_card(line, path, k + 1), {&C[k]});
  }
}

void WALLCYC2D(Motion2DArgs& a) {
  int d = 0;
  for (int n = 1; n <= a.NP && d == 0; ++n)
    if (a.codes.both_fixed(n)) d = n;
  if (d == 0) return;
  const GivenVelocities given(a);
  // The law's step: a restart's steps go on from those of its initial state.
  const int k = a.KKORAK + a.KSTART;
  const int p = k % 100;
  for (int m = 1; m <= a.NP; ++m) {
    const double X0 = x0(a, m);
    // The nodes move, so they carry the mesh velocity of their motion: without
    // it the change of a moving node's value would count as the fluid's. The
    // law's own position one step back gives it, so that it is the same
    // whatever positions the step started from.
    const double X = cycle_position(X0, p);
    move_x(a, m, X, (X - cycle_position(X0, (k - 1) % 100)) / a.DT);
    XYZ(a.VMESH, 2, m) = 0.0;
    if (m % d != 0) continue;
    // The wall velocities of the phases: the ramps' rates over phases 0-40,
    // then a tenth of the contraction's while no node moves, as the motion
    // is defined: at phase 0 and past the ramps the fluid passes through
    // the resting wall.
    const double rate = 0.4 * X0 / 20.0 / a.DT;
    given.wall(a.GNODE, 1, m,
               p <= 20   ? -rate
               : p <= 40 ? rate
                         : -0.4 * X0 / 20.0 * 0.10000000149011612 / a.DT);
  }
}

void INFLOW2D(double* GNODE, const double* CORD, double TIME, int NP) {
  const MovBnd& m = MOVBND;
  const int n = m.MOTI1;
  const int e1 = NP - n - 1, e2 = NP - 2 * n - 1;
  const double xc = 0.5 * (XYZ(CORD, 1, e1) + XYZ(CORD, 1, e2));
  const double yc = 0.5 * (XYZ(CORD, 2, e1) + XYZ(CORD, 2, e2));
  const double L =
      0.5 * DIST2D(XYZ(CORD, 1, e1), XYZ(CORD, 2, e1), XYZ(CORD, 1, e2), XYZ(CORD, 2, e2));
  if (n - 1 <= 0) return;
  const double w = kTwoPi / m.MOTPER;
  const double th = m.MOTD02 * kPi / 180.0;
  const double f1 = m.MOTD06 * kPi / 180.0, f2 = m.MOTD07 * kPi / 180.0;
  for (int i = 0; i <= n - 2; ++i) {
    const int na = NP - 2 * n + i, nb = NP - n + 1 + i;
    const double r = DIST2D(XYZ(CORD, 1, na), XYZ(CORD, 2, na), xc, yc) / L;
    const double q = 1.0 - r * r;
    const double U1 = m.MOTD04 * q * std::sin(w * TIME + f1);
    const double U2 = m.MOTD05 * q * std::sin(w * TIME + f2);
    CURVAL(GNODE, 1, na) = -U1 * std::sin(th);
    CURVAL(GNODE, 2, na) = -U1 * std::cos(th);
    CURVAL(GNODE, 1, nb) = U2 * std::sin(th);
    CURVAL(GNODE, 2, nb) = -U2 * std::cos(th);
  }
}

void ARCWALL2D(Motion2DArgs& a) {
  const MovBnd& m = MOVBND;
  double K[4];
  read_wall_constants("CONST.TXT", K);
  const double w = kTwoPi / m.MOTPER;
  const double am = scale_amplitude(m.MOTVOL);
  const double s = std::sin(w * a.TIME), co = std::cos(w * a.TIME);
  const double g = 1.0 + am * s;
  const double A = m.MOTD12;
  const GivenVelocities given(a);
  for (int n = 1; n <= a.NP; ++n) {
    const double C = x0(a, n), D = y0(a, n);
    const int E = wall_class(C, D);
    double X, vx;
    if (E == 0) {
      X = C * g;
      vx = C * am * w * co;
    } else {
      const double k = E == 1 ? K[0] * C + K[1] / C : K[2] * C + K[3] / C;
      X = C + am * A * k * s;
      vx = am * A * w * k * co;
    }
    const double vy = D * am * w * co;
    move_x(a, n, X, vx);
    move_y(a, n, D * g, vy);
    if (a.codes.both_fixed(n)) {
      given.wall(a.GNODE, 1, n, vx);
      given.wall(a.GNODE, 2, n, vy);
    }
  }
}

void SURFGROW2D(Motion2DArgs& a) {
  const MovBnd& m = MOVBND;
  const int NC = m.MOTI4;
  const double growth = m.MOTD19 * a.ANU;
  const int columns = a.NP / (NC + 1);
  const GivenVelocities given(a);
  // A start from rest solves step 1 steady with the surface velocity and sets
  // the clock back at step 2; a restart's state lies past both, on the clock
  // of the stretching, which goes on in time.
  if (a.RESTART) {
    a.NSTAC = 0;
  } else if (a.KKORAK == 1) {
    for (int j = 1; j <= columns; ++j) {
      const int k = j * (NC + 1);
      // A top node on the axis has no defined surface velocity (as later).
      if (std::abs(x0(a, k)) < 1.0E-10) continue;
      given.wall(a.GNODE, 1, k, growth / x0(a, k), true);
    }
    a.NSTAC = 1;
    return;
  } else if (a.KKORAK == 2) {
    a.NSTAC = 0;
    a.TIME = 0.0;
  }
  for (int j = 1; j <= columns; ++j) {
    const int k = j * (NC + 1);
    const double X0 = x0(a, k);
    if (std::abs(X0) < 1.0E-10) continue;
    const double sigma = 1.0 + 2.0 * a.TIME * growth / (X0 * X0);
    if (sigma < 0.0) continue;
    const double h = X0 * std::sqrt(sigma), hdot = growth / h;
    move_x(a, k, h, hdot);
    XYZ(a.VMESH, 2, k) = 0.0;
    given.wall(a.GNODE, 1, k, hdot);
    for (int pos = 2; pos <= NC; ++pos)
      move_x(a, k - NC - 1 + pos, (pos - 1) * h / NC, (pos - 1) * hdot / NC);
  }
}

void MOTION2D(Motion2DArgs& a) {
  switch (MOVBND.MOTCODE) {
    case 11:
      WALLCYC2D(a);
      return;
    case 0:
    case 4:
      return;
    case 3:
      INFLOW2D(a.GNODE, a.CORD, a.TIME, a.NP);
      return;
    case 5:
      ARCWALL2D(a);
      return;
    case 2:
      SURFGROW2D(a);
      return;
    default:
      scaling_or_inflow(a);
  }
}

}  // namespace zirf
