#include "fluid_planar/coup2d.h"

#include <gtest/gtest.h>

#include "fluid_planar/planar_element.h"
#include "fluid_planar/planar_model.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::planar_test;
using zirf::testsupport::set_fluid_material;

namespace {

class Coup2dTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_records(); }
};

bool on_wall(double, double y, double H) { return near(y, 0.0) || near(y, H); }

// The rule constants are single-precision values: polynomials that the rules
// integrate exactly come out to about 1.0E-7 relative, not to round-off.
constexpr double kRuleTol = 1.0E-7;

// Fully developed channel flow on 9-node elements, driven by the inflow
// profile with an open outlet: the quadratic velocity and the linear pressure
// lie in the element spaces, so the discrete solution is the exact one.
TEST_F(Coup2dTest, PlanarPoiseuilleOnNineNodeElementsIsExact) {
  const double L = 3.0, H = 1.0, mu = 0.1, umax = 1.0;
  set_fluid_material(1, 1.0, mu, 0.6, 4.0);
  PlanarModel m = make_grid(9, 3, 2, L, H);
  auto u_exact = [&](double, double y) { return 4.0 * umax * y * (H - y) / (H * H); };
  auto p_exact = [&](double x, double) { return 8.0 * mu * umax * (L - x) / (H * H); };
  auto zero = [](double, double) { return 0.0; };
  prescribe(
      m, 1, [&](double x, double y) { return on_wall(x, y, H) || near(x, 0.0); }, u_exact);
  prescribe(
      m, 2, [&](double x, double y) { return on_wall(x, y, H) || near(x, 0.0); }, zero);
  prescribe(
      m, 5, [](double, double) { return true; }, zero);
  number_equations(m);
  solve(m);
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(m.cur(1, n), u_exact(m.x(n), m.y(n)), kRuleTol) << "node " << n;
    EXPECT_NEAR(m.cur(2, n), 0.0, kRuleTol) << "node " << n;
    if (m.code(4, n) != 0) {
      EXPECT_NEAR(m.cur(4, n), p_exact(m.x(n), m.y(n)), 2.4 * kRuleTol) << "node " << n;
    }
  }
  // The 9-node rows carry no domain word: the loop took material 1, whose
  // words stay in the parameter list after the loop.
  EXPECT_EQ(m.AMI, mu);
  EXPECT_EQ(m.AKT, 0.6);
  EXPECT_EQ(m.CC, 4.0);
}

// Hagen-Poiseuille flow in a pipe (x the radius, y the axis), inflow and
// outflow profiles given: velocity and the axial pressure gradient
// dp/dz = -4 mu Vmax come out exactly through the axisymmetric terms, with a
// kinematic viscosity as large as the elements.
TEST_F(Coup2dTest, AxisymmetricHagenPoiseuilleOnNineNodeElementsIsExact) {
  const double R = 1.0, L = 2.0, mu = 1.0, vmax = 0.01;
  set_fluid_material(1, 1.0, mu, 1.0, 1.0);
  PlanarModel m = make_grid(9, 2, 4, R, L);
  m.INDAX = 1;
  auto v_exact = [&](double r, double) { return vmax * (1.0 - r * r / (R * R)); };
  auto zero = [](double, double) { return 0.0; };
  auto boundary = [&](double r, double z) {
    return near(r, 0.0) || near(r, R) || near(z, 0.0) || near(z, L);
  };
  prescribe(m, 1, boundary, zero);
  prescribe(
      m, 2, [&](double r, double z) { return near(r, R) || near(z, 0.0) || near(z, L); }, v_exact);
  prescribe(
      m, 4, [&](double r, double z) { return near(r, 0.0) && near(z, L); }, zero);
  prescribe(
      m, 5, [](double, double) { return true; }, zero);
  number_equations(m);
  solve(m);
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(m.cur(1, n), 0.0, kRuleTol) << "node " << n;
    EXPECT_NEAR(m.cur(2, n), v_exact(m.x(n), m.y(n)), kRuleTol) << "node " << n;
    if (m.code(4, n) != 0) {
      EXPECT_NEAR(m.cur(4, n), 4.0 * mu * vmax * (L - m.y(n)), 10.0 * kRuleTol) << "node " << n;
    }
  }
}

