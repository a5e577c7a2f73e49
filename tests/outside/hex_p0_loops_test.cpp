// The constant-pressure loops FLUHEXP0 and FLUHEXP0S on small box meshes.
#include "outside/fluid_hex/hex_p0_loops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "fluid_hex/hex_coupled_loops.h"
#include "outside/older_hex_fixture.h"
#include "support/expect_stop.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

using OlderP0 = OlderLoopTest;

// Material words of the list and of material 1 alike.
void material(HexMesh& m, double dens, double ami, double conduc, double spech) {
  testsupport::set_fluid_material(1, dens, ami, conduc, spech);
  m.GUSM = dens;
  m.AMI = ami;
  m.AKT = conduc;
  m.CC = spech;
}

// Some state on every node: velocities, pressures and temperatures of both levels.
void some_state(HexMesh& m) {
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 5; ++k) {
      CURVAL(m.GNODE, k, n) = std::sin(0.7 * n + 1.3 * k);
      PREVVAL(m.GNODE, k, n) = std::cos(0.4 * n + 0.9 * k);
    }
}

std::vector<double> copy(const double* a, int n) { return std::vector<double>(a, a + n); }

void expect_close(const std::vector<double>& a, const double* b, const char* what) {
  double scale = 0.0;
  for (double x : a) scale = std::max(scale, std::fabs(x));
  ASSERT_GT(scale, 0.0) << what;
  for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(b[k], a[k], 1e-12 * scale) << what << " " << k;
}

TEST_F(OlderP0, Fluhexp0AssemblesTheSystemOfFluhex9WhereTheyCoincide) {
  // Upwind 0, no viscosity law, no surface records or prescribed values, one
  // material, NGAUSS 2, centre velocities and temperatures fixed: the 9-node
  // row of FLUHEXP0 is the 8-node element with its pressure on the centre.
  struct Case {
    double PENALT;
    int NSTAC;
    double ALFA;
  };
  for (const Case c : {Case{0.0, 1, 1.0}, Case{0.5, 0, 0.5}}) {
    SCOPED_TRACE(c.PENALT);
    HexMesh m(2, 2, 2, 1.0, 1.2, 0.8, 0, 0, 9);
    m.number([&](int n, int k) {
      if (m.is_centre(n)) return k != 4;
      return k == 4 || (k <= 3 && m.x(n, 2) == 0.0);
    });
    for (int n = 1; n <= 27; ++n)
      for (int k = 1; k <= 3; ++k) XYZ(m.CCORD, k, n) += 0.05 * std::sin(1.7 * n + k);
    material(m, 1.3, 0.02, 0.7, 2.1);
    m.iupw = 0;
    // Gravity without buoyancy: the older loop's body force does not fall
    // with the temperature, FLUHEX9's does.
    m.fb2 = 0.3;
    m.fb3 = -0.2;
    some_state(m);
    const LOOPARGS3D la = m.args(c.PENALT, c.NSTAC, 1.0, 0.1);
    assemble_with(
        m, [](const LOOPARGS3D& a, double alfa, int) { FLUHEX9(a, alfa, 0, 0, 0); }, la, c.ALFA);
    const auto upper = copy(m.SKYA, m.NWK), lower = copy(m.SKYL, m.NWK), rhs = copy(m.RHSX, m.NEQ),
               shear = copy(m.VNOD3, 3 * m.NP);
    int flag = 0;
    assemble_with(
        m, [&](const LOOPARGS3D& a, double alfa, int) { FLUHEXP0(a, alfa, 0, 0, 0, flag); }, la,
        c.ALFA);
    EXPECT_EQ(flag, -1);
    expect_close(upper, m.SKYA, "upper");
    expect_close(lower, m.SKYL, "lower");
    expect_close(rhs, m.RHSX, "rhs");
    expect_close(shear, m.VNOD3, "wall shear");
  }
}

