#include "fluid_planar/force2d.h"

#include <gtest/gtest.h>

#include "fluid_planar/planar_model.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Single-precision rule constants: exact integrals to about 1.0E-7 relative.
constexpr double kRuleTol = 1.0E-7;

class Force2dTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_records(); }
};

// Runs the pass with the density and viscosity of the parameter list.
void run_force(PlanarModel& m, double rho, double mu) {
  m.GUSM = rho;
  m.AMI = mu;
  LOOPARGS2D L = make_args(m);
  FORCE2D(L, m.VMESH.data(), 0);
}

// Sum of force component K (1 x, 2 y) over the nodes where WHERE holds.
double force_sum(const PlanarModel& m, int K, const std::function<bool(double, double)>& WHERE) {
  double s = 0.0;
  for (int n = 1; n <= m.NP; ++n)
    if (WHERE(m.x(n), m.y(n))) s += m.NDVEC[2 * (n - 1) + K - 1];
  return s;
}

// Plane Couette flow u = U y / H: the fluid drags the moving top wall back and
// the fixed bottom wall forward with mu U L / H; interior nodes carry nothing.
TEST_F(Force2dTest, CouetteWallForcesAreEqualAndOpposite) {
  struct Case {
    const char* what;
    int N;
    double penalt;
  };
  const double L = 2.0, H = 0.5, U = 3.0, mu = 0.2;
  for (const Case c : {Case{"4-node mixed", 4, 0.0}, Case{"4-node penalty", 4, 1.0E6},
                       Case{"9-node mixed", 9, 0.0}}) {
    SCOPED_TRACE(c.what);
    PlanarModel m = make_grid(c.N, 4, 2, L, H);
    m.PENALT = c.penalt;
    for (int n = 1; n <= m.NP; ++n) m.cur(1, n) = U * m.y(n) / H;
    run_force(m, 1.0, mu);
    const double F = mu * U * L / H;
    EXPECT_NEAR(force_sum(m, 1, [&](double, double y) { return near(y, H); }), -F, F * kRuleTol);
    EXPECT_NEAR(force_sum(m, 1, [&](double, double y) { return near(y, 0.0); }), F, F * kRuleTol);
    for (int n = 1; n <= m.NP; ++n) {
      if (!near(m.y(n), 0.0) && !near(m.y(n), H)) {
        EXPECT_NEAR(m.NDVEC[2 * (n - 1)], 0.0, F * kRuleTol) << "node " << n;
      }
      EXPECT_NEAR(m.NDVEC[2 * (n - 1) + 1], 0.0, F * kRuleTol) << "node " << n;
    }
  }
}

// The mixed form loads the nodes with the pressure: a linear pressure at rest
// pushes the first column of a 4-node grid with H times its mean there.
TEST_F(Force2dTest, MixedPressureLoadsTheEndColumns) {
  const double L = 2.0, H = 1.0, P0 = 4.0;
  PlanarModel m = make_grid(4, 2, 1, L, H);
  for (int n = 1; n <= m.NP; ++n) m.cur(4, n) = P0 * (1.0 - m.x(n) / L);
  run_force(m, 1.0, 0.1);
  const double first = force_sum(m, 1, [](double x, double) { return near(x, 0.0); });
  const double last = force_sum(m, 1, [&](double x, double) { return near(x, L); });
  EXPECT_NEAR(first, -H * (P0 + P0 / 2.0) / 2.0, 1.0E-12);
  EXPECT_NEAR(last, H * (P0 / 2.0 + 0.0) / 2.0, 1.0E-12);
  EXPECT_NEAR(force_sum(m, 2, [](double, double) { return true; }), 0.0, 1.0E-12);
}

