#include "fluid_planar/ale2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/channels.h"
#include "elements/quad_shape.h"
#include "fluid_planar/ale_model.h"
#include "fluid_planar/ale_point.h"
#include "fluid_planar/coup2d.h"
#include "fluid_planar/planar_model.h"
#include "support/fluid_material.h"
#include "support/skyline_system.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

class Ale2D : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    attach_output(56, listing);
  }
  void TearDown() override { close_chan(56); }
  std::ostringstream listing;
};

// One 4-node element with a velocity field that varies, at the point (0.3, -0.2).
struct PointCase {
  PlanarModel m = make_grid(4, 1, 1, 2.0, 1.0);
  Shp2dPoint PT;
  std::vector<double> U;
  PointCase() : U(16, 0.0) {
    for (int a = 0; a < 4; ++a) {
      const int n = m.NEL[a];
      U[a] = m.x(n) + 2 * m.y(n);
      U[4 + a] = 0.5 * m.x(n) * m.y(n);
      CURVAL(m.GNODE.data(), 1, n) = U[a];
      CURVAL(m.GNODE.data(), 2, n) = U[4 + a];
    }
    U[8] = 3.0;
    std::vector<double> X(4), Y(4);
    for (int a = 0; a < 4; ++a) X[a] = m.x(m.NEL[a]), Y[a] = m.y(m.NEL[a]);
    SHP2D(0.3, -0.2, 0, U.data(), PT, X.data(), Y.data(), 4, 1.0, 0.0, 0, 0.0, 1.0, 0, 1, 56);
  }
  std::vector<double> run(const std::vector<double>& VMESH) {
    std::vector<double> A(16, 0.0), VMESH0(VMESH.size(), 0.0);
    ALEPT2D(A.data(), PT.PX, PT.PY, m.NEL.data(), 4, m.GNODE.data(), VMESH.data(), VMESH0.data(),
            U.data(), PT.H, 1, 2, 1.3, 0.7, PT.HP, 1, 0.1);
    return A;
  }
};

TEST_F(Ale2D, PointTermsVanishWithoutMeshVelocity) {
  PointCase c;
  EXPECT_EQ(c.run(std::vector<double>(3 * c.m.NP, 0.0)), std::vector<double>(16, 0.0));
}

TEST_F(Ale2D, UniformMeshVelocityConvectsTheVelocityOnce) {
  PointCase c;
  std::vector<double> W(3 * c.m.NP, 0.0);
  for (int n = 1; n <= c.m.NP; ++n) W[3 * (n - 1)] = 0.4, W[3 * (n - 1) + 1] = -0.3;
  const std::vector<double> A = c.run(W);
  // G_mj = d u_m / d x_j at the point.
  double G[2][2] = {};
  for (int a = 0; a < 4; ++a)
    for (int m = 0; m < 2; ++m) {
      G[m][0] += c.U[4 * m + a] * c.PT.PX[a];
      G[m][1] += c.U[4 * m + a] * c.PT.PY[a];
    }
  for (int a = 0; a < 4; ++a)
    for (int m = 0; m < 2; ++m) {
      const double expected = -1.3 * 0.7 * c.PT.H[a] * (0.4 * G[m][0] - 0.3 * G[m][1]);
      EXPECT_NEAR(A[4 * m + a], expected, 1e-14) << a << " " << m;
    }
  EXPECT_EQ(A[8], 0.0);
}