// The full matrix of the assembled nonsymmetric skyline, column by column.
std::vector<double> full_matrix(const HexMesh& m) {
  std::vector<double> K(static_cast<size_t>(m.NEQ) * m.NEQ);
  for (int r = 1; r <= m.NEQ; ++r)
    for (int c = 1; c <= m.NEQ; ++c)
      K[static_cast<size_t>(c - 1) * m.NEQ + (r - 1)] = m.nonsym(r, c);
  return K;
}

TEST_F(OlderP0, Fluhexp0sDiffersByItsCouplingRuleAndItsBalancingDiffusion) {
  HexMesh m(2, 2, 1, 1.0, 1.2, 0.8, 0, 0, 9);
  auto fixed_centre = [&](int n, int k) { return m.is_centre(n) ? k != 4 : k == 4; };
  m.number(fixed_centre);
  material(m, 1.3, 0.02, 0.7, 2.1);
  some_state(m);
  auto both = [&](const LOOPARGS3D& la, double ami_p0) {
    LOOPARGS3D a = la;
    assemble_with(m, fluhexp0s, a);
    const auto K = full_matrix(m), F = copy(m.RHSX, m.NEQ);
    a.AMI = ami_p0;
    assemble_with(m, fluhexp0, a);
    return std::pair{K, F};
  };

  // On a box the coupling of one point per direction is that of two: without
  // upwinding the two loops assemble one system.
  m.iupw = 0;
  {
    const auto [K, F] = both(m.args(0.0), m.AMI);
    expect_close(K, full_matrix(m).data(), "matrix");
    expect_close(F, m.RHSX, "rhs");
  }

  // One point per direction: FLUHEXP0S has no coupling, FLUHEXP0 has.
  {
    LOOPARGS3D la = m.args(0.0);
    la.NGAUSS = 1;
    const auto [K, F] = both(la, m.AMI);
    const auto K0 = full_matrix(m);
    double coupling = 0.0;
    for (int e = 1; e <= m.NET; ++e) {
      const int p = IDROW(m.ID, 4, m.centre(e));
      EXPECT_EQ(F[p - 1], 0.0);
      for (int q = 1; q <= m.NEQ; ++q) {
        EXPECT_EQ(K[static_cast<size_t>(q - 1) * m.NEQ + (p - 1)], 0.0);
        EXPECT_EQ(K[static_cast<size_t>(p - 1) * m.NEQ + (q - 1)], 0.0);
        coupling = std::max(coupling, std::fabs(K0[static_cast<size_t>(q - 1) * m.NEQ + (p - 1)]));
      }
    }
    EXPECT_GT(coupling, 0.0);
  }

  // A uniform flow under the upwind switch and the penalty form (no coupling):
  // FLUHEXP0S's viscosity is mu + 5.0E-4 h |v| at every point, h the diagonal
  // of the element from node 1 to node 7.
  m.iupw = 1;
  m.number([&](int n, int k) { return m.is_centre(n) || k >= 4; });
  const double U[3] = {0.8, -0.3, 0.5};
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) CURVAL(m.GNODE, k, n) = U[k - 1];
  const double speed = std::sqrt(0.64 + 0.09 + 0.25);
  const double h = std::sqrt(0.5 * 0.5 + 0.6 * 0.6 + 0.8 * 0.8);
  const auto [K, F] = both(m.args(1.0), m.AMI + 5.0e-4 * h * speed);
  expect_close(K, full_matrix(m).data(), "matrix");
  expect_close(F, m.RHSX, "rhs");
}

