// The older constant-pressure loop with segregated passes, FLUHEXP0SG, on one
// box element against the closed-form integrals of its blocks.
#include "outside/fluid_hex/hex_p0sg_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "fluid_hex/box_integrals.h"
#include "outside/older_hex_fixture.h"
#include "support/expect_stop.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

using OlderP0Sg = OlderLoopTest;

// The three edges differ, so terms formed along the wrong axis do not match the integrals.
constexpr double L1 = 0.6, L2 = 1.1, L3 = 0.8;
constexpr double kTol = kClosedFormTol;
constexpr double RHO = 1.3, MU = 0.04, COND = 0.7, CP = 2.1;

TEST_F(OlderP0Sg, OneElementHoldsTheClosedFormBlocks) {
  // Uniform current velocity, a linear temperature, previous values that
  // differ node by node, and the element pressure on node 8: every entry of
  // the system against the integrals of the trilinear functions. The
  // convection and viscous blocks carry DT, the mass does not; the coupled
  // scheme (1) puts the coupling residuals on the right-hand side, the
  // segregated pressure pass (4) the block NGAUSS^3 G^T G instead.
  const double DT = 0.1, ALFA = 0.7, U[3] = {0.8, -0.3, 0.5}, B[3] = {0.4, -1.2, 0.9}, P = 2.3;
  const BoxIntegrals I(L1, L2, L3);
  for (const int METOD : {1, 4}) {
    SCOPED_TRACE(METOD);
    HexMesh m(1, 1, 1, L1, L2, L3);
    const int32_t* row = m.row(1);
    const int pnode = row[7];
    // The function returns true for a fixed unknown. Only node 8 keeps a free pressure, beside 24
    // velocities and 8 temperatures, which makes 33 equations.
    m.number([&](int n, int k) { return k == 4 && n != pnode; });
    testsupport::set_fluid_material(1, RHO, MU, COND, CP);
    m.iupw = 0;
    m.fb2 = 0.3;
    m.fb3 = -0.2;
    m.beta = 0.1;
    m.tetao = 2.0;
    // The literals repeat beta and tetao above and must change with them: 1.3 * (1 + 0.1 * 2) =
    // 1.56. Node temperatures do not enter the expected body force.
    const double lift = RHO * (1.0 + 0.1 * 2.0);
    for (int n = 1; n <= 8; ++n) {
      for (int k = 1; k <= 3; ++k) {
        CURVAL(m.GNODE, k, n) = U[k - 1];
        PREVVAL(m.GNODE, k, n) = std::sin(0.7 * n + k);
      }
      CURVAL(m.GNODE, 5, n) = 1.0 + B[0] * m.x(n, 1) + B[1] * m.x(n, 2) + B[2] * m.x(n, 3);
      PREVVAL(m.GNODE, 5, n) = std::cos(0.3 * n);
    }
    CURVAL(m.GNODE, 4, pnode) = P;
    LOOPARGS3D la = m.args(0.0, 0, 1.0, DT);
    // The arrays are zeroed right before the call, so the entries compared below come from this
    // one assembly.
    const FluidMaterial mat = [&] {
      std::fill(m.SKYA, m.SKYA + m.NWK, 0.0);
      std::fill(m.SKYL, m.SKYL + m.NWK, 0.0);
      std::fill(m.RHSX, m.RHSX + m.NEQ, 0.0);
      return FLUHEXP0SG(la, ALFA, 0, 0, 0, 4, METOD);
    }();
    // The list's own GUSM and AMI are not set in this test; the expected values are those stored
    // for material 1.
    EXPECT_EQ(mat.GUSM, RHO);
    EXPECT_EQ(mat.AMI, MU);

    // Equation numbers start at 1, hence the - 1 wherever RHSX is indexed.
    auto eq = [&](int kind, int i) { return IDROW(m.ID, kind, row[i - 1]); };
    const int pe = IDROW(m.ID, 4, pnode);
    // Trace of G^T G over all nodes and directions. It needs the whole element, so it is summed
    // before the row checks.
    double gg = 0.0;
    for (int i = 1; i <= 8; ++i)
      for (int a = 0; a < 3; ++a) gg += std::pow(I.slope(grid_index(m, row[i - 1]), a), 2);
    double rhs_p = 0.0;
    for (int i = 1; i <= 8; ++i) {
      const auto ni = grid_index(m, row[i - 1]);
      // No body force on the first momentum row.
      double rhs_u[3] = {0.0, lift * m.fb2 * I.mean(), lift * m.fb3 * I.mean()};
      double rhs_t = 0.0;
      for (int j = 1; j <= 8; ++j) {
        const int nj = row[j - 1];
        const auto gj = grid_index(m, nj);
        double conv = 0.0;
        for (int k = 0; k < 3; ++k) conv += RHO * U[k] * I.convect(ni, gj, k);
        const double M = RHO * I.mass(ni, gj), V = MU * I.stiff(ni, gj),
                     KT = COND * I.stiff(ni, gj);
        for (int a = 1; a <= 3; ++a) {
          // The weight ALFA * DT = 0.07 applies to convection and viscosity; the mass enters in
          // full.
          EXPECT_NEAR(m.nonsym(eq(a, i), eq(a, j)), ALFA * DT * (conv + V) + M, kTol) << i << j;
          // The index a % 3 + 1 is the next component in the cycle 1, 2, 3, 1. The comparison is
          // exact because velocity components do not couple here.
          EXPECT_EQ(m.nonsym(eq(a, i), eq(a % 3 + 1, j)), 0.0);
          rhs_u[a - 1] += M * PREVVAL(m.GNODE, a, nj);
          // Derivative of the convected heat by velocity a: the temperature is linear, so its
          // gradient is B at every point.
          EXPECT_NEAR(m.nonsym(eq(5, i), eq(a, j)), ALFA * CP * B[a - 1] * M, kTol);
          // Summed over a, the factor is U . B = 0.32 + 0.36 + 0.45 = 1.13.
          rhs_t -= CP * B[a - 1] * M * U[a - 1];
        }
        // The scaling differs from the momentum block: conduction carries no DT and the heat
        // capacity term is divided by it, CP / DT = 21.
        EXPECT_NEAR(m.nonsym(eq(5, i), eq(5, j)), ALFA * (CP * DT * conv + KT) + CP * M / DT, kTol);
        // The temperature row holds a residual of current values, while the momentum row above
        // takes the mass times the previous velocity.
        rhs_t -= KT * CURVAL(m.GNODE, 5, nj) +
                 CP * M * (CURVAL(m.GNODE, 5, nj) - PREVVAL(m.GNODE, 5, nj)) / DT;
      }
      for (int a = 1; a <= 3; ++a) {
        // The minus sign comes from integrating the pressure gradient by parts; the same G fills
        // the row and the column of the pressure.
        const double G = -I.slope(ni, a - 1);
        EXPECT_NEAR(m.nonsym(eq(a, i), pe), ALFA * G, kTol);
        EXPECT_NEAR(m.nonsym(pe, eq(a, i)), ALFA * G, kTol);
        // Scheme 4 leaves both coupling residuals out, so rhs_p stays 0 there. In scheme 1 the
        // slopes of the eight functions sum to zero, and with uniform U rhs_p cancels to rounding.
        if (METOD == 1) {
          rhs_u[a - 1] -= G * P;
          rhs_p -= G * U[a - 1];
        }
        EXPECT_NEAR(m.RHSX[eq(a, i) - 1], rhs_u[a - 1], kTol) << i << " " << a;
      }
      EXPECT_NEAR(m.RHSX[eq(5, i) - 1], rhs_t, kTol) << i;
    }
    EXPECT_NEAR(m.RHSX[pe - 1], rhs_p, kTol);
    // The factor 8 is NGAUSS^3 for two points per direction.
    EXPECT_NEAR(m.nonsym(pe, pe), METOD == 4 ? 8.0 * gg : 0.0, kTol);
  }
}

