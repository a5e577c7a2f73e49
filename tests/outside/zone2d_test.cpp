#include "outside/fluid_planar/zone2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_element.h"
#include "fluid_planar/planar_model.h"
#include "support/captured_output.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

class Zone2dTest : public testsupport::CapturedOutput {};

// Zone 1 of the table: density, specific heat, conductivity, sigma.
constexpr double kSigma1 = 4000.0, kCond1 = 0.071;

// One ZONE2D iteration into the model's system; the material words it hands
// back go where the step driver puts them.
void assemble_zone(PlanarModel& m, double ALFA = 1.0) {
  std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
  std::fill(m.SKYA.begin(), m.SKYA.end(), 0.0);
  std::fill(m.SKYL.begin(), m.SKYL.end(), 0.0);
  const FluidMaterial left = ZONE2D(make_args(m), m.VMESH.data(), 0, ALFA, 0, 0);
  m.GUSM = left.GUSM;
  m.CC = left.CC;
  m.AKT = left.AKT;
  m.AMI = left.AMI;
}

// A grid whose potentials are all free (the grid fixes kinds 6 to 11).
PlanarModel zone_grid(int N, int NX, int NY, double LX, double LY) {
  PlanarModel m = make_grid(N, NX, NY, LX, LY);
  for (int n = 1; n <= m.NP; ++n) m.code(6, n) = 0;
  m.AMI = 0.3;
  return m;
}

TEST_F(Zone2dTest, ZonesFollowTheElementNumber) {
  struct Case {
    int IEL, NET;
    double dens, spech, conduc, sigma;
  };
  const double un = -1.0;  // unchanged
  const Case cases[] = {
      {360, 900, 2.15E-5, 132.0, 0.071, 4000.0},
      {361, 900, 1.2E-6, 3200.0, 0.0007, 0.00061},
      {570, 900, 1.2E-6, 3200.0, 0.0007, 0.00061},
      {571, 900, 9.8E-7, 4184.0, 0.000628, 0.00135},
      {600, 900, 9.8E-7, 4184.0, 0.000628, 0.00135},
      {601, 900, 1.2E-6, 3200.0, 0.0007, 0.00061},
      {601, 600, un, un, un, un},
      {0, 900, un, un, un, un},
      {1, 1, 2.15E-5, 132.0, 0.071, 4000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "element " << c.IEL << " of " << c.NET);
    double d = un, s = un, k = un, g = un;
    ZONEMAT(d, s, k, g, c.IEL, c.NET);
    EXPECT_EQ(d, c.dens);
    EXPECT_EQ(s, c.spech);
    EXPECT_EQ(k, c.conduc);
    EXPECT_EQ(g, c.sigma);
  }
}

// A slab at rest between potentials 0 and dV, both ends at T0: the potential
// is linear and the Joule heat sigma (dV / L)^2 gives the parabola
// T = T0 + sigma (dV / L)^2 x (L - x) / (2 k), both in the 9-node space.
TEST_F(Zone2dTest, JouleHeatedSlabReachesTheParabola) {
  const double L = 0.1, H = 0.04, dV = 0.01, T0 = 20.0;
  PlanarModel m = zone_grid(9, 2, 1, L, H);
  auto all = [](double, double) { return true; };
  auto zero = [](double, double) { return 0.0; };
  auto ends = [&](double x, double) { return near(x, 0.0) || near(x, L); };
  prescribe(m, 1, all, zero);
  prescribe(m, 2, all, zero);
  prescribe(m, 4, all, zero);
  prescribe(m, 5, ends, [&](double, double) { return T0; });
  prescribe(m, 6, ends, [&](double x, double) { return x > 0.5 * L ? dV : 0.0; });
  number_equations(m, false, true);
  ASSERT_EQ(m.NDES, 40);
  const int solves = solve(m, false, 8, 1.0E-13, [](PlanarModel& mm) { assemble_zone(mm); });
  EXPECT_LE(solves, 4);
  const double rise = kSigma1 * (dV / L) * (dV / L) / (2.0 * kCond1);
  for (int n = 1; n <= m.NP; ++n) {
    const double x = m.x(n);
    EXPECT_NEAR(m.cur(6, n), dV * x / L, 1.0E-12 * dV) << "node " << n;
    EXPECT_NEAR(m.cur(5, n), T0 + rise * x * (L - x), 1.0E-6 * rise * L * L) << "node " << n;
  }
  // The words the loop hands back: zone 1's, the viscosity of the list.
  EXPECT_EQ(m.GUSM, 2.15E-5);
  EXPECT_EQ(m.CC, 132.0);
  EXPECT_EQ(m.AKT, kCond1);
  EXPECT_EQ(m.AMI, 0.3);
}

