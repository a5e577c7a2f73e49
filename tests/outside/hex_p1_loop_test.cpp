// The older corner-pressure loop FLUHEXP1: the passes of its projection
// scheme on one box element against the closed-form integrals of its blocks,
// its assembly paths, and its refusals.
#include "outside/fluid_hex/hex_p1_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "fluid_hex/box_integrals.h"
#include "outside/older_hex_fixture.h"
#include "support/expect_stop.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

using OlderP1 = OlderLoopTest;

constexpr double kTol = kClosedFormTol;
constexpr double L1 = 0.6, L2 = 1.1, L3 = 0.8, RHO = 1.3, MU = 0.04, DT = 0.1;

std::unique_ptr<HexMesh> one_element() {
  auto m = std::make_unique<HexMesh>(1, 1, 1, L1, L2, L3);
  m->GUSM = RHO;
  m->AMI = MU;
  m->iupw = 0;
  return m;
}

void clear_system(HexMesh& m) {
  std::fill(m.SKYA, m.SKYA + m.NWK, 0.0);
  std::fill(m.SKYL, m.SKYL + m.NWK, 0.0);
  std::fill(m.RHSX, m.RHSX + m.NEQ, 0.0);
}

// Pressure p = 1 + Q . x at the corners.
constexpr double Q[3] = {0.7, -0.4, 1.5};
double linear(const HexMesh& m, int n) {
  return 1.0 + Q[0] * m.x(n, 1) + Q[1] * m.x(n, 2) + Q[2] * m.x(n, 3);
}

// Integral of dN_i/dx_k times the pressure interpolated from the corner
// values P(n) (k = 1, 2, 3): the coupling column of node i with the corners.
template <class F>
double coupling(const HexMesh& m, const BoxIntegrals& I, int i, int k, F&& P) {
  const int32_t* row = const_cast<HexMesh&>(m).row(1);
  double s = 0.0;
  for (int a = 1; a <= 8; ++a)
    s += I.convect(grid_index(m, row[a - 1]), grid_index(m, row[i - 1]), k - 1) * P(row[a - 1]);
  return s;
}

TEST_F(OlderP1, PredictorAndCorrectionPassesCarryTheCornerPressureCoupling) {
  // At rest but for a linear previous velocity u_old = U + S x, with a linear
  // corner pressure: pass 1 gives (M - DT (V + A)) u_old - DT G p_old, pass 2
  // M u_cur - DT G (p_cur - p_old); the matrix of both is the mass. With
  // NSTAC 1 only the coupling term is left and the matrix is empty.
  // Velocities free, the rest fixed.
  const BoxIntegrals I(L1, L2, L3);
  const double UOLD[3] = {0.3, -0.2, 0.6};
  const double S[3][3] = {{0.5, -0.1, 0.2}, {0.3, 0.4, -0.6}, {-0.2, 0.7, 0.1}};
  auto old_velocity = [&](const HexMesh& m, int k, int n) {
    return UOLD[k - 1] + S[k - 1][0] * m.x(n, 1) + S[k - 1][1] * m.x(n, 2) +
           S[k - 1][2] * m.x(n, 3);
  };
  for (const int NPASS : {1, 2})
    for (const int NSTAC : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "pass " << NPASS << " NSTAC " << NSTAC);
      auto mp = one_element();
      HexMesh& m = *mp;
      m.number([](int, int k) { return k >= 4; });
      for (int n = 1; n <= 8; ++n) {
        for (int k = 1; k <= 3; ++k) PREVVAL(m.GNODE, k, n) = old_velocity(m, k, n);
        PREVVAL(m.GNODE, 4, n) = linear(m, n);
        CURVAL(m.GNODE, 4, n) = 3.0 * linear(m, n);
      }
      clear_system(m);
      FLUHEXP1(m.args(0.0, NSTAC, 1.0, DT), 0.5, 0, 0, 0, NPASS, 1);
      const int32_t* row = m.row(1);
      for (int i = 1; i <= 8; ++i) {
        const auto ni = grid_index(m, row[i - 1]);
        for (int a = 1; a <= 3; ++a) {
          const int r = IDROW(m.ID, a, row[i - 1]);
          // The viscous term mu grad N_i . grad u_a and the convection
          // rho N_i (u_old . grad u_a), grad u_a being the row S(a, .).
          double predictor = -DT * MU *
                             (S[a - 1][0] * I.slope(ni, 0) + S[a - 1][1] * I.slope(ni, 1) +
                              S[a - 1][2] * I.slope(ni, 2));
          for (int j = 1; j <= 8; ++j) {
            const int nj = row[j - 1];
            const int c = IDROW(m.ID, a, nj);
            const double M = RHO * I.mass(ni, grid_index(m, nj));
            EXPECT_NEAR(m.nonsym(r, c), NSTAC == 0 ? M : 0.0, kTol);
            double conv = 0.0;
            for (int b = 1; b <= 3; ++b) conv += old_velocity(m, b, nj) * S[a - 1][b - 1];
            predictor += M * (old_velocity(m, a, nj) - DT * conv);
          }
          const double dp = NPASS == 1 ? 1.0 : 2.0;
          const double G = coupling(m, I, i, a, [&](int n) { return dp * linear(m, n); });
          const double mass = NPASS == 1 && NSTAC == 0 ? predictor : 0.0;
          EXPECT_NEAR(m.RHSX[r - 1], mass - DT * G, kTol) << i << " " << a;
        }
      }
    }
}