TEST_F(OlderP0Sg, PassesThatNeedMomentumCoefficientsStopWithTheirCode) {
  HexMesh m(1, 1, 1, L1, L2, L3);
  m.number([](int, int k) { return k == 4; });
  testsupport::set_fluid_material(1, RHO, MU, COND, CP);
  struct Case {
    int NPASS, METOD;
    std::string message;
  };
  const std::string pass = " NEEDS MOMENTUM COEFFICIENTS THAT THIS LOOP DOES NOT FORM";
  const Case cases[] = {
      {0, 4, fline_text({"FLUHEXP0SG", ": SEGREGATED PASS CODE ", 0, pass.c_str()})},
      {1, 4, fline_text({"FLUHEXP0SG", ": SEGREGATED PASS CODE ", 1, pass.c_str()})},
      {2, 4, fline_text({"FLUHEXP0SG", ": SEGREGATED PASS CODE ", 2, pass.c_str()})},
      {3, 4, fline_text({"FLUHEXP0SG", ": SEGREGATED PASS CODE ", 3, pass.c_str()})},
      {5, 4, fline_text({"FLUHEXP0SG", ": SEGREGATED PASS CODE ", 5, pass.c_str()})},
      {4, 2,
       fline_text(
           {"FLUHEXP0SG", ": SCHEME CODE ", 2, " IS NEITHER 1 (COUPLED) NOR 4 (SEGREGATED)"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Both channels are compared whole below, so text left by the previous case would fail the
    // next one.
    screen.str("");
    listing.str("");
    zirf::testing::expect_stop([&] { FLUHEXP0SG(m.args(0.0), 1.0, 0, 0, 0, c.NPASS, c.METOD); });
    EXPECT_EQ(screen.str(), c.message + "\n");
    EXPECT_EQ(listing.str(), c.message + "\n");
  }
  // The coupled scheme takes any pass code.
  EXPECT_NO_THROW(FLUHEXP0SG(m.args(0.0), 1.0, 0, 0, 0, 2, 1));
}

TEST_F(OlderP0Sg, SolidRowsOfFluidSolidProblemsAreSkipped) {
  // Two elements, the second of domain word 2: with INDFL 3 only the first
  // one's nodes receive terms.
  HexMesh m(2, 1, 1, 2 * L1, L2, L3);
  m.number([](int, int k) { return k == 4; });
  testsupport::set_fluid_material(1, RHO, MU, COND, CP);
  testsupport::set_fluid_material(2, RHO, MU, COND, CP);
  // Word 9 of the element row, after its eight nodes, is the domain word.
  m.row(2)[8] = 2;
  for (const int indfl : {1, 3}) {
    ELCTL.INDFL = indfl;
    // Without clearing, the positive diagonal assembled for INDFL 1 would still stand when INDFL 3
    // expects an exact zero.
    std::fill(m.SKYA, m.SKYA + m.NWK, 0.0);
    std::fill(m.SKYL, m.SKYL + m.NWK, 0.0);
    FLUHEXP0SG(m.args(0.0), 1.0, 0, 0, 0, 4, 1);
    // Grid column 2 belongs to the second element alone; nodes of column 1 are shared and would
    // receive terms from the first.
    const int far = m.node(2, 0, 0), eq = IDROW(m.ID, 1, far);
    if (indfl == 3) EXPECT_EQ(m.nonsym(eq, eq), 0.0);
    else EXPECT_GT(m.nonsym(eq, eq), 0.0);
  }
}

}  // namespace
