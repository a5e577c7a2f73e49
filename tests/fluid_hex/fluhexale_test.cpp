// The moving-mesh hexahedral loop on small meshes: a shear flow it must
// reproduce, convection relative to the mesh, and the nodal forces it leaves
// for the fluid-solid passes.
#include "fluid_hex/hex_coupled_loops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fluid_hex/hex_mesh_fixture.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

void one_fluid(int indfl, double dens, double ami) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = indfl;
  testsupport::set_fluid_material(1, dens, ami, 0.0, 0.0);
}

TEST(Fluhexale, PlaneCouetteIsExactAndItsWallShearHoldsOnTheNextStep) {
  // u = U y / H between the walls y = 0 and y = H; the end faces x = 0, LX
  // hold u and v, the side faces z = 0, LZ hold w: every natural condition
  // left is met by the exact field, which the trilinear element contains.
  const double U = 1.2, H = 1.5, mu = 0.3;
  one_fluid(1, 0.8, mu);
  HexMesh m(2, 3, 2, 1.0, H, 1.0);
  m.moving = true;
  auto on = [&](int n, int c, double v) { return std::fabs(m.x(n, c) - v) < 1e-12; };
  auto wall = [&](int n) { return on(n, 2, 0.0) || on(n, 2, H); };
  m.number([&](int n, int k) {
    if (k >= 4) return true;
    if (wall(n)) return true;
    if (k <= 2 && (on(n, 1, 0.0) || on(n, 1, 1.0))) return true;
    return k == 3 && (on(n, 3, 0.0) || on(n, 3, 1.0));
  });
  for (int n = 1; n <= m.NP; ++n)
    if (IDROW(m.ID, 1, n) == 0) CURVAL(m.GNODE, 1, n) = U * m.x(n, 2) / H;
  for (int iter = 0; iter < 4; ++iter) {
    m.assemble(1.0e6);
    m.solve_and_update();
  }
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(CURVAL(m.GNODE, 1, n), U * m.x(n, 2) / H, 1e-9) << n;
    EXPECT_NEAR(CURVAL(m.GNODE, 2, n), 0.0, 1e-9) << n;
    EXPECT_NEAR(CURVAL(m.GNODE, 3, n), 0.0, 1e-9) << n;
  }
  // The nodal pressure pass of a step leaves element counts in the wall-face
  // counts; the loop recounts them, so the next step's shear is the same.
  for (int step = 1; step <= 2; ++step) {
    m.assemble(1.0e6);
    for (int n = 1; n <= m.NP; ++n) {
      const double expect = on(n, 2, 0.0) ? mu * U / H : on(n, 2, H) ? -mu * U / H : 0.0;
      EXPECT_EQ(m.INDEL[n - 1] > 0, wall(n)) << n;
      EXPECT_NEAR(XYZ(m.VNOD3, 1, n), expect, 1e-9) << "step " << step << " node " << n;
      EXPECT_NEAR(XYZ(m.VNOD3, 2, n), 0.0, 1e-9) << n;
    }
    for (int n = 1; n <= m.NP; ++n) m.INDEL[n - 1] = 8;
  }
}

TEST(Fluhexale, StagnationFlowCarriedByItsMeshIsNotConvected) {
  // u = (x, -y, 0) with the mesh moving at the same nodal velocities: the
  // residual is that of a fluid without inertia; with the mesh at rest the
  // same velocities convect.
  auto residual = [](double dens, bool carried) {
    one_fluid(1, dens, 0.05);
    HexMesh m(2, 2, 1, 1.0, 1.0, 0.5);
    m.moving = true;
    m.number([&](int n, int k) { return k == 4 || k == 5 || (m.on_boundary(n) && n % 2 == 0); });
    for (int n = 1; n <= m.NP; ++n) {
      const double v[3] = {m.x(n, 1), -m.x(n, 2), 0.0};
      for (int c = 1; c <= 3; ++c) {
        CURVAL(m.GNODE, c, n) = v[c - 1];
        XYZ(m.VMESH, c, n) = carried ? v[c - 1] : 0.0;
      }
    }
    m.assemble(1.0e3);
    return std::vector<double>(m.RHSX, m.RHSX + m.NEQ);
  };
  const std::vector<double> inertialess = residual(0.0, true), carried = residual(1.3, true),
                            convected = residual(1.3, false);
  double differs = 0.0;
  for (size_t k = 0; k < carried.size(); ++k) {
    EXPECT_NEAR(carried[k], inertialess[k], 1e-12) << k;
    differs = std::max(differs, std::fabs(convected[k] - inertialess[k]));
  }
  EXPECT_GT(differs, 1e-2);
}

TEST(Fluhexale, NodalForcesAreTheMomentumResidualWithoutTheFaceLoads) {
  // One element with every unknown free holds its own residual in RHSX; the
  // face y = 1 carries a unit load along its outward normal by the record's
  // y indicator, a quarter of its area on each of its nodes, whatever the
  // analysis kind (with heat, INDFL 0, as without); NDVEC never carries the
  // load.
  for (const int indfl : {0, 1, 3, 4}) {
    SCOPED_TRACE(indfl);
    one_fluid(indfl, 1.1, 0.2);
    HexMesh m(1, 1, 1, 1.0, 1.0, 1.0, /*maxsil=*/1);
    m.moving = true;
    m.number([](int, int k) { return k == 5; });
    // The face y = 1: corners 1, 2, 5, 6 of the row.
    const int32_t* row = m.row(1);
    const int32_t rec[8] = {1, row[0], row[1], row[5], row[4], 0, 1, 0};
    std::copy(rec, rec + 8, m.NGPSIL);
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 4; ++k)
        CURVAL(m.GNODE, k, n) = std::sin(1.7 * n + 0.9 * k) + 0.3 * m.x(n, k <= 3 ? k : 1);
    m.assemble(1.0e3);
    for (int n = 1; n <= m.NP; ++n) {
      const bool face = m.x(n, 2) == 1.0;
      for (int a = 1; a <= 3; ++a) {
        const double load = (a == 2 && face) ? 0.25 : 0.0;
        EXPECT_NEAR(m.RHSX[IDROW(m.ID, a, n) - 1], XYZ(m.NDVEC, a, n) + load, 1e-10)
            << n << " " << a;
      }
    }
    double size = 0.0;
    for (int k = 0; k < 3 * m.NP; ++k) size = std::max(size, std::fabs(m.NDVEC[k]));
    EXPECT_GT(size, 1e-3);  // the state is not at rest
    // The weight, its buoyancy at the nodes' temperatures included, is a
    // body force: the same state under gravity has the same nodal forces
    // while its residual changes.
    const std::vector<double> still(m.NDVEC, m.NDVEC + 3 * m.NP), rhs(m.RHSX, m.RHSX + m.NEQ);
    for (int n = 1; n <= m.NP; ++n) CURVAL(m.GNODE, 5, n) = 2.0 + std::cos(1.3 * n);
    m.fb2 = -2.0, m.fb3 = -9.81, m.beta = 0.3, m.tetao = 1.0;
    m.assemble(1.0e3);
    double changed = 0.0;
    for (int k = 0; k < m.NEQ; ++k) changed = std::max(changed, std::fabs(m.RHSX[k] - rhs[k]));
    EXPECT_GT(changed, 0.1);
    for (int k = 0; k < 3 * m.NP; ++k) EXPECT_NEAR(m.NDVEC[k], still[k], 1e-10) << k;
    m.fb2 = m.fb3 = m.beta = m.tetao = 0.0;
  }
}

}  // namespace