TEST_F(OlderP1, PressurePassBuildsTheCornerLaplacian) {
  // Pass 0 of the segregated scheme (4): matrix Lp on the corner pressures,
  // right side -(rho / DT) G^T u_cur + Lp p_old. Under the coupled scheme (1)
  // the pass has neither.
  const BoxIntegrals I(L1, L2, L3);
  auto mp = one_element();
  HexMesh& m = *mp;
  m.number([](int, int k) { return k != 4; });
  const int32_t* row = m.row(1);
  for (int n = 1; n <= 8; ++n) {
    for (int k = 1; k <= 3; ++k) CURVAL(m.GNODE, k, n) = std::sin(0.9 * n + 1.7 * k);
    PREVVAL(m.GNODE, 4, n) = linear(m, n);
  }
  for (const int METOD : {4, 1}) {
    SCOPED_TRACE(METOD);
    clear_system(m);
    FLUHEXP1(m.args(0.0, 0, 1.0, DT), 1.0, 0, 0, 0, 0, METOD);
    for (int a = 1; a <= 8; ++a) {
      const auto na = grid_index(m, row[a - 1]);
      const int r = IDROW(m.ID, 4, row[a - 1]);
      double lp = 0.0, div = 0.0;
      for (int b = 1; b <= 8; ++b) {
        const auto nb = grid_index(m, row[b - 1]);
        const double L = I.stiff(na, nb);
        EXPECT_NEAR(m.nonsym(r, IDROW(m.ID, 4, row[b - 1])), METOD == 4 ? L : 0.0, kTol);
        lp += L * linear(m, row[b - 1]);
        for (int k = 1; k <= 3; ++k)
          div += I.convect(na, nb, k - 1) * CURVAL(m.GNODE, k, row[b - 1]);
      }
      EXPECT_NEAR(m.RHSX[r - 1], METOD == 4 ? -RHO / DT * div + lp : 0.0, kTol) << a;
    }
  }
}

TEST_F(OlderP1, VelocityCorrectionPassReadsTheCornerPressures) {
  // Pass 5 adds G p_cur to the current velocities of the element's nodes and
  // assembles nothing of its own. The temperatures hold other values, so a
  // correction that read them would show.
  const BoxIntegrals I(L1, L2, L3);
  auto mp = one_element();
  HexMesh& m = *mp;
  m.number([](int, int k) { return k >= 4; });
  for (int n = 1; n <= 8; ++n) {
    for (int k = 1; k <= 3; ++k) CURVAL(m.GNODE, k, n) = 0.1 * k;
    CURVAL(m.GNODE, 4, n) = linear(m, n);
    CURVAL(m.GNODE, 5, n) = 40.0 + n;
  }
  clear_system(m);
  FLUHEXP1(m.args(0.0, 0, 1.0, DT), 1.0, 0, 0, 0, 5, 4);
  for (int i = 1; i <= 8; ++i)
    for (int k = 1; k <= 3; ++k) {
      const double G = coupling(m, I, i, k, [&](int n) { return linear(m, n); });
      EXPECT_NEAR(CURVAL(m.GNODE, k, m.row(1)[i - 1]), 0.1 * k + G, kTol) << i << " " << k;
    }
  for (int q = 0; q < m.NEQ; ++q) EXPECT_EQ(m.RHSX[q], 0.0);
}

