// A channel carried across its flow by a translation that speeds up and slows
// down, run in time through the program under both moving-mesh forms. Seen
// from its walls the flow is a channel at rest pushed across by the walls'
// acceleration: with both ends given that is plane Poiseuille flow with a
// pressure gradient across it, with an open outlet it is the same channel on
// a fixed mesh under a body force of that acceleration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::planar_test::PlanarRunTest;

namespace {

// The channel is W wide and L long, 1e6 from the origin across its flow, so
// that motion code 5 without arc features (every position scaled by
// g = 1 + a sin(w t)) carries it across as a whole: the walls at q0 and
// q0 + W move at q a w cos(w t), up to 1.05 at the period T = 100, and the
// channel widens by 1e-6 of that. Rho 1.
constexpr double W = 1.0, L = 3.0, q0 = 1.0E6, T = 100.0, kTimeEnd = 12.5;
const double omega = 2.0 * std::numbers::pi / T;

// Motion card A: the period and the amplitude parameter V for a speed of
// 1.05; a is the amplitude as the program reads the card back.
struct Translation {
  std::string card;
  double a;
  Translation() {
    const double c = (1.0 + 1.05 / (q0 * omega)) / (1.0 - 1.05 / (q0 * omega));
    card = real10(T) + real10(c * c * c - 1.0) + "\n" + "    0    0\n";
    const double cv = std::cbrt(1.0 + std::stod(card.substr(10, 10)));
    a = (cv - 1.0) / (cv + 1.0);
  }
  // Position and velocity across the flow at time t of the point input at q.
  double position(double q, double t) const { return q * (1.0 + a * std::sin(omega * t)); }
  double speed(double q, double t) const { return q * a * omega * std::cos(omega * t); }
  // The acceleration of the middle of the channel.
  double acceleration(double t) const {
    return -(q0 + W / 2) * a * omega * omega * std::sin(omega * t);
  }
};

struct Case {
  const char* name;
  bool along_y;  // the flow along y, the motion along x
  int IALE;
  double mu;
  int N;  // nodes per element
};

class TranslatedChannel : public PlanarRunTest, public ::testing::WithParamInterface<Case> {
 protected:
  const Translation motion;
  const Case& c = GetParam();
  // s along the flow, q across it, both input coordinates.
  double s_of(const PlanarDeck& d, int n) const { return c.along_y ? d.y(n) : d.x(n); }
  double q_of(const PlanarDeck& d, int n) const { return c.along_y ? d.x(n) : d.y(n); }
  static double profile(double q) { return 4.0 * (q - q0) * (q0 + W - q) / (W * W); }

  // The channel of STEPS steps up to kTimeEnd, 8 elements along the flow and
  // 4 across (twice as many of 4 nodes, in the penalty form): the walls held,
  // the parabola (peak 1) entering with its cross component free; with
  // OUTLET_GIVEN the outlet likewise and its pressure held at the wall q0,
  // else an open outlet.
  PlanarDeck channel(int steps, bool outlet_given) const {
    PlanarDeck d;
    const int k = c.N == 4 ? 2 : 1;
    d.N = c.N, d.NX = k * (c.along_y ? 4 : 8), d.NY = k * (c.along_y ? 8 : 4);
    d.LX = c.along_y ? W : L, d.LY = c.along_y ? L : W;
    (c.along_y ? d.X0 : d.Y0) = q0;
    d.AMI = c.mu, d.NSTAC = 0, d.periods = {{steps, kTimeEnd / steps}}, d.NPRINT = steps;
    d.MAXIT = 20, d.EPSTR = 1.0E-10;
    // Bilinear elements take the penalty form: their mixed form has no stable
    // pressure.
    if (c.N == 4) d.IPENAL = 1, d.PENALT = 1.0E6, d.MBAND = 0;
    d.build();
    auto s = [&](double x, double y) { return c.along_y ? y : x; };
    auto q = [&](double x, double y) { return c.along_y ? x : y; };
    auto wall = [&](double x, double y) {
      return on_line(q(x, y), q0) || on_line(q(x, y), q0 + W);
    };
    auto end = [&](double x, double y) {
      return on_line(s(x, y), 0.0) || (outlet_given && on_line(s(x, y), L));
    };
    d.fix(
        c.along_y ? 2 : 1, [&](double x, double y) { return wall(x, y) || end(x, y); },
        [&](double x, double y) { return wall(x, y) ? 0.0 : profile(q(x, y)); });
    d.fix(c.along_y ? 1 : 2, wall);
    if (outlet_given)
      d.fix(4, [&](double x, double y) { return on_line(s(x, y), L) && on_line(q(x, y), q0); });
    return d;
  }