// A flowing, heated element with a varying potential: the (T, phi) block is
// the derivative of minus the temperature residual by the potentials (the
// residual is quadratic in them: central differences are exact), the
// (phi, phi) block that of the potential residual, and the potential couples
// to nothing else.
TEST_F(Zone2dTest, PotentialBlocksAreTheJacobianOfTheResidual) {
  PlanarModel m = zone_grid(9, 1, 1, 1.0, 0.5);
  m.CCORD[3 * (m.node(1, 1) - 1)] += 0.05;
  for (int n = 1; n <= m.NP; ++n) {
    const double x = m.x(n), y = m.y(n);
    m.cur(1, n) = 0.2 + 0.1 * y;
    m.cur(2, n) = 0.05 * x;
    m.cur(5, n) = 1.0 + x * y;
    m.cur(6, n) = 0.3 * x * x - 0.2 * y + 0.1 * x * y;
  }
  number_equations(m, false, true);
  assemble_zone(m);
  const std::vector<double> SKYA = m.SKYA, SKYL = m.SKYL;
  auto K = [&](int r, int c) {
    return testsupport::skyline_term(SKYA.data(), SKYL.data(), m.MAXA.data(), r, c, false);
  };
  const double h = 1.0E-3;
  int checked = 0;
  for (int b = 1; b <= m.NP; ++b) {
    const int cphi = m.code(6, b);
    const double phi = m.cur(6, b);
    m.cur(6, b) = phi + h;
    assemble_zone(m);
    const std::vector<double> Fp = m.RHS;
    m.cur(6, b) = phi - h;
    assemble_zone(m);
    const std::vector<double> Fm = m.RHS;
    m.cur(6, b) = phi;
    for (int a = 1; a <= m.NP; ++a)
      for (const int kind : {5, 6}) {
        const int r = m.code(kind, a);
        const double dF = -(Fp[r - 1] - Fm[r - 1]) / (2.0 * h);
        EXPECT_NEAR(K(r, cphi), dF, 1.0E-9 * (1.0 + std::fabs(dF))) << kind << " " << a << " " << b;
        ++checked;
      }
    for (int a = 1; a <= m.NP; ++a)
      for (const int kind : {1, 2, 4}) {
        const int r = m.code(kind, a);
        if (r == 0) continue;
        EXPECT_EQ(K(r, cphi), 0.0);
        EXPECT_EQ(K(cphi, r), 0.0);
      }
  }
  EXPECT_EQ(checked, 2 * 81);
  EXPECT_NE(K(m.code(5, 1), m.code(6, 2)), 0.0);
}

// With one potential everywhere there is no Joule heat: a fluid at rest at a
// uniform temperature has no temperature residual and no (T, phi) coupling.
TEST_F(Zone2dTest, UniformPotentialGivesNoJouleHeat) {
  PlanarModel m = zone_grid(4, 2, 2, 1.0, 1.0);
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(5, n) = 37.0;
    m.cur(6, n) = 5.0;
  }
  number_equations(m, false, true);
  assemble_zone(m);
  for (int a = 1; a <= m.NP; ++a) {
    EXPECT_NEAR(m.RHS[m.code(5, a) - 1], 0.0, 1.0E-9) << a;
    EXPECT_NEAR(m.RHS[m.code(6, a) - 1], 0.0, 1.0E-9) << a;
    for (int b = 1; b <= m.NP; ++b)
      EXPECT_NEAR(testsupport::skyline_term(m.SKYA.data(), m.SKYL.data(), m.MAXA.data(),
                                            m.code(5, a), m.code(6, b), false),
                  0.0, 1.0E-9)
          << a << " " << b;
  }
}