// Conduction at rest with the temperature linear: reproduced exactly on
// distorted 4- and 9-node grids, by the nonsymmetric and the symmetric skyline.
TEST_F(Coup2dTest, LinearTemperatureIsExactOnDistortedElements) {
  struct Case {
    int N;
    bool sym;
  };
  for (const Case c : {Case{4, false}, Case{4, true}, Case{9, false}, Case{9, true}}) {
    SCOPED_TRACE(testing::Message() << c.N << " nodes, symmetric " << c.sym);
    reset_records();
    set_fluid_material(1, 1.0, 1.0, 2.0, 1.0);
    PlanarModel m = make_grid(c.N, 2, 2, 2.0, 2.0);
    const int mid = c.N == 9 ? m.node(2, 2) : m.node(1, 1);
    m.CCORD[3 * (mid - 1)] += 0.13;
    m.CCORD[3 * (mid - 1) + 1] -= 0.07;
    auto all = [](double, double) { return true; };
    auto zero = [](double, double) { return 0.0; };
    auto T = [](double x, double y) { return 2.0 + 3.0 * x - y; };
    prescribe(m, 1, all, zero);
    prescribe(m, 2, all, zero);
    prescribe(m, 4, all, zero);
    prescribe(
        m, 5,
        [](double x, double y) {
          return near(x, 0.0) || near(x, 2.0) || near(y, 0.0) || near(y, 2.0);
        },
        T);
    number_equations(m, c.sym);
    ASSERT_GT(m.NEQ, 0);
    solve(m, c.sym);
    for (int n = 1; n <= m.NP; ++n)
      EXPECT_NEAR(m.cur(5, n), T(m.x(n), m.y(n)), kRuleTol) << "node " << n;
  }
}

// Each element takes its own material: two layers of different conductivity
// meet at the temperature where their fluxes are equal; the parameter list
// keeps the material of the last element.
TEST_F(Coup2dTest, ElementsTakeTheMaterialOfTheirDomainWord) {
  set_fluid_material(1, 1.5, 0.1, 1.0, 2.0);
  set_fluid_material(2, 2.5, 0.2, 3.0, 5.0);
  PlanarModel m = make_grid(4, 2, 1, 2.0, 1.0);
  m.NEL[5 * 1 + 4] = 2;
  auto all = [](double, double) { return true; };
  auto zero = [](double, double) { return 0.0; };
  prescribe(m, 1, all, zero);
  prescribe(m, 2, all, zero);
  prescribe(m, 4, all, zero);
  prescribe(
      m, 5, [](double x, double) { return near(x, 0.0) || near(x, 2.0); },
      [](double x, double) { return 2.0 * x; });
  number_equations(m);
  solve(m);
  EXPECT_NEAR(m.cur(5, m.node(1, 0)), 3.0, 1.0E-12);
  EXPECT_NEAR(m.cur(5, m.node(1, 1)), 3.0, 1.0E-12);
  EXPECT_EQ(m.GUSM, 2.5);
  EXPECT_EQ(m.AMI, 0.2);
  EXPECT_EQ(m.AKT, 3.0);
  EXPECT_EQ(m.CC, 5.0);
}