TEST_F(OlderP0, PrescribedValuesGoIntoBothLevelsOrTheCurrentOne) {
  // Function 1 is 1.0 on [0, 10]; function 2, 5.0, ends before the time of the step.
  HexMesh m(1, 1, 1, 1.0, 1.0, 1.0, 0, 2);
  m.number([](int, int k) { return k == 4 || k == 5; });
  material(m, 1.0, 1.0, 0.0, 0.0);
  const double tabf[2][2][2] = {{{0.0, 1.0}, {0.0, 5.0}}, {{10.0, 1.0}, {0.5, 5.0}}};
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 2; ++k)
      for (int v = 0; v < 2; ++v) m.TABF[v + 2 * k + 4 * j] = tabf[j][k][v];
  m.ITFMAX[0] = m.ITFMAX[1] = 2;
  const int a = m.row(1)[0], b = m.row(1)[6];
  // Two records of (a, kind 1): the later decides; (b, kind 5) is outside its
  // function's table.
  const int32_t nzad[] = {a, 1, 1, b, 5, 2, a, 1, 1};
  const double zadvr[] = {2.0, 7.0, 3.0};
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "FLUHEXP0S" : "FLUHEXP0");
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 5; ++k) CURVAL(m.GNODE, k, n) = PREVVAL(m.GNODE, k, n) = -4.0;
    listing.str("");
    LOOPARGS3D la = m.args(0.0);
    la.NUMZAD = 3;
    la.NZAD = const_cast<int32_t*>(nzad);
    la.ZADVR = const_cast<double*>(zadvr);
    assemble_with(m, split ? OlderLoop(fluhexp0s) : OlderLoop(fluhexp0), la);
    EXPECT_EQ(CURVAL(m.GNODE, 1, a), 3.0);
    EXPECT_EQ(CURVAL(m.GNODE, 5, b), 35.0);  // the last value of function 2
    EXPECT_EQ(PREVVAL(m.GNODE, 1, a), split ? -4.0 : 3.0);
    EXPECT_EQ(PREVVAL(m.GNODE, 5, b), split ? -4.0 : 35.0);
    // Function 2 warns at its first time outside, in the first loop only.
    const std::string warning = fline_text({"WRONG DATA INPUT FOR TIME FUNCTION"}) + "\n" +
                                fline_text({"TIME STEP OVER SIZE OF TIME FUNCTION"}) + "\n";
    EXPECT_EQ(listing.str().rfind(warning, 0) == 0, !split) << listing.str();
    if (split) {
      EXPECT_EQ(listing.str(), "");
    }
  }
}