// Under a mesh moving uniformly (the mesh-motion terms then convect by the
// mesh alone) a fluid at rest gets a matrix that is the derivative of minus
// the residual: the convection by the mesh is in the matrix, of the velocity
// and of the temperature, not lagged from iteration to iteration, and so are
// the penalty's cross terms. Central differences of the assembled residual,
// for steady and transient steps, the previous state a flow, mixed and with a
// penalty.
TEST_F(Ale2D, MatrixOfAFluidAtRestUnderAMovingMeshIsTheDerivativeOfTheResidual) {
  for (const int N : {4, 9})
    for (const int NSTAC : {1, 0})
      for (const double PENALT : {0.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << N << " nodes, NSTAC " << NSTAC << ", PENALT " << PENALT);
        testsupport::set_fluid_material(1, 1.3, 0.05, 0.7, 2.1);
        AleModel a(make_grid(N, 2, 2, 2.0, 1.0));
        PlanarModel& m = a.m;
        m.GUSM = 1.3, m.AMI = 0.05, m.NSTAC = NSTAC, m.DT = 0.1, m.PENALT = PENALT;
        m.AKT = 0.7, m.CC = 2.1;
        auto wall = [](double, double y) { return near(y, 0) || near(y, 1); };
        prescribe(m, 1, wall, [](double, double) { return 0.0; });
        prescribe(m, 2, wall, [](double, double) { return 0.0; });
        m.code(4, m.node(0, 0)) = 1;
        number_equations(m);
        for (int n = 1; n <= m.NP; ++n) {
          XYZ(m.VMESH.data(), 1, n) = 0.4;
          XYZ(m.VMESH.data(), 2, n) = -0.3;
          m.prev(1, n) = XYZ(a.VPREV.data(), 1, n) = m.y(n) * (1.0 - m.y(n));
          m.prev(2, n) = 0.2 * m.x(n);
        }
        a.assemble();
        const std::vector<double> SKYA = m.SKYA, SKYL = m.SKYL;
        double largest = 0.0;
        for (double t : SKYA) largest = std::max(largest, std::abs(t));
        for (int n = 1; n <= m.NP; ++n)
          for (const int kind : {1, 2, 4, 5}) {
            const int e = m.code(kind, n);
            if (e == 0) continue;
            const double h = 1.0E-4;
            m.cur(kind, n) = h;
            a.assemble();
            const std::vector<double> plus = m.RHS;
            m.cur(kind, n) = -h;
            a.assemble();
            const std::vector<double> minus = m.RHS;
            m.cur(kind, n) = 0.0;
            for (int r = 1; r <= m.NEQ; ++r) {
              const double derivative = -(plus[r - 1] - minus[r - 1]) / (2.0 * h);
              EXPECT_NEAR(
                  testsupport::skyline_term(SKYA.data(), SKYL.data(), m.MAXA.data(), r, e, false),
                  derivative, 1.0E-9 * largest)
                  << "row " << r << ", column " << e;
            }
          }
      }
}

// A steady step has no previous state: under a mesh that strains, the system
// of a steady step does not depend on the values of the steps before, while
// that of a transient step does.
TEST_F(Ale2D, SteadyStepIgnoresThePreviousState) {
  for (const int NSTAC : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "NSTAC " << NSTAC);
    testsupport::set_fluid_material(1, 1.0, 0.1, 0.0, 0.0);
    AleModel a(make_grid(9, 2, 1, 2.0, 1.0));
    PlanarModel& m = a.m;
    m.GUSM = 1.0, m.AMI = 0.1, m.NSTAC = NSTAC, m.DT = 0.1;
    for (int n = 1; n <= m.NP; ++n) m.code(5, n) = 1;
    m.code(4, m.node(0, 0)) = 1;
    number_equations(m);
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = m.y(n) * (1.0 - m.y(n));
      m.cur(2, n) = 0.1 * m.x(n);
      XYZ(m.VMESH.data(), 1, n) = 0.2 * m.x(n);
      XYZ(m.VMESH.data(), 2, n) = -0.1 * m.y(n);
    }
    auto system = [&](double previous) {
      for (int n = 1; n <= m.NP; ++n) {
        m.prev(1, n) = previous * m.x(n);
        m.prev(2, n) = XYZ(a.VPREV.data(), 2, n) = previous * m.y(n);
      }
      a.assemble();
      std::vector<double> s = m.RHS;
      s.insert(s.end(), m.SKYA.begin(), m.SKYA.end());
      s.insert(s.end(), m.SKYL.begin(), m.SKYL.end());
      return s;
    };
    const std::vector<double> rest = system(0.0), flowing = system(0.7);
    if (NSTAC == 1) {
      EXPECT_EQ(flowing, rest);
    } else {
      EXPECT_NE(flowing, rest);
    }
  }
}

// The rule constants are single-precision values: what the rules integrate
// exactly comes out to about 1.0E-7 relative, not to round-off.
constexpr double kRuleTol = 1.0E-7;

