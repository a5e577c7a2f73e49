// Motion code 1 run through the program in steady steps and in time: a
// channel carried by its scaling far from the motion's centre, under both
// moving-mesh forms (the step files' points against the law, the flow
// against plane Poiseuille flow plus the walls' velocity, the temperature
// against the channel on a fixed mesh), and the plug flow its tabulated
// inflow drives.
#include <gtest/gtest.h>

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

// Code 1 scales the mesh about (xc, 0) by f = 1 + a sin(2 pi (t - T/4) / T).
// The channel, W wide and L long along x, has its corner at (q0, q0), so that
// the scaling is there a translation by (x0 - xc, y0) (f - 1): along the
// channel (mode 1), across it (mode 2) or obliquely (mode 0, both). V of the
// motion card makes the walls as fast as the flow (up to 1.05); the channel
// widens by 1e-6 of that.
constexpr double W = 1.0, L = 3.0, q0 = 1.0E6, xc = -0.0215, T = 100.0, V = 1.0E-4;
constexpr double DT = 4.0;
constexpr int kSteps = 6;

// The law of a scaling mode MODSCL.
struct Scaling {
  int MODSCL;
  double a = [] {
    const double cv = std::cbrt(1.0 + V);
    return (cv - 1.0) / (cv + 1.0);
  }();
  bool moves_x() const { return MODSCL == 0 || MODSCL == 1; }
  bool moves_y() const { return MODSCL == 0 || MODSCL == 2; }
  // The scale at time t; the motion starts from the law at t = 0, the input
  // mesh being its reference (f = 1).
  double f(double t) const { return 1.0 + a * std::sin(2.0 * std::numbers::pi * (t - T / 4) / T); }
  // The arm of component K (1 x, 2 y) of the point input at (x, y): its
  // displacement is the arm times f - 1, and its velocity over step k the arm
  // times the change of f over the step divided by DT.
  double arm(int K, double x, double y) const {
    if (K == 1) return moves_x() ? x - xc : 0.0;
    return moves_y() ? y : 0.0;
  }
  double mesh_velocity(int K, double x, double y, int k) const {
    return k < 1 ? 0.0 : arm(K, x, y) * (f(k * DT) - f((k - 1) * DT)) / DT;
  }
};

double poiseuille(double y) { return 4.0 * (y - q0) * (q0 + W - y) / (W * W); }

// The channel of kSteps steps of DT, 6 x 4 nine-node elements (or 12 x 8
// four-node ones in the penalty form), rho 1, mu 1, carried by the scaling
// LAW under IALE (0: a fixed mesh). The walls, the inlet and, in time, the
// outlet (with the pressure of its corner on the wall q0 held, so that it
// bears the gradient across that the walls' acceleration needs) move at the
// mesh velocity of each step, the inlet with PROFILE added along the channel:
// one time function per given velocity.
PlanarDeck carried_channel(const Scaling& law, int IALE, int NSTAC, int N,
                           double (*profile)(double)) {
  PlanarDeck d;
  d.N = N, d.NX = N == 9 ? 6 : 12, d.NY = N == 9 ? 4 : 8;
  d.LX = L, d.LY = W, d.X0 = q0, d.Y0 = q0;
  d.AMI = 1.0, d.NSTAC = NSTAC, d.IALE = IALE, d.periods = {{kSteps, DT}};
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  if (N == 4) d.IPENAL = 1, d.PENALT = 1.0E6, d.MBAND = 0;
  if (IALE != 0) {
    d.MOTCODE = 1;
    d.motion_cards =
        real10(T) + real10(V) + std::string(50, ' ') + int_field(law.MODSCL, 5) + "\n" + "    0\n";
  }
  d.build();
  const bool outlet_given = NSTAC == 0;
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.x(n), y = d.y(n);
    const bool wall = on_line(y, q0) || on_line(y, q0 + W);
    const bool inlet = on_line(x, q0), outlet = on_line(x, q0 + L);
    if (!wall && !inlet && !(outlet && outlet_given)) continue;
    for (int K = 1; K <= 2; ++K) {
      d.nodes[n - 1].codes[K - 1] = 1;
      std::vector<std::pair<double, double>> fn;
      for (int k = 0; k <= kSteps + 1; ++k)
        fn.push_back({k * DT, (IALE != 0 ? law.mesh_velocity(K, x, y, k) : 0.0) +
                                  (K == 1 && !wall ? profile(y) : 0.0)});
      d.functions.push_back(fn);
      d.prescribed.push_back({n, K, static_cast<int>(d.functions.size()), 1.0});
    }
  }
  if (outlet_given)
    d.fix(4, [&](double x, double y) { return on_line(x, q0 + L) && on_line(y, q0); });
  return d;
}