// The pressure coupling enters once: on a rectangle of height H the term
// (u of corner 1, p of corner 2) is -H/6 at the full rule (mixed form, also
// when a penalty is added below 1) and -H/8 at the one reduced point (penalty
// form); the axisymmetric continuity term is not counted twice either. (The
// first pressure function of the 4-node element is the constant 1 here.)
TEST_F(Zone2dTest, PressureCouplingEntersOnce) {
  const double H = 0.8;
  struct Case {
    double PENALT;
    double up;  // term (u1, p2)
  };
  for (const int INDAX : {0, 1}) {
    double hoop = 0.0;
    for (const Case c : {Case{0.0, -H / 6.0}, Case{0.5, -H / 6.0}, Case{1.0E3, -H / 8.0}}) {
      SCOPED_TRACE(testing::Message() << "PENALT " << c.PENALT << ", INDAX " << INDAX);
      reset_records();
      PlanarModel m = zone_grid(4, 1, 1, 1.5, H);
      for (int n = 1; n <= m.NP; ++n) m.CCORD[3 * (n - 1)] += 1.0;  // radii 1 .. 2.5
      m.PENALT = c.PENALT;
      m.INDAX = INDAX;
      number_equations(m, false, true);
      assemble_zone(m);
      const int ND = 20;
      const double up = m.SKE[9 * ND + 0], pu = m.SKE[0 * ND + 9];
      if (INDAX == 0) {
        EXPECT_NEAR(up, c.up, 1.0E-7);
        EXPECT_NEAR(pu, c.up, 1.0E-7);
      } else if (c.PENALT == 0.0) {
        hoop = pu - up;
        EXPECT_LT(hoop, 0.0);
      } else if (c.PENALT < 1.0) {
        EXPECT_NEAR(pu - up, hoop, 1.0E-14);
      }
    }
  }
}

// Boundary sides load the velocity rows with their traction times words 4
// (x) and 5 (y); word 4 equal to 3, or both words 0, load nothing. A shear
// flow u = g y with the corner pressures p: on the top side the traction is
// (mu g, -p) over the side's length (to the 3-point rule's constants).
TEST_F(Zone2dTest, SideTractionTimesItsWords) {
  const double g = 2.0, p = 0.3, LX = 1.5;
  struct Case {
    int wx, wy;
    double fx, fy;
  };
  std::vector<double> off;  // the residual with the entry switched off
  for (const Case c : {Case{3, 1, 0, 0}, Case{1, 1, 1, 1}, Case{2, 0, 2, 0}, Case{0, 0, 0, 0},
                       Case{0, -1, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << "words " << c.wx << " " << c.wy);
    reset_records();
    PlanarModel m = zone_grid(9, 1, 1, LX, 1.0);
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = g * m.y(n);
      m.cur(4, n) = p;
    }
    // The top side joins corners 1 and 2, given in reverse order.
    m.NGPSIL = {1, m.NEL[1], m.NEL[0], c.wx, c.wy, 0, 0, 0};
    number_equations(m, false, true);
    assemble_zone(m);
    if (c.wx == 3) {
      off = m.RHS;
      continue;
    }
    double sx = 0.0, sy = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
      sx += m.RHS[m.code(1, n) - 1] - off[m.code(1, n) - 1];
      sy += m.RHS[m.code(2, n) - 1] - off[m.code(2, n) - 1];
      for (const int kind : {4, 5, 6})
        if (const int r = m.code(kind, n); r != 0) {
          EXPECT_EQ(m.RHS[r - 1], off[r - 1]);
        }
    }
    EXPECT_NEAR(sx, c.fx * m.AMI * g * LX, 1.0E-7);
    EXPECT_NEAR(sy, c.fy * -p * LX, 1.0E-7);
  }
}

TEST_F(Zone2dTest, ElementVectorOfTheFlowAloneStopsTheRun) {
  PlanarModel m = zone_grid(9, 1, 1, 1.0, 1.0);
  number_equations(m);  // NDES 3N + 4
  try {
    assemble_zone(m);
    ADD_FAILURE() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopInput);
  }
  EXPECT_EQ(screen.str(), fline_text({"ZONED PLANAR LOOP: NDES MUST BE", 40, "FOR", 9,
                                      "NODES (FLOW, HEAT AND", "POTENTIAL), NOT", 31}) +
                              "\n");
}

}  // namespace