// Plane Poiseuille flow on 9-node elements: parabolic inflow at x = 0, walls
// at y = 0 and 1, the outlet x = 2 free. The quadratic velocity and the linear
// pressure are in the element spaces, so the loop gives them exactly.
TEST_F(Ale2D, NineNodePoiseuilleIsExactOnAMeshAtRest) {
  AleModel a(make_grid(9, 2, 2, 2.0, 1.0));
  PlanarModel& m = a.m;
  m.GUSM = 1.0, m.AMI = 0.5;
  for (int n = 1; n <= m.NP; ++n) m.code(5, n) = 1;
  prescribe(
      m, 1, [](double x, double y) { return near(x, 0) || near(y, 0) || near(y, 1); },
      [](double, double y) { return 4 * y * (1 - y); });
  prescribe(
      m, 2, [](double x, double y) { return near(x, 0) || near(y, 0) || near(y, 1); },
      [](double, double) { return 0.0; });
  number_equations(m);
  solve(m, false, 20, 1e-13, [&](PlanarModel&) { a.assemble(); });
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(m.cur(1, n), 4 * m.y(n) * (1 - m.y(n)), kRuleTol) << n;
    EXPECT_NEAR(m.cur(2, n), 0.0, kRuleTol) << n;
    if (m.code(4, n) != 0) {
      EXPECT_NEAR(m.cur(4, n), 8 * 0.5 * (2.0 - m.x(n)), 8 * 2.4 * kRuleTol) << n;
    }
  }
}

// On a mesh at rest the moving-mesh loop is the coupled loop: a channel with
// the parabola entering at x = 0 and the outlet x = 2 open, on 4- and 9-node
// elements, mixed and with a penalty (no pressure unknowns), converges to the
// coupled loop's flow, and on 9-node elements to its pressure (the corner
// pressures of mixed 4-node elements keep a checkerboard that no loop
// fixes). (The penalty's cross terms were missing from the matrix and the
// mixed 4-node pressure took the full rule: neither converged.)
TEST_F(Ale2D, OnAMeshAtRestItIsTheCoupledLoopForBothFamiliesAndForms) {
  for (const int N : {4, 9})
    for (const double PENALT : {0.0, 1.0E6}) {
      SCOPED_TRACE(testing::Message() << N << " nodes, PENALT " << PENALT);
      testsupport::set_fluid_material(1, 1.0, 0.5, 0.0, 0.0);
      std::vector<double> values[2];
      for (const bool moving_mesh_loop : {false, true}) {
        AleModel a(make_grid(N, 4 * 9 / N, 2 * 9 / N, 2.0, 1.0));
        PlanarModel& m = a.m;
        m.GUSM = 1.0, m.AMI = 0.5, m.PENALT = PENALT;
        for (int n = 1; n <= m.NP; ++n) {
          m.code(5, n) = 1;
          if (PENALT > 0.0) m.code(4, n) = 1;
        }
        auto held = [](double x, double y) { return near(x, 0) || near(y, 0) || near(y, 1); };
        prescribe(m, 1, held, [](double, double y) { return 4 * y * (1 - y); });
        prescribe(m, 2, held, [](double, double) { return 0.0; });
        number_equations(m);
        solve(m, false, 20, 1e-12, [&](PlanarModel&) {
          if (moving_mesh_loop) a.assemble();
          else assemble(m, false);
        });
        for (int n = 1; n <= m.NP; ++n)
          for (const int kind : {1, 2, 4})
            if (kind != 4 || N == 9) values[moving_mesh_loop].push_back(m.cur(kind, n));
      }
      ASSERT_EQ(values[0].size(), values[1].size());
      for (size_t i = 0; i < values[0].size(); ++i)
        EXPECT_NEAR(values[1][i], values[0][i], 1.0E-8) << "value " << i;
    }
}

// One element whose velocity changes uniformly: the nodal vector is the
// inertia of the element, -rho area (U - U0) / DT in each direction.
TEST_F(Ale2D, UniformAccelerationGivesTheInertiaAsNodalVector) {
  for (int N : {4, 9}) {
    AleModel a(make_grid(N, 1, 1, 2.0, 1.5));
    PlanarModel& m = a.m;
    m.GUSM = 1.2, m.AMI = 1.0E-4, m.NSTAC = 0, m.DT = 0.1;
    number_equations(m);
    for (int n = 1; n <= m.NP; ++n) {
      m.cur(1, n) = 1.0, m.prev(1, n) = 0.5;
      m.cur(2, n) = 0.4, m.prev(2, n) = 0.1;
    }
    a.assemble();
    double fx = 0, fy = 0;
    for (int n = 1; n <= m.NP; ++n) fx += m.NDVEC[2 * (n - 1)], fy += m.NDVEC[2 * (n - 1) + 1];
    EXPECT_NEAR(fx, -1.2 * 3.0 * 0.5 / 0.1, 18.0 * kRuleTol) << N;
    EXPECT_NEAR(fy, -1.2 * 3.0 * 0.3 / 0.1, 10.8 * kRuleTol) << N;
  }
}