struct Case {
  const char* name;
  int MODSCL;
  int IALE;
  int NSTAC;
};

class ScalingMotion : public PlanarRunTest, public ::testing::WithParamInterface<Case> {
 protected:
  const Case& c = GetParam();
  const Scaling law{c.MODSCL};
};

// The channel's Poiseuille flow (peak 1; in time the start from rest is gone
// after three steps).
TEST_P(ScalingMotion, CarriesPoiseuilleFlowWithTheMesh) {
  const double mu = 1.0;
  PlanarDeck d = carried_channel(law, c.IALE, c.NSTAC, 9, poiseuille);
  d.heading = std::string("CHANNEL CARRIED BY THE SCALING ") + c.name;
  const ProgramRun r = run(d);
  const std::vector<MeshioFile> steps = meshio_read_steps(r.dir, kSteps);
  const size_t np = d.NP();
  for (int k = 1; k <= kSteps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const MeshioFile& m = steps[k - 1];
    const std::vector<double>&X = m.points, &D = m["Displacements"], &U = m["Velocities"];
    const std::vector<double>& p = m["Pressures"];
    ASSERT_TRUE(X.size() == 3 * np && D.size() == 3 * np && U.size() == 3 * np && p.size() == np)
        << m.error;
    // In time the start from rest has died away by step 4.
    const bool flow_settled = c.NSTAC == 1 || k >= 4;
    for (int n = 1; n <= d.NP(); ++n) {
      const double x = d.x(n), y = d.y(n);
      for (int K = 1; K <= 2; ++K) {
        const double input = K == 1 ? x : y, moved = law.arm(K, x, y) * (law.f(k * DT) - 1.0);
        const size_t at = 3 * (n - 1) + K - 1;
        // The points are single precision: 0.06 at 1e6.
        EXPECT_NEAR(X[at], input + moved, 1.2E-7 * input) << "node " << n << " component " << K;
        EXPECT_NEAR(D[at], moved, 1.0E-5) << "node " << n << " component " << K;
        if (!flow_settled) continue;
        const double u = law.mesh_velocity(K, x, y, k) + (K == 1 ? poiseuille(y) : 0.0);
        EXPECT_NEAR(U[at], u, c.NSTAC == 1 ? 3.0E-5 : 4.0E-5) << "node " << n << " component " << K;
      }
      // In steady steps the pressure falls by 8 mu / W^2 per unit length to
      // the open outlet.
      if (c.NSTAC == 1 && d.nodes[n - 1].codes[3] == 0 && on_line(y, q0)) {
        EXPECT_NEAR(p[n - 1], 8.0 * mu * (q0 + L - x) / (W * W), 1.0E-3) << "node " << n;
      }
    }
  }
}