  // The channel carried by the translation under the case's moving-mesh form.
  PlanarDeck moving(int steps, bool outlet_given) const {
    PlanarDeck d = channel(steps, outlet_given);
    d.heading = std::string("TRANSLATED CHANNEL IN TIME ") + c.name;
    d.IALE = c.IALE, d.MOTCODE = 5, d.motion_cards = motion.card;
    return d;
  }

  // The last step's values as a post-processor reads them into M; false when
  // the file does not hold the points, velocities and pressures of D.
  static bool last_step(const ProgramRun& r, int steps, const PlanarDeck& d, MeshioFile& m) {
    m = meshio_read(r.dir, printf_text("ZIRF%04d.vtk", steps));
    const size_t np = d.NP();
    const bool whole = m.points.size() == 3 * np && m["Velocities"].size() == 3 * np &&
                       m["Pressures"].size() == np;
    EXPECT_TRUE(whole) << m.error;
    return whole;
  }

  ProgramRun run_moving(const PlanarDeck& d) {
    const ProgramRun r = run_program("translated", d.text(), {{"CONST.TXT", "0.\n0.\n0.\n0.\n"}});
    EXPECT_EQ(r.status, 0) << r.console() << "in " << r.dir;
    return r;
  }
};

// With both ends given the flow in the frame of the walls is plane Poiseuille
// flow (its pressure falling by 8 mu / W^2 per unit length) plus the walls'
// velocity across it; the walls' acceleration is borne by a pressure gradient
// across the channel. The velocities are exact at every time step; the
// pressure across is the acceleration over the last step, whose error
// against the acceleration at its end falls with the step, at first order.
// (The scaling that carries the channel also widens it, by 1e-6 of its
// speed, which the given ends cannot follow: up to 2e-5 near the outlet, 1e-4
// in the pressure.)
class TranslatedChannelWithGivenEnds : public TranslatedChannel {};

TEST_P(TranslatedChannelWithGivenEnds, IsPoiseuilleFlowAtEveryTimeStep) {
  const double t = kTimeEnd;
  std::vector<double> across_error;
  for (const int steps : {8, 16, 32}) {
    SCOPED_TRACE(testing::Message() << steps << " steps");
    const PlanarDeck d = moving(steps, true);
    const ProgramRun r = run_moving(d);
    MeshioFile m;
    if (!last_step(r, steps, d, m)) return;
    const std::vector<double>&v = m["Velocities"], &p = m["Pressures"];
    const int along = c.along_y ? 1 : 0, across = 1 - along;
    double worst = 0.0;
    for (int n = 1; n <= d.NP(); ++n) {
      const double s = s_of(d, n), q = q_of(d, n);
      // The file's points are single precision: 0.06 at 1e6.
      const double X = motion.position(q, t);
      EXPECT_NEAR(m.points[3 * (n - 1) + across], X, 1.2E-7 * X) << "node " << n;
      EXPECT_NEAR(v[3 * (n - 1) + along], profile(q), 3.0E-5) << "node " << n;
      EXPECT_NEAR(v[3 * (n - 1) + across], motion.speed(q, t), 3.0E-5) << "node " << n;
      // Pressures of the corner nodes on the wall q0 against the outlet's.
      if (d.nodes[n - 1].codes[3] != 0 || !on_line(q, q0)) continue;
      const int outlet = c.along_y ? d.node(0, d.PY() - 1) : d.node(d.PX() - 1, 0);
      const int opposite =
          c.along_y ? d.node(d.PX() - 1, (n - 1) / d.PX()) : d.node(n - 1, d.PY() - 1);
      EXPECT_NEAR(p[n - 1] - p[outlet - 1], 8.0 * c.mu * (L - s) / (W * W), 2.0E-4) << "node " << n;
      worst = std::max(worst, std::abs(p[opposite - 1] - p[n - 1] + W * motion.acceleration(t)));
    }
    across_error.push_back(worst);
  }
  ASSERT_EQ(across_error.size(), 3u);
  for (size_t k = 1; k < across_error.size(); ++k)
    EXPECT_LT(across_error[k], 0.6 * across_error[k - 1])
        << across_error[k - 1] << " then " << across_error[k];
  EXPECT_LT(across_error.back(), 0.02 * W * std::abs(motion.acceleration(t)));
}

// With an open outlet the outlet holds the pressure at 0 and cannot bear the
// gradient across, so the flow near it leaves the parabola (by 1.5 % of its
// peak where the acceleration is largest, whatever the time step). Its twin
// is the channel on a fixed mesh, walls at rest, pushed by the body force
// -rho A of the walls' acceleration over each step (the buoyancy of a
// temperature given at every node, rho g (1 - BETA T) with g = 1, BETA = 1
// and T = 1 + A; the first step's A is the walls' speed over DT, as the
// moving channel starts at rest). The moving channel is that twin plus the
// walls' velocity, at every node, in the velocities and pressures.
class TranslatedChannelWithAnOpenOutlet : public TranslatedChannel {};

TEST_P(TranslatedChannelWithAnOpenOutlet, IsItsFixedTwinPlusTheWallsVelocity) {
  const int steps = 8;
  const double DT = kTimeEnd / steps, t = kTimeEnd;
  const PlanarDeck d = moving(steps, false);
  PlanarDeck twin = channel(steps, false);
  twin.heading = std::string("TRANSLATED CHANNEL, FIXED TWIN ") + c.name;
  twin.INDFL = 0, twin.CONDUC = 1.0, twin.SPECH = 1.0, twin.BETA = 1.0, twin.TETA0 = 0.0;
  (c.along_y ? twin.GX : twin.GY) = 1.0;
  twin.functions.push_back({{0.0, 1.0}});
  auto V = [&](double time) { return motion.speed(q0 + W / 2, time); };
  for (int k = 1; k <= steps + 1; ++k)
    twin.functions[1].push_back(
        {k * DT, 1.0 + (V(k * DT) - (k == 1 ? 0.0 : V((k - 1) * DT))) / DT});
  for (int n = 1; n <= twin.NP(); ++n) {
    twin.nodes[n - 1].codes[4] = 1;
    twin.prescribed.push_back({n, 5, 2, 1.0});
  }
  const ProgramRun rm = run_moving(d), rt = run(twin);
  MeshioFile m, f;
  if (!last_step(rm, steps, d, m) || !last_step(rt, steps, twin, f)) return;
  const std::vector<double>&vm = m["Velocities"], &vf = f["Velocities"];
  const std::vector<double>&pm = m["Pressures"], &pf = f["Pressures"];
  const int along = c.along_y ? 1 : 0, across = 1 - along;
  for (int n = 1; n <= d.NP(); ++n) {
    const double q = q_of(d, n);
    EXPECT_NEAR(vm[3 * (n - 1) + along], vf[3 * (n - 1) + along], 5.0E-6) << "node " << n;
    EXPECT_NEAR(vm[3 * (n - 1) + across] - motion.speed(q, t), vf[3 * (n - 1) + across], 5.0E-6)
        << "node " << n;
    if (d.nodes[n - 1].codes[3] == 0) {
      EXPECT_NEAR(pm[n - 1], pf[n - 1], 1.0E-4) << "node " << n;
    }
  }
}

// Quadratic elements hold the parabola exactly, so the channel with given ends
// is exact on them alone.
const Case kNineNodes[] = {
    {"AlongXUnderIale1", false, 1, 0.1, 9},
    {"AlongXUnderIale2", false, 2, 0.1, 9},
    {"AlongYUnderIale1Mu02", true, 1, 0.2, 9},
    {"AlongYUnderIale2Mu02", true, 2, 0.2, 9},
};
const Case kBothFamilies[] = {
    {"AlongXUnderIale1", false, 1, 0.1, 9},         {"AlongXUnderIale2", false, 2, 0.1, 9},
    {"AlongYUnderIale1Mu02", true, 1, 0.2, 9},      {"AlongYUnderIale2Mu02", true, 2, 0.2, 9},
    {"FourNodesAlongYUnderIale1", true, 1, 0.1, 4}, {"FourNodesAlongXUnderIale2", false, 2, 0.1, 4},
};
auto case_name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(NineNodes, TranslatedChannelWithGivenEnds, ::testing::ValuesIn(kNineNodes),
                         case_name);
INSTANTIATE_TEST_SUITE_P(Families, TranslatedChannelWithAnOpenOutlet,
                         ::testing::ValuesIn(kBothFamilies), case_name);

}  // namespace