// Surface records: one trace line per side point; a record whose nodes are
// not the ends of a side adds nothing but is traced all the same.
TEST_F(Ale2D, EverySidePointOfASurfaceRecordIsTraced) {
  AleModel a(make_grid(4, 1, 1, 2.0, 1.5));
  PlanarModel& m = a.m;
  m.GUSM = 1.0, m.AMI = 1.0;
  m.NGPSIL = {1, m.NEL[0], m.NEL[3], 1, 1, 0, 0, 0,   // the side r = +1
              1, m.NEL[0], m.NEL[2], 1, 1, 0, 0, 0};  // a diagonal: no side
  number_equations(m);
  a.assemble();
  const std::string t = listing.str();
  size_t lines = 0;
  for (size_t p = t.find("NBREL="); p != std::string::npos; p = t.find("NBREL=", p + 1)) ++lines;
  EXPECT_EQ(lines, 4u);
  EXPECT_EQ(t.find("TAU="), t.find("TAU= ")) << t;
}

// A channel 0 < x < 2 between walls that, with the whole mesh, cross the flow
// at the speed V: in the frame of the walls the flow is plane Poiseuille flow,
// so the velocity is u = 4 e (1 - e) (e the height above the lower wall), v = V,
// and the pressure 8 mu (2 - x), step after step, whether the convection is
// taken relative to the mesh inside the coupled loop or by the moving-mesh
// loop. Each step moves the nodes by V DT, as the driver's motion step does.
// The rule constants leave a few 1.0E-8 that the steps carry on.
TEST_F(Ale2D, TranslatingChannelKeepsPoiseuilleFlowInTheFrameOfItsWalls) {
  const double V = 0.3, mu = 0.5;
  for (const bool moving_mesh_loop : {false, true}) {
    SCOPED_TRACE(moving_mesh_loop ? "moving-mesh loop" : "coupled loop, relative convection");
    testsupport::set_fluid_material(1, 1.0, mu, 0.0, 0.0);
    AleModel a(make_grid(9, 2, 2, 2.0, 1.0));
    PlanarModel& m = a.m;
    m.GUSM = 1.0, m.AMI = mu, m.NSTAC = 0, m.DT = 0.1;
    for (int n = 1; n <= m.NP; ++n) m.code(5, n) = 1;
    auto held = [](double x, double y) { return near(x, 0) || near(y, 0) || near(y, 1); };
    prescribe(m, 1, held, [](double, double) { return 0.0; });
    prescribe(m, 2, held, [](double, double) { return 0.0; });
    number_equations(m);
    std::vector<double> Y0(m.NP);
    for (int n = 1; n <= m.NP; ++n) {
      Y0[n - 1] = m.y(n);
      m.cur(1, n) = 4 * m.y(n) * (1 - m.y(n));
      m.cur(2, n) = V;
      XYZ(m.VMESH.data(), 2, n) = V;
    }
    auto assemble = [&](PlanarModel&) {
      if (moving_mesh_loop) {
        a.assemble();
        return;
      }
      std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
      std::fill(m.SKYA.begin(), m.SKYA.end(), 0.0);
      std::fill(m.SKYL.begin(), m.SKYL.end(), 0.0);
      (void)COUP2D(make_args(m), m.VMESH.data(), 1, 1.0, m.INDEL.data(), 0, 0);
    };
    for (int k = 1; k <= 5; ++k) {
      SCOPED_TRACE("step " + std::to_string(k));
      m.KKORAK = k, m.TIME = k * m.DT;
      a.CORDST = m.CCORD;
      for (int n = 1; n <= m.NP; ++n) {
        m.prev(1, n) = XYZ(a.VPREV.data(), 1, n) = m.cur(1, n);
        m.prev(2, n) = XYZ(a.VPREV.data(), 2, n) = m.cur(2, n);
        m.CCORD[3 * (n - 1) + 1] = Y0[n - 1] + V * m.TIME;
      }
      solve(m, false, 10, 1e-13, assemble);
      for (int n = 1; n <= m.NP; ++n) {
        const double e = Y0[n - 1];
        EXPECT_NEAR(m.cur(1, n), 4 * e * (1 - e), kRuleTol) << n;
        EXPECT_NEAR(m.cur(2, n), V, kRuleTol) << n;
        if (m.code(4, n) != 0) {
          EXPECT_NEAR(m.cur(4, n), 8 * mu * (2.0 - m.x(n)), 8 * mu * 2.0 * kRuleTol) << n;
        }
      }
    }
  }
}

}  // namespace