// A prescribed heat flux q on the edge x = 2 of a slab held at T = 0 on
// x = 0: T = q x / k. The side may be listed in either node order, with the
// two-point (mixed) or one-point (penalty) edge rule; an entry whose
// time-function word is 0 carries no flux.
TEST_F(Coup2dTest, EdgeFluxOfTheBoundaryListHeatsTheSlab) {
  struct Case {
    const char* what;
    int N;
    double penalt;
    bool reversed;
    int ifn;
    double slope;
  };
  const double q = 5.0, k = 2.0;
  const Case cases[] = {
      {"4-node, mixed", 4, 0.0, false, 1, q / k},
      {"4-node, penalty, nodes reversed", 4, 1.0E6, true, 1, q / k},
      {"9-node, mixed, nodes reversed", 9, 0.0, true, 1, q / k},
      {"function word 0: no flux", 4, 0.0, false, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_records();
    set_fluid_material(1, 1.0, 1.0, k, 1.0);
    PlanarModel m = make_grid(c.N, 2, 2, 2.0, 1.0);
    m.PENALT = c.penalt;
    m.TABF = {0.0, q, 10.0, q};  // one function of two points
    m.ITFMAX = {2};
    const int step = c.N == 9 ? 2 : 1;
    for (int ey = 0; ey < 2; ++ey) {
      const int elem = 2 + 2 * ey;  // right column
      int n1 = m.node(m.PX - 1, step * (ey + 1)), n2 = m.node(m.PX - 1, step * ey);
      if (c.reversed) std::swap(n1, n2);
      m.NGPSIL.insert(m.NGPSIL.end(), {elem, n1, n2, c.ifn, 0, 0, 0, 0});
    }
    auto all = [](double, double) { return true; };
    auto zero = [](double, double) { return 0.0; };
    prescribe(m, 1, all, zero);
    prescribe(m, 2, all, zero);
    prescribe(m, 4, all, zero);
    prescribe(
        m, 5, [](double x, double) { return near(x, 0.0); }, zero);
    number_equations(m);
    solve(m);
    for (int n = 1; n <= m.NP; ++n)
      EXPECT_NEAR(m.cur(5, n), c.slope * m.x(n), 5.0 * kRuleTol) << "node " << n;
  }
}

// One element with a velocity field, its matrix left in the work area.
PlanarModel one_element(int INDAX, double PENALT) {
  set_fluid_material(1, 1.0, 0.5, 1.0, 1.0);
  PlanarModel m = make_grid(4, 1, 1, 1.0, 1.0);
  for (int n = 1; n <= m.NP; ++n) m.CCORD[3 * (n - 1)] += 1.0;  // radius 1..2
  m.INDAX = INDAX;
  m.PENALT = PENALT;
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(1, n) = 0.3 * m.x(n) - 0.1 * m.y(n);
    m.cur(2, n) = 0.2 + 0.4 * m.y(n);
    m.cur(4, n) = 1.0 - m.x(n);
  }
  number_equations(m);
  return m;
}

double ske(const PlanarModel& m, int i, int j) { return m.SKE[static_cast<size_t>(j) * 16 + i]; }

// In an axisymmetric element with 0 < PENALT < 1 both the pressure and the
// penalty pass run; the hoop term u / R of continuity enters once, as in the
// mixed form. The penalty form has no pressure rows: its element matrix has
// no continuity terms, the hoop term none either (it filled rows without a
// diagonal, and a pressure equation numbered for them never converged).
TEST_F(Coup2dTest, HoopTermOfContinuityEntersOnceAndOnlyWithPressureRows) {
  PlanarModel mixed = one_element(1, 0.0);
  assemble(mixed);
  PlanarModel both = one_element(1, 0.5);
  assemble(both);
  PlanarModel penalty = one_element(1, 1.0E3);
  assemble(penalty);
  double hoop = 0.0;
  for (int c = 0; c < 4; ++c)
    for (int a = 0; a < 4; ++a) {
      EXPECT_NEAR(ske(both, pos_p(4, c), pos_u(a)), ske(mixed, pos_p(4, c), pos_u(a)), 1.0E-14);
      EXPECT_NEAR(ske(both, pos_p(4, c), pos_v(4, a)), ske(mixed, pos_p(4, c), pos_v(4, a)),
                  1.0E-14);
      hoop += std::abs(ske(mixed, pos_p(4, c), pos_u(a)) - ske(mixed, pos_u(a), pos_p(4, c)));
      EXPECT_EQ(ske(penalty, pos_p(4, c), pos_u(a)), 0.0);
      EXPECT_EQ(ske(penalty, pos_p(4, c), pos_v(4, a)), 0.0);
    }
  EXPECT_GT(hoop, 0.1);
}