// The penalty form adds PENALT times the divergence: u = a x gives the first
// column a extra PENALT a H, integrated at the one-point rule; with PENALT
// >= 1 the nodal pressures do not enter.
TEST_F(Force2dTest, PenaltyTermsAddThePenaltyPressure) {
  const double a = 0.3, lambda = 1.0E4, H = 1.0;
  auto field = [&](PlanarModel& m) {
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = a * m.x(n);
      m.cur(4, n) = 100.0;  // ignored by the penalty form
    }
  };
  PlanarModel plain = make_grid(4, 2, 1, 2.0, H);
  field(plain);
  plain.PENALT = 1.0;  // neither pressure nor penalty terms
  run_force(plain, 1.0, 0.1);
  PlanarModel pen = make_grid(4, 2, 1, 2.0, H);
  field(pen);
  pen.PENALT = lambda;
  run_force(pen, 1.0, 0.1);
  auto first = [](double x, double) { return near(x, 0.0); };
  const double extra = force_sum(pen, 1, first) - force_sum(plain, 1, first);
  EXPECT_NEAR(extra, (lambda - 1.0) * a * H, 1.0E-9 * lambda);
}

// Axisymmetric Hagen-Poiseuille flow v = C (R^2 - r^2): the only net axial
// load is the hoop viscous term, 2 mu C R L over all nodes, and every
// contribution is divided by 2 pi.
TEST_F(Force2dTest, AxisymmetricForcesAreDividedByTwoPi) {
  const double R = 1.0, L = 2.0, C = 0.5, mu = 0.3;
  PlanarModel m = make_grid(9, 2, 2, R, L);
  m.INDAX = 1;
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(2, n) = C * (R * R - m.x(n) * m.x(n));
    m.cur(4, n) = 2.0 - m.y(n);
  }
  run_force(m, 1.0, mu);
  const double expected = -2.0 * mu * C * R * L / kTwoPi;
  EXPECT_NEAR(force_sum(m, 2, [](double, double) { return true; }), expected,
              std::abs(expected) * 10.0 * kRuleTol);
}

// The time difference to the previous step loads the nodes with the mass
// times the acceleration, rho A du / DT, when the model is transient and the
// previous values are those of a real previous step.
TEST_F(Force2dTest, TimeDifferenceEntersTransientSteps) {
  struct Case {
    int nstac, kkorak, iter;
    bool loaded;
  };
  const double rho = 2.0, du = 0.4, DT = 0.1, area = 2.0 * 1.0;
  for (const Case c :
       {Case{0, 3, 2, true}, Case{1, 3, 2, false}, Case{0, 1, 1, false}, Case{0, 1, 2, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "NSTAC " << c.nstac << " step " << c.kkorak << " iter " << c.iter);
    PlanarModel m = make_grid(4, 2, 2, 2.0, 1.0);
    m.NSTAC = c.nstac;
    m.KKORAK = c.kkorak;
    m.ITER = c.iter;
    m.DT = DT;
    for (int n = 1; n <= m.NP; ++n) {
      m.prev(1, n) = 1.0;
      m.cur(1, n) = 1.0 + du;
    }
    run_force(m, rho, 0.1);
    const double expected = c.loaded ? -rho * area * du / DT : 0.0;
    EXPECT_NEAR(force_sum(m, 1, [](double, double) { return true; }), expected, 1.0E-10);
  }
}

// The pass only subtracts: what the array held stays, and with no elements
// nothing changes.
TEST_F(Force2dTest, ArrayIsAccumulatedNotCleared) {
  PlanarModel fresh = make_grid(4, 2, 1, 2.0, 1.0);
  for (int n = 1; n <= fresh.NP; ++n) fresh.cur(1, n) = fresh.y(n);
  PlanarModel held = fresh;
  std::fill(held.NDVEC.begin(), held.NDVEC.end(), 7.0);
  run_force(fresh, 1.0, 0.5);
  run_force(held, 1.0, 0.5);
  for (size_t i = 0; i < held.NDVEC.size(); ++i)
    EXPECT_DOUBLE_EQ(held.NDVEC[i], 7.0 + fresh.NDVEC[i]) << "entry " << i;

  PlanarModel empty = held;
  empty.NET = 0;
  const std::vector<double> before = empty.NDVEC;
  run_force(empty, 1.0, 0.5);
  EXPECT_EQ(empty.NDVEC, before);
}

}  // namespace
