// The coupled loop of 9-node hexahedra (a trilinear velocity and one constant
// pressure per element, on its centre node) on small meshes in the work array.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/records.h"
#include "fluid_hex/hex_channel_model.h"
#include "fluid_hex/hex_coupled_loops.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

void one_fluid(double dens, double ami) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  testsupport::set_fluid_material(1, dens, ami, 0.0, 0.0);
}

TEST(Fluhex9, SteadyPressureDrivesPlanePoiseuilleFlowExactly) {
  // u = G y (H - y) / (2 mu), G = PIN / L, and p = PIN (1 - x / L): the
  // trilinear velocity is exact at the nodes and the element pressure at the
  // element centres. The balancing diffusion of the upwind switch adds
  // 2.5E-5 h |v| to mu: below 1E-6 of mu here.
  const double mu = 1.0, pin = 0.8;
  const double G = pin / Channel::L;
  struct Case {
    int iupw;
    double tolerance;  // relative to the largest velocity and to PIN
  };
  for (const Case c : {Case{0, 1e-12}, Case{1, 1e-6}}) {
    SCOPED_TRACE(c.iupw);
    one_fluid(1.0, mu);
    Channel m(4, 4, pin);
    m.iupw = c.iupw;
    m.solve_steady(0.0, 3);
    const double umax = G * Channel::H * Channel::H / (8 * mu);
    for (int n = 1; n <= m.NP; ++n) {
      if (m.is_centre(n)) continue;
      const double y = m.x(n, 2);
      EXPECT_NEAR(CURVAL(m.GNODE, 1, n), G * y * (Channel::H - y) / (2 * mu), c.tolerance * umax)
          << n;
      EXPECT_NEAR(CURVAL(m.GNODE, 2, n), 0.0, c.tolerance * umax) << n;
    }
    for (int e = 1; e <= m.NET; ++e) {
      const int k = m.centre(e);
      EXPECT_NEAR(CURVAL(m.GNODE, 4, k), pin * (1.0 - m.x(k, 1) / Channel::L), c.tolerance * pin)
          << e;
    }
  }
}

TEST(Fluhex9, SparseAssemblerGetsTheSkylineSystem) {
  one_fluid(1.3, 0.02);
  Channel m(3, 2, 2.0);
  // A convecting state: the elements are nonsymmetric.
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 4; ++k) CURVAL(m.GNODE, k, n) = std::sin(0.7 * n + 2.0 * k);
  m.assemble(0.0);
  const std::vector<double> rhs(m.RHSX, m.RHSX + m.NEQ);
  std::vector<double> skyline(static_cast<size_t>(m.NEQ) * m.NEQ);
  for (int r = 1; r <= m.NEQ; ++r)
    for (int c = 1; c <= m.NEQ; ++c) skyline[(c - 1) * m.NEQ + (r - 1)] = m.nonsym(r, c);

  SOLPTR.ISPARS = 1;
  for (int e = 0; e < m.NEQ; ++e) m.RHSX[e] = 0.0;
  FLUHEX9(m.args(0.0), 1.0, 0, 0, 0);
  int nz = 0;
  sparse_count(nz);
  std::vector<int32_t> irn(nz), jcn(nz);
  std::vector<double> val(nz);
  sparse_export(nz, irn.data(), jcn.data(), val.data());
  sparse_kill();
  std::vector<double> dense(skyline.size(), 0.0);
  for (int t = 0; t < nz; ++t) dense[(jcn[t] - 1) * m.NEQ + (irn[t] - 1)] += val[t];
  for (size_t k = 0; k < dense.size(); ++k) EXPECT_NEAR(dense[k], skyline[k], 1e-12) << k;
  for (int e = 0; e < m.NEQ; ++e) EXPECT_DOUBLE_EQ(m.RHSX[e], rhs[e]);
}

TEST(Fluhex9, PressureRowIsMinusTheIntegralOfTheDivergence) {
  // One distorted element, every unknown free; a linear velocity field
  // v = (a x, b y, c z) + (1, 2, 3) has the divergence a + b + c everywhere.
  one_fluid(0.0, 1.0);
  HexMesh m(1, 1, 1, 1.0, 1.5, 0.75, 0, 0, 9);
  for (int n = 1; n <= 8; ++n)
    for (int c = 1; c <= 3; ++c) XYZ(m.CCORD, c, n) += 0.1 * std::sin(2.3 * n + c);
  m.number([&](int n, int k) { return m.is_centre(n) ? k != 4 : k == 4; });
  const double a = 0.4, b = -1.1, c = 2.0;
  for (int n = 1; n <= 8; ++n) {
    CURVAL(m.GNODE, 1, n) = 1.0 + a * m.x(n, 1);
    CURVAL(m.GNODE, 2, n) = 2.0 + b * m.x(n, 2);
    CURVAL(m.GNODE, 3, n) = 3.0 + c * m.x(n, 3);
  }
  m.assemble(0.0);
  // The volume of the element, from the 2 x 2 x 2 rule of its trilinear map.
  double vol = 0.0;
  HexPoint PT;
  double X[63] = {}, V[40] = {};
  for (int i = 1; i <= 8; ++i)
    for (int k = 1; k <= 3; ++k) X[(k - 1) * 21 + (i - 1)] = m.x(m.row(1)[i - 1], k);
  for (double r : {-1.0, 1.0})
    for (double s : {-1.0, 1.0})
      for (double t : {-1.0, 1.0}) {
        const double g = 0.5773502588272095;
        ILANG = 1;
        HEXSHPUP(r * g, s * g, t * g, X, 0, V, 1, 1.0, 8, 56, 0, m.NEL, PT);
        vol += PT.DET;
      }
  const int p = IDROW(m.ID, 4, m.centre(1));
  double row_times_v = 0.0;
  for (int n = 1; n <= 8; ++n)
    for (int k = 1; k <= 3; ++k)
      row_times_v += m.nonsym(p, IDROW(m.ID, k, n)) * CURVAL(m.GNODE, k, n);
  EXPECT_NEAR(row_times_v, -(a + b + c) * vol, 1e-12);
  EXPECT_NEAR(m.RHSX[p - 1], (a + b + c) * vol, 1e-12);
  EXPECT_EQ(m.nonsym(p, p), 0.0);
}

}  // namespace