// With the keep-matrix switch, iterations after the first add only the
// residual: the skyline keeps the first matrix and the right-hand side is
// the one a full assembly gives.
TEST_F(Coup2dTest, KeptMatrixTakesOnlyTheResidual) {
  PlanarModel m = one_element(0, 0.0);
  m.ITER = 0;
  assemble(m);
  const std::vector<double> upper = m.SKYA, lower = m.SKYL;
  for (int n = 1; n <= m.NP; ++n) m.cur(1, n) += 0.25 * m.y(n);
  PlanarModel full = m;
  full.ITER = 1;
  assemble(full);
  m.ITER = 1;
  assemble(m, false, 1);
  EXPECT_EQ(m.SKYA, upper);
  EXPECT_EQ(m.SKYL, lower);
  EXPECT_NE(full.SKYA, upper);
  for (int e = 0; e < m.NEQ; ++e) EXPECT_DOUBLE_EQ(m.RHS[e], full.RHS[e]) << "equation " << e + 1;
}

// Transient residual: the previous-step values enter through M / DT, except
// in iteration 1 of step 1, which has no previous state of its own.
TEST_F(Coup2dTest, TimeTermsUseThePreviousStepExceptEarlyInStepOne) {
  struct Case {
    int kkorak, iter;
    bool time_terms;
  };
  PlanarModel steady_state = one_element(0, 0.0);
  steady_state.NSTAC = 0;
  steady_state.DT = 0.1;
  for (int n = 1; n <= steady_state.NP; ++n)
    for (int k : {1, 2, 5}) steady_state.prev(k, n) = steady_state.cur(k, n);
  for (const Case c : {Case{1, 1, false}, Case{1, 0, true}, Case{2, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "step " << c.kkorak << " iteration " << c.iter);
    PlanarModel same = steady_state, moved = steady_state;
    for (int n = 1; n <= moved.NP; ++n) moved.prev(1, n) -= 0.5;
    for (PlanarModel* p : {&same, &moved}) {
      p->KKORAK = c.kkorak;
      p->ITER = c.iter;
      assemble(*p);
    }
    double diff = 0.0;
    for (int e = 0; e < same.NEQ; ++e) diff += std::abs(moved.RHS[e] - same.RHS[e]);
    if (c.time_terms) EXPECT_GT(diff, 1.0);
    else EXPECT_EQ(diff, 0.0);
  }
}

// With IALE 1 convection is relative to the mesh: a mesh moving with the
// fluid leaves no heat convection, in the temperature block of the matrix
// as in the temperature rows of the residual (T varies along and across).
TEST_F(Coup2dTest, MeshMovingWithTheFluidRemovesConvection) {
  auto element = [](double speed) {
    PlanarModel m = one_element(0, 0.0);
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) *= speed;
      m.cur(2, n) *= speed;
      m.cur(5, n) = 2.0 * m.x(n) - m.y(n);
    }
    return m;
  };
  PlanarModel moving = element(1.0);
  for (int n = 1; n <= moving.NP; ++n) {
    moving.VMESH[3 * (n - 1)] = moving.cur(1, n);
    moving.VMESH[3 * (n - 1) + 1] = moving.cur(2, n);
  }
  const LOOPARGS2D L = make_args(moving);
  COUP2D(L, moving.VMESH.data(), 1, 1.0, moving.INDEL.data(), 0, 0);
  PlanarModel rest = element(0.0);
  assemble(rest);
  PlanarModel fixed = element(1.0);
  assemble(fixed);
  double convection = 0.0, residual = 0.0;
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      EXPECT_NEAR(ske(moving, pos_t(4, a), pos_t(4, b)), ske(rest, pos_t(4, a), pos_t(4, b)),
                  1.0E-14);
      convection +=
          std::abs(ske(fixed, pos_t(4, a), pos_t(4, b)) - ske(rest, pos_t(4, a), pos_t(4, b)));
    }
    const int e = moving.code(5, a + 1);
    ASSERT_GT(e, 0);
    EXPECT_NEAR(moving.RHS[e - 1], rest.RHS[e - 1], 1.0E-14) << "node " << a + 1;
    residual += std::abs(fixed.RHS[e - 1] - rest.RHS[e - 1]);
  }
  EXPECT_GT(convection, 0.01);
  EXPECT_GT(residual, 0.01);
}