TEST_F(OlderP0, LoadedFacesIntegrateTheTractionOfTheCurrentSolution) {
  // One box element in the shear flow u = g y with the element pressure p:
  // on the face y = L2 (normal +y) the traction is (mu g, -p, 0), so each of
  // its four nodes receives a quarter of the face area times it. The
  // traction enters for INDFL 1 only; a record whose nodes are no face of its
  // element adds nothing.
  const double L1 = 1.5, L2 = 0.7, L3 = 0.4, g = 0.9, p = 2.5, mu = 0.3;
  HexMesh m(1, 1, 1, L1, L2, L3, 2, 0, 9);
  m.number([&](int n, int k) { return m.is_centre(n) && k != 4; });
  material(m, 1.0, mu, 0.0, 0.0);
  m.iupw = 0;
  for (int n = 1; n <= 8; ++n) CURVAL(m.GNODE, 1, n) = g * m.x(n, 2);
  CURVAL(m.GNODE, 4, m.centre(1)) = p;
  int32_t* top = m.NGPSIL;
  int32_t* skew = m.NGPSIL + 8;
  top[0] = skew[0] = 1;
  const int top_face[4] = {1, 2, 5, 6}, skew_nodes[4] = {1, 2, 3, 5};
  for (int w = 0; w < 4; ++w) {
    top[w + 1] = m.row(1)[top_face[w] - 1];
    skew[w + 1] = m.row(1)[skew_nodes[w] - 1];
  }
  struct Case {
    const char* name;
    OlderLoop loop;
    int INDFL;
    bool loaded;
  };
  const Case cases[] = {{"FLUHEXP0", fluhexp0, 1, true},
                        {"FLUHEXP0S", fluhexp0s, 1, true},
                        {"FLUHEXP0, INDFL 0", fluhexp0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ELCTL.INDFL = c.INDFL;
    LOOPARGS3D la = m.args(0.0);
    la.MAXSIL = 0;
    assemble_with(m, c.loop, la);
    const auto F0 = copy(m.RHSX, m.NEQ);
    la.MAXSIL = 2;
    assemble_with(m, c.loop, la);
    for (int n = 1; n <= 8; ++n) {
      const bool on_top = m.x(n, 2) == L2;
      const double quarter = c.loaded && on_top ? L1 * L3 / 4 : 0.0;
      const double expect[3] = {quarter * mu * g, -quarter * p, 0.0};
      for (int k = 1; k <= 3; ++k) {
        const int eq = IDROW(m.ID, k, n);
        EXPECT_NEAR(m.RHSX[eq - 1] - F0[eq - 1], expect[k - 1], 1e-13) << n << " " << k;
      }
    }
  }
}

TEST_F(OlderP0, AssemblyPathsGiveOneSolution) {
  // Stokes flow under a sliding lid between open ends, w = 0, one pressure
  // per element: the system is symmetric, so the three paths solve one system.
  auto make = [](bool sym) {
    auto m = std::make_unique<HexMesh>(3, 2, 1, 1.5, 1.0, 0.5, 0, 0, 9);
    HexMesh& r = *m;
    r.number(
        [&](int n, int k) {
          if (r.is_centre(n)) return k != 4;
          const double y = r.x(n, 2);
          return k >= 3 || y == 0.0 || y == 1.0;
        },
        sym);
    material(r, 0.0, 1.0, 0.0, 0.0);
    for (int n = 1; n <= r.NP; ++n)
      if (!r.is_centre(n) && r.x(n, 2) == 1.0) CURVAL(r.GNODE, 1, n) = 1.0;
    return m;
  };
  for (const auto& [name, loop] :
       {std::pair{"FLUHEXP0", OlderLoop(fluhexp0)}, std::pair{"FLUHEXP0S", OlderLoop(fluhexp0s)}}) {
    SCOPED_TRACE(name);
    expect_one_solution(make, loop, 0.0, 0.1);
  }
}

TEST_F(OlderP0, LimitsOfTheCallerStopWithTheRoutineAndTheValue) {
  struct Case {
    const char* name;
    int ngauss, ndim, ndes;
    bool free_centre;
    std::string message;
  };
  const Case cases[] = {
      {"no Gauss points", 0, 9, 45, false,
       fline_text({"FLUHEXP0", ": GAUSS ORDER NGAUS=", 0, " IS OUTSIDE 1 .. 5"})},
      {"six points", 6, 9, 45, false,
       fline_text({"FLUHEXP0", ": GAUSS ORDER NGAUS=", 6, " IS OUTSIDE 1 .. 5"})},
      {"22 nodes", 2, 22, 200, false,
       fline_text({"FLUHEXP0", ": ELEMENT ROWS OF NDIM=", 22, " NODES ARE OUTSIDE 8 .. 21"})},
      {"small matrix", 2, 9, 36, false,
       fline_text({"FLUHEXP0", ": ELEMENT MATRIX OF NDES=", 36, " CANNOT HOLD ", 37, " UNKNOWNS"})},
      {"free centre velocity", 2, 9, 45, true,
       fline_text({"FLUHEXP0", ": NODE ", 14, " HAS A FREE EQUATION OF DOF KIND ", 1,
                   ", WHICH THE ELEMENTS OF THIS LOOP DO NOT HOLD"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexMesh m(1, 2, 1, 1.0, 1.0, 1.0, 0, 0, 9);
    m.number([&](int n, int k) {
      if (m.is_centre(n)) return k != 4 && !(c.free_centre && n == m.centre(2) && k == 1);
      return k == 4;
    });
    LOOPARGS3D la = m.args(0.0);
    la.NGAUSS = c.ngauss;
    la.NDIM = c.ndim;
    la.NDES = c.ndes;
    screen.str("");
    zirf::testing::expect_stop([&] { fluhexp0(la, 1.0, 0); });
    EXPECT_NE(screen.str().find(c.message), std::string::npos) << screen.str();
    EXPECT_NE(listing.str().find(c.message), std::string::npos);
  }
}

}  // namespace
