#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "elements/tet_face.h"
#include "fluid_tet/tetforce.h"
#include "tet_box_mesh.h"

using namespace zirf;
using namespace zirf::tettest;

namespace {

class TetForce : public testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    FLUMTAB.NMATT = 1;
    FLUMTAB.CONDUC[1] = 0.6;
    FLUMTAB.SPECH[1] = 4.0;
    set_console(&console_);
  }
  void TearDown() override {
    set_console(nullptr);
    reset_records();
  }
  std::ostringstream console_;
};

// Outward area vector share (1/3 of each boundary triangle) of every vertex.
std::vector<double> boundary_area_shares(TetBox& m) {
  std::vector<double> share(3 * m.NP, 0.0);
  const double centre[3] = {m.L1 / 2, m.L2 / 2, m.L3 / 2};
  for (const auto& f : m.boundary_faces) {
    double n[3];
    const double twice = tet_face_normal(f[0], f[1], f[2], m.CCORD, n);
    double d = 0.0;
    for (int a = 0; a < 3; ++a) d += n[a] * (m.x(f[0], a + 1) - centre[a]);
    const double s = d > 0 ? 1.0 : -1.0;
    for (int32_t v : f)
      for (int a = 0; a < 3; ++a) share[3 * (v - 1) + a] += s * n[a] * twice / 6.0;
  }
  return share;
}

// A closed box at rest under a uniform pressure p0, mixed form (METOD 1):
// no force inside, ALFA p0 times the outward area
// share on the surface, forces summing to zero; the array starts cleared.
TEST_F(TetForce, ClosedBoxAtRestUnderUniformPressure) {
  for (const int N : {4, 5})
    for (const bool negative : {false, true}) {
      SCOPED_TRACE(testing::Message() << "N " << N << (negative ? " negative" : ""));
      TetBox m(N, 2, 2, 1, 2.0, 1.5, 1.0, negative);
      m.GUSM = 1.0;
      m.AMI = 0.3;
      const double p0 = 4.0, ALFA = 0.5;
      for (int v = 1; v <= m.NVERT; ++v) CURVAL(m.GNODE, 4, v) = p0;
      for (int k = 0; k < 3 * m.NP; ++k) m.NDVEC[k] = 99.0;
      m.number([](int, int) { return true; });
      m.keep(TETFORCE(m.args(0.0, 0, 1, 1.0, ALFA), 1, 0));
      const double sign = negative ? -1.0 : 1.0;
      const auto share = boundary_area_shares(m);
      double sum[3] = {0, 0, 0};
      for (int n = 1; n <= m.NP; ++n)
        for (int a = 0; a < 3; ++a) {
          const double f = m.NDVEC[3 * (n - 1) + a];
          sum[a] += f;
          EXPECT_NEAR(f, sign * ALFA * p0 * share[3 * (n - 1) + a], 1e-6) << n;
        }
      for (double s : sum) EXPECT_NEAR(s, 0.0, 1e-9);
      EXPECT_EQ(m.CC, 4.0);
      EXPECT_EQ(m.AKT, 0.6);
    }
}

// Without METOD 1 the momentum rows hold no pressure terms; solid and other
// rows are skipped: without fluid rows the forces are zeros.
TEST_F(TetForce, SchemesAndDomainWords) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  for (int v = 1; v <= m.NVERT; ++v) CURVAL(m.GNODE, 4, v) = 2.0;
  m.number([](int, int) { return true; });
  TETFORCE(m.args(0.0), 4, 0);
  for (int k = 0; k < 3 * m.NP; ++k) EXPECT_EQ(m.NDVEC[k], 0.0);

  for (int e = 1; e <= m.NET; ++e) m.row(e)[4] = 2;
  for (int k = 0; k < 3 * m.NP; ++k) m.NDVEC[k] = 1.0;
  TETFORCE(m.args(0.0), 1, 0);
  for (int k = 0; k < 3 * m.NP; ++k) EXPECT_EQ(m.NDVEC[k], 0.0);
}

// The forces are the element matrix applied to the values, with the sign of
// the force on the wall: with convection the symmetric solver's symmetric part
// gives other forces; both are the negative of what the element loop leaves on
// the same path, which the pass replaces rather than adds to.
TEST_F(TetForce, ForcesAreTheLoopsRowBlocksOnEachSkylinePath) {
  for (const Solver solver : {Solver::NONSYM, Solver::SYM}) {
    SCOPED_TRACE(static_cast<int>(solver));
    TetBox m(4, 2, 1, 1, 2.0, 1.0, 1.0);
    m.GUSM = 1.0;
    m.AMI = 0.2;
    for (int n = 1; n <= m.NP; ++n) {
      CURVAL(m.GNODE, 1, n) = m.x(n, 2) * m.x(n, 3);
      CURVAL(m.GNODE, 2, n) = 0.3 * m.x(n, 1);
      CURVAL(m.GNODE, 4, n) = 1.0 + m.x(n, 1);
    }
    m.number([](int, int k) { return k == 5; }, solver);
    m.assemble(0.0, 1);
    const std::vector<double> loop(m.NDVEC, m.NDVEC + 3 * m.NP);
    TETFORCE(m.args(0.0), 1, 0);
    for (int k = 0; k < 3 * m.NP; ++k) EXPECT_NEAR(m.NDVEC[k], -loop[k], 1e-12) << k;
  }
}

}  // namespace