// The element matrix is the exact derivative of minus the residual:
// every block, with convection, heat convection, buoyancy, time terms, the
// axisymmetric terms and both forms, checked against central differences.
TEST_F(Coup2dTest, ElementMatrixIsTheJacobianOfTheResidual) {
  struct Case {
    int N, INDAX;
    double penalt;
  };
  for (const Case c : {Case{4, 0, 0.0}, Case{4, 1, 0.5}, Case{9, 0, 100.0}, Case{9, 1, 0.0}}) {
    SCOPED_TRACE(testing::Message()
                 << c.N << " nodes, INDAX " << c.INDAX << ", PENALT " << c.penalt);
    reset_records();
    set_fluid_material(1, 1.3, 0.4, 0.7, 2.1);
    PlanarModel m = make_grid(c.N, 1, 1, 1.0, 1.5);
    for (int n = 1; n <= m.NP; ++n) {
      m.CCORD[3 * (n - 1)] += 0.5 + 0.1 * m.y(n) * m.y(n);  // radius above 0, curved sides
      const double x = m.x(n), y = m.y(n);
      m.cur(1, n) = 0.3 * x * y - 0.2;
      m.cur(2, n) = 0.1 + 0.4 * x - 0.3 * y * y;
      m.cur(4, n) = 1.0 - 0.5 * x + y;
      m.cur(5, n) = 20.0 + 3.0 * x * x - y;
      for (int k : {1, 2, 4, 5}) m.prev(k, n) = 0.9 * m.cur(k, n);
    }
    m.NSTAC = 0, m.DT = 0.2, m.INDAX = c.INDAX, m.PENALT = c.penalt;
    m.BETA = 0.01, m.TETAO = 15.0, m.FB2 = 0.5, m.FB3 = -9.8;
    number_equations(m);
    auto residual = [&](std::vector<double>& F) {
      std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
      LOOPARGS2D L = make_args(m);
      COUP2D(L, m.VMESH.data(), 0, 1.0, m.INDEL.data(), 0, 0);
      F = m.RHS;
    };
    std::vector<double> F0;
    residual(F0);
    const std::vector<double> K = m.SKE;
    const int nd = 3 * c.N + 4;
    // Node and DOF kind of an element position.
    const int32_t* row = m.NEL.data();
    auto dof = [&](int i) -> std::pair<int, int> {
      if (i >= pos_t(c.N, 0)) return {row[i - pos_t(c.N, 0)], 5};
      if (i >= pos_p(c.N, 0)) return {row[i - pos_p(c.N, 0)], 4};
      if (i >= pos_v(c.N, 0)) return {row[i - pos_v(c.N, 0)], 2};
      return {row[i], 1};
    };
    for (int j = 0; j < nd; ++j) {
      const auto [node, kind] = dof(j);
      const double h = 1.0E-6;
      std::vector<double> Fp, Fm;
      m.cur(kind, node) += h;
      residual(Fp);
      m.cur(kind, node) -= 2.0 * h;
      residual(Fm);
      m.cur(kind, node) += h;
      const int ej = m.code(kind, node);
      for (int i = 0; i < nd; ++i) {
        const auto [node_i, kind_i] = dof(i);
        const int ei = m.code(kind_i, node_i);
        ASSERT_GT(ei, 0);
        ASSERT_GT(ej, 0);
        const double dF = -(Fp[ei - 1] - Fm[ei - 1]) / (2.0 * h);
        const double k = K[static_cast<size_t>(j) * nd + i];
        EXPECT_NEAR(k, dF, 1.0E-6 * (1.0 + std::abs(k))) << "row " << i + 1 << " column " << j + 1;
      }
    }
  }
}

}  // namespace
