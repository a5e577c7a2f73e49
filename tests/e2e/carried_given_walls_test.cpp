// Channels carried across their flow by motion code 5 whose boundaries carry
// prescribed velocities: the motion gives a held node the law's velocity only
// where no card gives one, so an inlet keeps its profile and a sliding lid
// its speed, each moving with the mesh across the flow. Seen from the moving
// frame every step is the flow of the same channel on a fixed mesh.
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

namespace {

// The channel is W high along y and L long along x, its bottom wall 1e6 from
// the axis, so that code 5 without arc features (every position scaled by
// g = 1 + a sin(w t)) translates it across the flow as fast as the flow
// (a w q0 = 1) while it widens by 1e-6 of that.
constexpr double W = 1.0, L = 3.0, q0 = 1.0E6, T = 20.0 * std::numbers::pi, DT = 0.01;
constexpr double kSlab = 0.5;  // the solid slab under the conjugate channel
constexpr int kSteps = 3;

struct Translation {
  std::string card;
  double a, omega = 2.0 * std::numbers::pi / T;
  Translation() {
    const double c = (1.0 + 1.0E-5) / (1.0 - 1.0E-5);
    card = real10(T) + real10(c * c * c - 1.0) + "\n" + "    0    0\n";
    const double cv = std::cbrt(1.0 + std::stod(card.substr(10, 10)));
    a = (cv - 1.0) / (cv + 1.0);
  }
  double scale(double t) const { return 1.0 + a * std::sin(omega * t); }
  double rate(double t) const { return a * omega * std::cos(omega * t); }
};

enum class Flow { POISEUILLE, COUETTE, CONJUGATE };

struct Case {
  const char* name;
  Flow flow;
  int IALE;
};

// The velocity along the flow at height q over the bottom wall.
double along(Flow f, double q) {
  return f == Flow::POISEUILLE ? 4.0 * q * (W - q) / (W * W) : q / W;
}

// The channel on 6 x 4 nine-node rows (mu 0.5, steady steps): its walls and
// inlet held in both velocities, the inlet's velocity along the flow given by
// its profile, the outlet open. Couette's lid slides at 1 by its cards; the
// conjugate channel lies on a slab of fluid rows held at rest (the lid at
// T 1, the slab's floor at T 0, conductivity 1), its pressures held.
PlanarDeck channel(const Case& c, bool moving) {
  PlanarDeck d;
  d.heading = std::string("CARRIED GIVEN WALLS ") + c.name + (moving ? "" : " TWIN");
  const bool slab = c.flow == Flow::CONJUGATE;
  d.N = 9, d.NX = 6, d.NY = slab ? 6 : 4, d.LX = L, d.LY = slab ? W + kSlab : W;
  d.Y0 = slab ? q0 - kSlab : q0;
  d.AMI = 0.5, d.NSTAC = 1, d.periods = {{kSteps, DT}};
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  if (slab) d.INDFL = 0, d.CONDUC = 1.0, d.SPECH = 1.0;
  if (moving) d.IALE = c.IALE, d.MOTCODE = 5, d.motion_cards = Translation().card;
  d.build();
  auto solid = [](double, double y) { return y < q0 + 1.0E-9; };
  auto held = [&](double x, double y) {
    return solid(x, y) || on_line(y, q0 + W) || on_line(x, 0.0);
  };
  d.fix(1, held, [&](double x, double y) {
    if (c.flow == Flow::POISEUILLE && on_line(y, q0 + W)) return 0.0;
    return solid(x, y) ? 0.0 : along(c.flow, y - q0);
  });
  d.fix(2, held);
  if (slab) {
    d.fix(4, [](double, double y) { return y < q0 - 1.0E-9; });
    d.fix(
        5, [](double, double y) { return on_line(y, q0 - kSlab) || on_line(y, q0 + W); },
        [](double, double y) { return on_line(y, q0 + W) ? 1.0 : 0.0; });
  }
  return d;
}

class CarriedGivenWalls : public ::testing::TestWithParam<Case> {};

TEST_P(CarriedGivenWalls, KeepTheFlowOfTheirTwinOnAFixedMesh) {
  const Case& c = GetParam();
  const Translation law;
  const PlanarDeck moving = channel(c, true), twin = channel(c, false);
  const ProgramRun rm =
      run_program("carried_given", moving.text(), {{"CONST.TXT", "0.\n0.\n0.\n0.\n"}});
  ASSERT_EQ(rm.status, 0) << rm.console().substr(0, 3000);
  const ProgramRun rt = run_program("carried_given_twin", twin.text());
  ASSERT_EQ(rt.status, 0) << rt.console().substr(0, 3000);
  const std::vector<MeshioFile> m = meshio_read_steps(rm.dir, kSteps),
                                t = meshio_read_steps(rt.dir, kSteps);
  const size_t np = moving.NP();
  const bool heat = c.flow == Flow::CONJUGATE;
  for (int k = 1; k <= kSteps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const MeshioFile &a = m[k - 1], &b = t[k - 1];
    const std::vector<double>&X = a.points, &U = a["Velocities"], &Ut = b["Velocities"];
    const std::vector<double>&P = a["Pressures"], &Pt = b["Pressures"];
    ASSERT_TRUE(X.size() == 3 * np && U.size() == 3 * np && Ut.size() == 3 * np && P.size() == np &&
                Pt.size() == np)
        << a.error << b.error;
    if (heat) {
      ASSERT_EQ(a["Temperatures"].size(), np) << a.error;
      ASSERT_EQ(b["Temperatures"].size(), np) << b.error;
    }
    const double tk = k * DT;
    Worst points, flow, across, exact, pressure, temperature, conduction;
    for (int n = 1; n <= moving.NP(); ++n) {
      const double x = moving.x(n), y = moving.y(n);
      points.see(X[3 * (n - 1)] - law.scale(tk) * x, n);
      points.see((X[3 * (n - 1) + 1] - law.scale(tk) * y) / y, n);
      // The twin is the closed form; the moving channel is the twin carried
      // at the mesh's velocity across the flow.
      exact.see(Ut[3 * (n - 1)] - (y < q0 ? 0.0 : along(c.flow, y - q0)), n);
      exact.see(Ut[3 * (n - 1) + 1], n);
      flow.see(U[3 * (n - 1)] - Ut[3 * (n - 1)], n);
      across.see(U[3 * (n - 1) + 1] - Ut[3 * (n - 1) + 1] - law.rate(tk) * y, n);
      if (moving.nodes[n - 1].codes[3] == 0) pressure.see(P[n - 1] - Pt[n - 1], n);
      if (!heat) continue;
      const double Tm = a["Temperatures"][n - 1], Tt = b["Temperatures"][n - 1];
      temperature.see(Tm - Tt, n);
      conduction.see(Tt - (y - (q0 - kSlab)) / (W + kSlab), n);
    }
    EXPECT_LT(points.value, 1.0E-6) << "node " << points.at;
    EXPECT_LT(exact.value, 1.0E-6) << "node " << exact.at;
    // The channel's widening of 1e-6 a step leaves through the open outlet.
    EXPECT_LT(flow.value, 3.0E-5) << "node " << flow.at;
    EXPECT_LT(across.value, 3.0E-5) << "node " << across.at;
    EXPECT_LT(pressure.value, 1.0E-4 * 8.0 * 0.5 * L) << "node " << pressure.at;
    if (heat) {
      EXPECT_LT(temperature.value, 1.0E-5) << "node " << temperature.at;
      EXPECT_LT(conduction.value, 1.0E-6) << "node " << conduction.at;
    }
  }
}

const Case kCases[] = {
    {"PoiseuilleInletIale1", Flow::POISEUILLE, 1},
    {"PoiseuilleInletIale2", Flow::POISEUILLE, 2},
    {"CouetteLidIale1", Flow::COUETTE, 1},
    {"CouetteLidIale2", Flow::COUETTE, 2},
    {"CouetteLidOverASolidSlabIale1", Flow::CONJUGATE, 1},
    {"CouetteLidOverASolidSlabIale2", Flow::CONJUGATE, 2},
};

INSTANTIATE_TEST_SUITE_P(Channels, CarriedGivenWalls, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