const Case kCases[] = {
    {"AcrossSteadyIale1", 2, 1, 1},  {"AcrossSteadyIale2", 2, 2, 1},
    {"AlongSteadyIale1", 1, 1, 1},   {"AlongSteadyIale2", 1, 2, 1},
    {"ObliqueSteadyIale1", 0, 1, 1}, {"ObliqueSteadyIale2", 0, 2, 1},
    {"AcrossInTimeIale1", 2, 1, 0},  {"AcrossInTimeIale2", 2, 2, 0},
    {"AlongInTimeIale1", 1, 1, 0},   {"AlongInTimeIale2", 1, 2, 0},
    {"ObliqueInTimeIale1", 0, 1, 0}, {"ObliqueInTimeIale2", 0, 2, 0},
};
// Heat carried with the channel obliquely (mode 0): conductivity 0.01, rho c
// 1, T 0 on the lower wall and 1 on the upper, at the inlet eta (the height
// across) or, under the Poiseuille flow, 0 (a thermal entrance: T varies
// along the flow and across it), the outlet's temperature free. In the walls'
// frame nothing moves but the channel's own flow, so the temperature is that
// of the same channel on a fixed mesh at every step, and with the fluid
// carried as a whole (no profile) it is conduction alone, T = eta, in steady
// steps. The flow is the twin's plus the mesh velocity to 1e-5 in steady
// steps, and in time to 8e-5 at the start from rest and 3e-5 after it (the
// fluid's inertia): the temperatures follow it.
struct HeatCase {
  const char* name;
  int IALE;
  int N;      // 9 mixed, 4 penalty
  int NSTAC;  // 1 steady steps, 0 in time
  double (*profile)(double);
};

double at_rest(double) { return 0.0; }

class CarriedHeat : public PlanarRunTest, public ::testing::WithParamInterface<HeatCase> {
 protected:
  const HeatCase& c = GetParam();

  PlanarDeck heated(int IALE) const {
    PlanarDeck d = carried_channel(Scaling{0}, IALE, c.NSTAC, c.N, c.profile);
    d.heading = std::string("HEAT CARRIED BY THE SCALING ") + c.name;
    d.INDFL = 0, d.CONDUC = 0.01, d.SPECH = 1.0;
    const bool entrance = c.profile != at_rest;
    d.fix(
        5,
        [](double x, double y) { return on_line(y, q0) || on_line(y, q0 + W) || on_line(x, q0); },
        [entrance](double, double y) {
          if (on_line(y, q0 + W)) return 1.0;
          return entrance || on_line(y, q0) ? 0.0 : (y - q0) / W;
        });
    return d;
  }
};

TEST_P(CarriedHeat, IsTheTemperatureOfItsFixedTwin) {
  const PlanarDeck moving = heated(c.IALE), twin = heated(0);
  const std::vector<MeshioFile> m = meshio_read_steps(run(moving).dir, kSteps),
                                t = meshio_read_steps(run(twin).dir, kSteps);
  const size_t np = moving.NP();
  const bool conduction = c.profile == at_rest && c.NSTAC == 1;
  for (int k = 1; k <= kSteps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const std::vector<double>&Tm = m[k - 1]["Temperatures"], &Tt = t[k - 1]["Temperatures"];
    ASSERT_TRUE(Tm.size() == np && Tt.size() == np) << m[k - 1].error << t[k - 1].error;
    Worst off_twin, twin_off_eta, off_eta;
    for (int n = 1; n <= moving.NP(); ++n) {
      const double eta = (moving.y(n) - q0) / W;
      off_twin.see(Tm[n - 1] - Tt[n - 1], n);
      twin_off_eta.see(Tt[n - 1] - eta, n);
      off_eta.see(Tm[n - 1] - eta, n);
    }
    EXPECT_LT(off_twin.value, c.NSTAC == 1 ? 1.0E-5 : 1.0E-4) << "node " << off_twin.at;
    if (conduction) {
      EXPECT_LT(twin_off_eta.value, 1.0E-7) << "node " << twin_off_eta.at;
      EXPECT_LT(off_eta.value, 1.0E-5) << "node " << off_eta.at;
    }
  }
}

const HeatCase kHeatCases[] = {
    {"CarriedSteadyIale1", 1, 9, 1, at_rest},
    {"CarriedSteadyIale2", 2, 9, 1, at_rest},
    {"CarriedInTimeIale1", 1, 9, 0, at_rest},
    {"CarriedInTimeIale2", 2, 9, 0, at_rest},
    {"FourNodesCarriedSteadyIale1", 1, 4, 1, at_rest},
    {"FourNodesCarriedSteadyIale2", 2, 4, 1, at_rest},
    {"FourNodesCarriedInTimeIale1", 1, 4, 0, at_rest},
    {"FourNodesCarriedInTimeIale2", 2, 4, 0, at_rest},
    {"PoiseuilleSteadyIale1", 1, 9, 1, poiseuille},
    {"PoiseuilleSteadyIale2", 2, 9, 1, poiseuille},
    {"PoiseuilleInTimeIale1", 1, 9, 0, poiseuille},
    {"PoiseuilleInTimeIale2", 2, 9, 0, poiseuille},
    {"FourNodesPoiseuilleSteadyIale1", 1, 4, 1, poiseuille},
    {"FourNodesPoiseuilleSteadyIale2", 2, 4, 1, poiseuille},
};

