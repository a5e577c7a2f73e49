// Element-centre penalty pressure p = -PENALT div v.
#include "fluid_hex/penalty_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/node_rows.h"
#include "fluid_hex/hex_mesh_fixture.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

constexpr double kPenalt = 1.0e4;

// Velocity field (a x + c0, a y + c1, a z + c2) on every node.
void set_velocity(double* GNODE, const double* CCORD, int NP, double a, const double* c) {
  for (int n = 1; n <= NP; ++n)
    for (int k = 1; k <= 3; ++k) CURVAL(GNODE, k, n) = a * XYZ(CCORD, k, n) + c[k - 1];
}

struct PenaltyMesh : ::testing::Test {
  HexMesh m{2, 2, 1, 2.0, 1.5, 1.0};
  void SetUp() override {
    reset_records();
    ILANG = 1;
    for (int n = 1; n <= m.NP; ++n)  // a distorted mesh
      for (int c = 1; c <= 3; ++c) XYZ(m.CCORD, c, n) += 0.08 * std::sin(2.3 * n + c);
  }
  void pass(int IDPRIT, double* table) {
    ILANG = 1;
    PENPRESEL(m.GNODE, m.NEL, m.CCORD, m.ID, table, m.NET, 8, IDPRIT, kPenalt, 56, 0.01);
  }
};

TEST_F(PenaltyMesh, UniformExpansionAndRigidTranslation) {
  const double shift[3] = {1.0, -2.0, 0.5};
  struct Case {
    double a;
    double want;
  } cases[] = {{0.0, 0.0}, {0.25, -3 * 0.25 * kPenalt}, {-1.0, 3 * kPenalt}};
  for (const Case& c : cases) {
    set_velocity(m.GNODE, m.CCORD, m.NP, c.a, shift);
    std::vector<double> table(m.NET, 123.0);  // last step's values
    pass(1, table.data());
    for (int J = 1; J <= m.NET; ++J)
      EXPECT_NEAR(table[J - 1], c.want, 1e-9 * kPenalt) << "a = " << c.a << " element " << J;
  }
}

TEST_F(PenaltyMesh, EachStepHoldsItsOwnValueNotASum) {
  const double none[3] = {0, 0, 0};
  set_velocity(m.GNODE, m.CCORD, m.NP, 0.5, none);
  std::vector<double> table(2 * m.NET, 0.0);
  for (int step = 1; step <= 3; ++step) {
    pass(2, table.data());
    for (int J = 1; J <= m.NET; ++J) {
      EXPECT_NEAR(table[2 * (J - 1)], -1.5 * kPenalt, 1e-9 * kPenalt) << step;
      EXPECT_EQ(table[2 * (J - 1) + 1], 0.0);
    }
  }
}

TEST_F(PenaltyMesh, SolidElementsOfAFluidSolidProblemGetNoPressure) {
  ELCTL.INDFL = 3;
  m.NEL[2 * 9 - 1] = 2;  // element 2 solid
  const double none[3] = {0, 0, 0};
  set_velocity(m.GNODE, m.CCORD, m.NP, 1.0, none);
  std::vector<double> table(m.NET, 9.0);
  pass(1, table.data());
  for (int J = 1; J <= m.NET; ++J) EXPECT_NEAR(table[J - 1], J == 2 ? 0.0 : -3 * kPenalt, 1e-5);
}

// An element flattened into a plane has no centre Jacobian: it gets no
// pressure (its entry stays cleared) and the pass goes on with the others.
TEST_F(PenaltyMesh, DegenerateElementIsSkippedAndTheOthersGoOn) {
  // Element 3: its top face moved onto its bottom face.
  const int32_t* row = m.NEL + 2 * 9;
  for (int i = 5; i <= 8; ++i)
    for (int c = 1; c <= 3; ++c) XYZ(m.CCORD, c, row[i - 1]) = XYZ(m.CCORD, c, row[i - 5]);
  const double none[3] = {0, 0, 0};
  set_velocity(m.GNODE, m.CCORD, m.NP, 1.0, none);
  std::vector<double> table(m.NET, 9.0);
  pass(1, table.data());
  for (int J = 1; J <= m.NET; ++J)
    EXPECT_NEAR(table[J - 1], J == 3 ? 0.0 : -3 * kPenalt, 1e-5) << "element " << J;
}

TEST(PenaltyPressure, TetrahedralRowsAtTheirCentre) {
  // One tetrahedron with 4 or 10 node words; the edge nodes of the 10-node
  // row at the mid-points of 1-2, 2-3, 1-3, 1-4, 2-4, 3-4.
  reset_records();
  const double corners[4][3] = {{0.1, 0, 0}, {1.2, 0.1, 0}, {0.2, 0.9, 0.1}, {0.3, 0.2, 1.1}};
  const int edges[6][2] = {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}};
  std::vector<double> cord(30), gnode(220, 0.0);
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) cord[3 * i + c] = corners[i][c];
  for (int e = 0; e < 6; ++e)
    for (int c = 0; c < 3; ++c)
      cord[3 * (4 + e) + c] = 0.5 * (corners[edges[e][0] - 1][c] + corners[edges[e][1] - 1][c]);
  const double offset[3] = {0.3, 0.2, 0.1};
  set_velocity(gnode.data(), cord.data(), 10, 2.0, offset);
  for (int ndim : {4, 10}) {
    std::vector<int32_t> nel(ndim + 1);
    for (int i = 0; i < ndim; ++i) nel[i] = i + 1;
    nel[ndim] = 1;
    double p = 0.0;
    ILANG = 1;
    PENPRESEL(gnode.data(), nel.data(), cord.data(), nullptr, &p, 1, ndim, 1, 10.0, 56, 0.01);
    EXPECT_NEAR(p, -60.0, 1e-9) << ndim;
  }
}

}  // namespace
