// The coupled hexahedral loop on small meshes in the work array: patch tests
// solved with the skyline solvers, and the loop's choices (solid rows,
// materials, the assembly paths).
#include "fluid_hex/hex_coupled_loops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

void one_fluid(double dens, double ami, double cond, double spech) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  testsupport::set_fluid_material(1, dens, ami, cond, spech);
}

// Moves every node of the mesh by a smooth but irregular amount, so that no
// element keeps a right angle or a plane face.
void distort(HexMesh& m, double amount) {
  for (int n = 1; n <= m.NP; ++n)
    for (int c = 1; c <= 3; ++c)
      XYZ(m.CCORD, c, n) += amount * std::sin(1.3 * n + 2.1 * c) * std::cos(0.7 * n * c);
}

// Divergence-free linear velocity field and a linear temperature.
double field(const HexMesh& m, int n, int kind) {
  const double x = m.x(n, 1), y = m.x(n, 2), z = m.x(n, 3);
  switch (kind) {
    case 1:
      return 1.0 + x + 2.0 * y - z;
    case 2:
      return -0.5 + 3.0 * x - y + 0.5 * z;
    case 3:
      return 2.0 - 2.0 * x + y;
    case 5:
      return 4.0 + 0.5 * x - 1.5 * y + 2.5 * z;
  }
  return 0.0;
}

TEST(Fluhex8, LinearFieldsAreReproducedExactlyOnADistortedMesh) {
  struct Case {
    const char* name;
    int kind_from, kind_to;  // the DOF kinds with the linear field
    double penalt;
    int isymsk;
  };
  // Stokes flow (density 0) in the penalty form, conduction at rest; each
  // solved once with the nonsymmetric and once with the symmetric solver.
  // The Gauss points are single-precision roundings, hence 1e-9, not 1e-15.
  const Case cases[] = {{"velocity, nonsymmetric", 1, 3, 1.0e3, 0},
                        {"velocity, symmetric", 1, 3, 1.0e6, 1},
                        {"temperature, nonsymmetric", 5, 5, 1.0e6, 0},
                        {"temperature, symmetric", 5, 5, 1.0e6, 1}};
  for (const Case& c : cases) {
    one_fluid(0.0, 0.8, 1.7, 1.0);
    HexMesh m(3, 3, 3, 1.0, 1.0, 1.0);
    m.iupw = 0;  // the balancing diffusion grows with the speed: no longer a constant viscosity
    distort(m, 0.06);
    // Boundary values of the field prescribed, interior free; pressures are
    // not unknowns of the penalty form, kinds outside the case are fixed at 0.
    m.number(
        [&](int n, int k) {
          if (k < c.kind_from || k > c.kind_to) return true;
          return m.on_boundary(n);
        },
        c.isymsk == 1);
    for (int n = 1; n <= m.NP; ++n)
      for (int k = c.kind_from; k <= c.kind_to; ++k)
        if (m.on_boundary(n)) CURVAL(m.GNODE, k, n) = field(m, n, k);
    m.assemble(c.penalt, c.isymsk);
    m.solve_and_update(c.isymsk);
    for (int n = 1; n <= m.NP; ++n)
      for (int k = c.kind_from; k <= c.kind_to; ++k)
        EXPECT_NEAR(CURVAL(m.GNODE, k, n), field(m, n, k), 1e-9) << c.name << " node " << n;
  }
}

TEST(Fluhex8, SolidRowsOfAFluidSolidProblemAddNothing) {
  one_fluid(1.0, 0.1, 0.0, 0.0);
  ELCTL.INDFL = 3;
  HexMesh m(1, 1, 1, 1, 1, 1);
  m.NEL[8] = 2;
  m.GUSM = -1.0;
  m.number([](int n, int k) { return k == 5 || n == 1; });
  for (int n = 1; n <= m.NP; ++n) CURVAL(m.GNODE, 1, n) = n;
  m.assemble(0.0);
  for (int e = 0; e < m.NEQ; ++e) EXPECT_EQ(m.RHSX[e], 0.0);
  for (int e = 0; e < m.NWK; ++e) EXPECT_EQ(m.SKYA[e], 0.0);
  EXPECT_EQ(m.GUSM, -1.0);  // no material copied
}