// With ITABV 1 code 1 gives the first NCOLN = B nodes and nodes NP - B to
// NP - 1 the v of the first B prescribed values times sin(2 pi t / T). The
// unit square of 2 x 2 nine-node elements has B = 4 of its 5 nodes in each
// of the rows y = 0 and y = 1, u = 0 and v held on both rows (the first 4
// with their factor 0.5), its sides x = 0 and x = 1 slip walls (u = 0), the
// pressure held at the origin: the flow is the plug v = 0.5 sin(2 pi t / T)
// at every node, in steady steps as in time (where the slip walls bear the
// pressure gradient that accelerates it; mu 100 takes the start from rest
// away within two steps).
class TabulatedInflow : public PlanarRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(TabulatedInflow, DrivesThePlugFlowOfItsLaw) {
  const double period = 8.0, dt = 1.0;
  const int steps = 4, B = 4;
  PlanarDeck d;
  d.heading = "TABULATED INFLOW";
  d.N = 9, d.NX = 2, d.NY = 2, d.AMI = 100.0, d.NSTAC = GetParam(), d.periods = {{steps, dt}};
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  d.MOTCODE = 1;
  d.motion_cards = real10(period) + "\n" + int_field(B, 5) + std::string(65, ' ') + "    1\n";
  d.build();
  const int NP = d.NP();
  for (int n = 1; n <= NP; ++n)
    if (on_line(d.y(n), 0.0) || on_line(d.y(n), 1.0)) {
      d.nodes[n - 1].codes[0] = d.nodes[n - 1].codes[1] = 1;
      if (n <= B) d.prescribed.push_back({n, 2, 1, 0.5});
    }
  // The two corners x = 1 outside the law's nodes follow it by a time function.
  d.functions.push_back({});
  for (int k = 0; k <= steps + 1; ++k)
    d.functions[1].push_back({k * dt, 0.5 * std::sin(2.0 * std::numbers::pi * k * dt / period)});
  for (const int n : {B + 1, NP}) d.prescribed.push_back({n, 2, 2, 1.0});
  d.fix(1, [](double x, double) { return on_line(x, 0.0) || on_line(x, 1.0); });
  d.fix(4, [](double x, double y) { return on_line(x, 0.0) && on_line(y, 0.0); });
  const ProgramRun r = run(d);
  std::vector<std::string> files;
  for (int k = 1; k <= steps; ++k) files.push_back(printf_text("ZIRF%04d.vtk", k));
  const std::vector<MeshioFile> results = meshio_read_files(r.dir, files);
  for (int k = GetParam() == 1 ? 1 : 3; k <= steps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const std::vector<double>& U = results[k - 1]["Velocities"];
    ASSERT_EQ(U.size(), 3u * NP) << results[k - 1].error;
    const double v = 0.5 * std::sin(2.0 * std::numbers::pi * k * dt / period);
    for (int n = 1; n <= NP; ++n) {
      EXPECT_NEAR(U[3 * (n - 1)], 0.0, 1.0E-7) << "node " << n;
      EXPECT_NEAR(U[3 * (n - 1) + 1], v, 1.0E-7) << "node " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SteadyAndInTime, TabulatedInflow, ::testing::Values(1, 0),
                         [](const auto& p) { return p.param == 1 ? "Steady" : "InTime"; });

auto case_name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Modes, ScalingMotion, ::testing::ValuesIn(kCases), case_name);
INSTANTIATE_TEST_SUITE_P(Forms, CarriedHeat, ::testing::ValuesIn(kHeatCases), case_name);

}  // namespace