TEST_F(OlderP1, AssemblyPathsGiveOneSolution) {
  // Two passes with a regular matrix on a 2 x 2 x 1 box: the correction pass
  // (mass matrix, velocities free) and the pressure pass (corner Laplacian, one
  // pressure fixed). Both are symmetric, so the three paths solve one system.
  struct Case {
    const char* name;
    int NPASS, METOD;
    std::function<bool(int, int)> fixed;
  };
  const Case cases[] = {{"correction", 2, 1, [](int, int k) { return k >= 4; }},
                        {"pressure", 0, 4, [](int n, int k) { return k != 4 || n == 1; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [&](bool sym) {
      auto m = std::make_unique<HexMesh>(2, 2, 1, 1.0, 1.2, 0.5);
      m->number(c.fixed, sym);
      m->GUSM = RHO;
      m->AMI = MU;
      for (int n = 1; n <= m->NP; ++n) {
        for (int k = 1; k <= 3; ++k) CURVAL(m->GNODE, k, n) = std::sin(0.9 * n + 1.7 * k);
        CURVAL(m->GNODE, 4, n) = std::cos(0.5 * n);
        PREVVAL(m->GNODE, 4, n) = linear(*m, n);
      }
      return m;
    };
    const OlderLoop loop = [&](const LOOPARGS3D& la, double alfa, int isymsk) {
      LOOPARGS3D a = la;
      a.NSTAC = 0;
      a.DT = DT;
      FLUHEXP1(a, alfa, 0, isymsk, 0, c.NPASS, c.METOD);
    };
    expect_one_solution(make, loop, 0.0, 0.01);
  }
}

TEST_F(OlderP1, PrescribedValuesAreWrittenIntoTheCurrentLevelAtEntry) {
  // Function 1 is 2.0 on [0, 10]; the previous level stays as it was.
  HexMesh fresh(1, 1, 1, L1, L2, L3, 0, 1);
  fresh.number([](int, int k) { return k >= 4; });
  const double tabf[4] = {0.0, 2.0, 10.0, 2.0};
  std::copy(tabf, tabf + 4, fresh.TABF);
  fresh.ITFMAX[0] = 2;
  const int a = fresh.row(1)[2];
  const int32_t nzad[] = {a, 2, 1};
  const double zadvr[] = {1.5};
  PREVVAL(fresh.GNODE, 2, a) = -1.0;
  LOOPARGS3D la = fresh.args(0.0, 0, 1.0, DT);
  la.NUMZAD = 1;
  la.NZAD = const_cast<int32_t*>(nzad);
  la.ZADVR = const_cast<double*>(zadvr);
  FLUHEXP1(la, 1.0, 0, 0, 0, 3, 1);
  EXPECT_EQ(CURVAL(fresh.GNODE, 2, a), 3.0);
  EXPECT_EQ(PREVVAL(fresh.GNODE, 2, a), -1.0);
}

TEST_F(OlderP1, RowsWithoutTermsAndUnknownPassesStop) {
  struct Case {
    const char* name;
    int NPASS, ndim;
    int free_node, free_kind;
    std::string message;
  };
  const std::string tail = ", WHICH THE ELEMENTS OF THIS LOOP DO NOT HOLD";
  const Case cases[] = {
      {"free temperature", 1, 8, 3, 5,
       fline_text(
           {"FLUHEXP1", ": NODE ", 3, " HAS A FREE EQUATION OF DOF KIND ", 5, tail.c_str()})},
      {"free centre velocity", 1, 9, 9, 2,
       fline_text(
           {"FLUHEXP1", ": NODE ", 9, " HAS A FREE EQUATION OF DOF KIND ", 2, tail.c_str()})},
      {"free centre pressure", 1, 9, 9, 4,
       fline_text(
           {"FLUHEXP1", ": NODE ", 9, " HAS A FREE EQUATION OF DOF KIND ", 4, tail.c_str()})},
      {"pass 6", 6, 8, 0, 0, fline_text({"FLUHEXP1", ": PASS CODE ", 6, " IS OUTSIDE 0 .. 5"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexMesh m(1, 1, 1, L1, L2, L3, 0, 0, c.ndim);
    m.number([&](int n, int k) { return !(n == c.free_node && k == c.free_kind); });
    screen.str("");
    zirf::testing::expect_stop([&] { FLUHEXP1(m.args(0.0), 1.0, 0, 0, 0, c.NPASS, 4); });
    EXPECT_NE(screen.str().find(c.message), std::string::npos) << screen.str();
  }
}

}  // namespace