TEST(Fluhex8, EachElementTakesItsMaterialAndTheLastOneStays) {
  one_fluid(1.0, 0.1, 0.2, 0.3);
  FLUMTAB.NMATT = 2;
  FLUMTAB.DENS[2] = 2.0;
  FLUMTAB.AMI[2] = 0.4;
  FLUMTAB.CONDUC[2] = 0.5;
  FLUMTAB.SPECH[2] = 0.6;
  HexMesh m(2, 1, 1, 2, 1, 1);
  m.NEL[8] = 2;   // element 1 material 2
  m.NEL[17] = 0;  // element 2 carries no domain word: material 1
  m.number([](int, int k) { return k >= 4; });
  m.assemble(1.0e3);
  EXPECT_EQ(m.GUSM, 1.0);
  EXPECT_EQ(m.CC, 0.3);
  EXPECT_EQ(m.AKT, 0.2);
  EXPECT_EQ(m.AMI, 0.1);
  // At rest only viscosity and penalty reach the VZ diagonal of a node of the
  // shared face: each element adds its viscosity times 1/3 (the corner's
  // grad N . grad N over a unit cube). Against both elements of material 1:
  const int e = IDROW(m.ID, 3, m.node(1, 0, 0));
  const double mixed = m.nonsym(e, e);
  m.NEL[8] = 1;
  m.assemble(1.0e3);
  EXPECT_NEAR(mixed - m.nonsym(e, e), (0.4 - 0.1) / 3.0, 1e-7);
}

TEST(Fluhex8, DomainWordOutsideTheMaterialTableStops) {
  one_fluid(1.0, 0.1, 0.0, 0.0);
  HexMesh m(1, 1, 1, 1, 1, 1);
  m.NEL[8] = 3;
  m.number([](int, int k) { return k >= 4; });
  std::ostringstream con, listing;
  set_console(&con);
  attach_output(56, listing);
  int status = -1;
  try {
    m.assemble(0.0);
  } catch (const RunStop& s) {
    status = s.status;
  }
  set_console(nullptr);
  close_chan(56);
  EXPECT_NE(status, -1) << "no stop";
  EXPECT_NE(status, 0);
  for (const std::string& text : {con.str(), listing.str()}) {
    EXPECT_NE(text.find("FLUID ELEMENT"), std::string::npos) << text;
    EXPECT_NE(text.find("HAS MATERIAL            3"), std::string::npos) << text;
  }
}

TEST(Fluhex8, ElementArraysTooShortForTheElementStop) {
  one_fluid(1.0, 0.1, 0.0, 0.0);
  HexMesh m(1, 1, 1, 1, 1, 1);
  m.number([](int, int k) { return k >= 4; });
  LOOPARGS3D la = m.args(0.0);
  la.NDES = 31;
  std::ostringstream con, listing;
  set_console(&con);
  attach_output(56, listing);
  EXPECT_THROW(FLUHEX8(la, 1.0, 0, 0, 0), RunStop);
  set_console(nullptr);
  close_chan(56);
  EXPECT_NE(listing.str().find("CANNOT HOLD"), std::string::npos) << listing.str();
  for (int e = 0; e < m.NEQ; ++e) EXPECT_EQ(m.RHSX[e], 0.0);
}

// Assembles a convective problem (nonsymmetric elements) with the given
// switches after an assembly of iteration 0.
struct Paths : ::testing::Test {
  HexMesh m{2, 2, 1, 2, 2, 1};
  void SetUp() override {
    one_fluid(1.0, 0.05, 0.3, 1.0);
    m.number([&](int n, int k) { return k == 4 || (m.on_boundary(n) && k != 5); });
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 5; ++k) CURVAL(m.GNODE, k, n) = std::sin(n + 3.0 * k);
  }
};

TEST_F(Paths, KeepMatrixLaterIterationsAddOnlyTheRightHandSide) {
  m.assemble(1.0e3);
  const std::vector<double> rhs0(m.RHSX, m.RHSX + m.NEQ);
  for (int e = 0; e < m.NWK; ++e) m.SKYA[e] = m.SKYL[e] = 7.0;  // the factors of iteration 0
  for (int e = 0; e < m.NEQ; ++e) m.RHSX[e] = 0.0;
  FLUHEX8(m.args(1.0e3), 1.0, 1, 0, 1);
  for (int e = 0; e < m.NWK; ++e) ASSERT_EQ(m.SKYA[e], 7.0);
  for (int e = 0; e < m.NEQ; ++e) EXPECT_DOUBLE_EQ(m.RHSX[e], rhs0[e]);
}

TEST_F(Paths, SparseAssemblerGetsTheWholeMatrixInEveryIteration) {
  m.assemble(1.0e3);
  std::vector<double> skyline(static_cast<size_t>(m.NEQ) * m.NEQ);
  for (int r = 1; r <= m.NEQ; ++r)
    for (int c = 1; c <= m.NEQ; ++c) skyline[(c - 1) * m.NEQ + (r - 1)] = m.nonsym(r, c);
  const std::vector<double> rhs0(m.RHSX, m.RHSX + m.NEQ);

  SOLPTR.ISPARS = 1;
  for (int e = 0; e < m.NWK; ++e) m.SKYA[e] = 0.0;
  for (int e = 0; e < m.NEQ; ++e) m.RHSX[e] = 0.0;
  FLUHEX8(m.args(1.0e3), 1.0, 1, 0, 3);  // keep-matrix switch and a later iteration
  int nz = 0;
  sparse_count(nz);
  ASSERT_GT(nz, 0);
  std::vector<int32_t> irn(nz), jcn(nz);
  std::vector<double> val(nz);
  sparse_export(nz, irn.data(), jcn.data(), val.data());
  sparse_kill();
  std::vector<double> dense(skyline.size(), 0.0);
  for (int t = 0; t < nz; ++t) dense[(jcn[t] - 1) * m.NEQ + (irn[t] - 1)] = val[t];
  for (size_t k = 0; k < dense.size(); ++k) EXPECT_NEAR(dense[k], skyline[k], 1e-12) << k;
  for (int e = 0; e < m.NWK; ++e) EXPECT_EQ(m.SKYA[e], 0.0);
  for (int e = 0; e < m.NEQ; ++e) EXPECT_DOUBLE_EQ(m.RHSX[e], rhs0[e]);
}

TEST_F(Paths, SymmetricSwitchAssemblesTheSymmetricPart) {
  m.assemble(1.0e3);
  std::vector<double> full(static_cast<size_t>(m.NEQ) * m.NEQ);
  for (int r = 1; r <= m.NEQ; ++r)
    for (int c = 1; c <= m.NEQ; ++c) full[(c - 1) * m.NEQ + (r - 1)] = m.nonsym(r, c);
  const std::vector<double> rhs0(m.RHSX, m.RHSX + m.NEQ);
  bool asymmetric = false;
  for (int r = 1; r <= m.NEQ; ++r)
    for (int c = 1; c < r; ++c)
      asymmetric |=
          std::fabs(full[(c - 1) * m.NEQ + (r - 1)] - full[(r - 1) * m.NEQ + (c - 1)]) > 1e-6;
  ASSERT_TRUE(asymmetric) << "convection should make the elements nonsymmetric";

  HexMesh s{2, 2, 1, 2, 2, 1};
  s.number([&](int n, int k) { return k == 4 || (s.on_boundary(n) && k != 5); }, true);
  for (int n = 1; n <= s.NP; ++n)
    for (int k = 1; k <= 5; ++k) CURVAL(s.GNODE, k, n) = std::sin(n + 3.0 * k);
  s.assemble(1.0e3, 1);
  for (int r = 1; r <= s.NEQ; ++r) {
    EXPECT_NEAR(s.RHSX[r - 1], rhs0[r - 1], 1e-12);
    for (int c = 1; c <= r; ++c)
      EXPECT_NEAR(s.sym(r, c),
                  0.5 * (full[(c - 1) * m.NEQ + (r - 1)] + full[(r - 1) * m.NEQ + (c - 1)]), 1e-12);
  }
}

TEST(Fluhex8, MovingMeshConvectsWithTheRelativeVelocity) {
  // A fluid carried along with its mesh (nodal velocity = mesh velocity) is
  // not convected, neither its momentum nor its temperature, which varies
  // along every axis: the same system as the fluid at rest, under IALE 1 and
  // in the moving-mesh loop.
  for (const bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "FLUHEXALE" : "FLUHEX8, IALE 1");
    one_fluid(1.5, 0.02, 0.4, 2.0);
    auto system = [moving](double speed, double mesh_speed) {
      HexMesh m(2, 1, 1, 2, 1, 1);
      m.iale = 1;
      m.moving = moving;
      m.number([&](int n, int k) { return k == 4 || (k <= 3 && m.on_boundary(n) && n % 3 == 0); });
      for (int n = 1; n <= m.NP; ++n) {
        CURVAL(m.GNODE, 5, n) = 4.0 + m.x(n, 1) - 2.0 * m.x(n, 2) + 0.5 * m.x(n, 3);
        for (int c = 1; c <= 3; ++c) {
          CURVAL(m.GNODE, c, n) = speed * c;
          XYZ(m.VMESH, c, n) = mesh_speed * c;
        }
      }
      m.assemble(1.0e3);
      std::vector<double> out(m.RHSX, m.RHSX + m.NEQ);
      for (int r = 1; r <= m.NEQ; ++r)
        for (int c = 1; c <= m.NEQ; ++c) out.push_back(m.nonsym(r, c));
      return out;
    };
    const std::vector<double> rest = system(0.0, 0.0), carried = system(0.7, 0.7),
                              convected = system(0.7, 0.0);
    ASSERT_EQ(rest.size(), carried.size());
    double differs = 0.0;
    for (size_t k = 0; k < rest.size(); ++k) {
      EXPECT_NEAR(carried[k], rest[k], 1e-12) << k;
      differs = std::max(differs, std::fabs(convected[k] - rest[k]));
    }
    EXPECT_GT(differs, 1e-3);  // without the mesh motion the same velocities do convect
  }
}

TEST(Fluhex8, WallShearOfAShearFlowUsesTheViscosityOfTheLaw) {
  // u = 2 y on the unit cube, the face y = 0 a wall (no velocity equations):
  // strain-rate magnitude 1, viscosity 0.0039567 from the law; the fluid's
  // shear on the wall is mu du/dy = 2 mu along x at each of the four nodes.
  one_fluid(0.0, 0.01, 0.0, 0.0);
  HexMesh m(1, 1, 1, 1, 1, 1);
  m.indami = 1;
  m.number([&](int n, int k) { return k >= 4 || m.x(n, 2) == 0.0; });
  for (int n = 1; n <= m.NP; ++n) CURVAL(m.GNODE, 1, n) = 2.0 * m.x(n, 2);
  m.assemble(1.0e3);
  EXPECT_NEAR(m.AMI, 0.0039567, 5e-8);
  for (int n = 1; n <= m.NP; ++n) {
    const bool wall = m.x(n, 2) == 0.0;
    EXPECT_EQ(m.INDEL[n - 1], wall ? 1 : 0);
    EXPECT_NEAR(XYZ(m.VNOD3, 1, n), wall ? 2.0 * m.AMI : 0.0, 1e-9) << n;
    EXPECT_NEAR(XYZ(m.VNOD3, 2, n), 0.0, 1e-12);
  }
}

}  // namespace
