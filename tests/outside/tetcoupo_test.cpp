#include "outside/fluid_tet/tetcoupo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_tet/tet_box_mesh.h"
#include "quiet_loop_test.h"
#include "support/expect_stop.h"

using namespace zirf;
using namespace zirf::tettest;

namespace {

using TetCoupo = QuietLoopTest;

void set_domain_words(TetBox& m, int word) {
  for (int e = 1; e <= m.NET; ++e) m.row(e)[m.NDIM] = word;
}

// Clears the system and calls the older loop once.
void assemble_older(TetBox& m, double PENALT, int ITER, int MODE = 1, int IPASS = 0) {
  std::fill(m.SKYA, m.SKYA + std::max(1, m.NWK), 0.0);
  std::fill(m.SKYL, m.SKYL + std::max(1, m.NWK), 0.0);
  std::fill(m.RHSX, m.RHSX + std::max(1, m.NEQ), 0.0);
  TETCOUPO(m.args(PENALT, ITER), MODE, IPASS);
}

// Solve and add until the largest increment is below 1e-10, with the older
// loop or the live one; the count of solves.
int iterate(TetBox& m, double PENALT, bool older) {
  for (int it = 0; it < 60; ++it) {
    if (older) {
      assemble_older(m, PENALT, it);
    } else {
      m.assemble(PENALT, it);
    }
    m.solve_and_update();
    double dx = 0.0;
    for (int e = 0; e < m.NEQ; ++e) dx = std::max(dx, std::abs(m.RHSX[e]));
    if (dx < 1e-10) return it + 1;
  }
  return 60;
}

std::vector<double> values(TetBox& m) {
  std::vector<double> v;
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 4; ++k) v.push_back(CURVAL(m.GNODE, k, n));
  return v;
}

// Flow through a duct with every boundary velocity and every boundary
// pressure held (mixed linear elements), and plane Couette flow in the mixed
// bubble and the penalty form (11 functions too, whose element has 55
// unknowns): without Newton blocks the older loop takes
// another path to the same nodal values. With the boundary held the two forms
// of the coupling integral (gradient on the velocity or on the vertex
// function) are the same equations wherever the rule integrates them exactly:
// not for the bubble's coupling, whose 4-point integral is about 30 % off, so
// the bubble case is a flow without pressure.
TEST_F(TetCoupo, AgreesWithTheLiveLoop) {
  struct Case {
    const char* what;
    int N;
    double PENALT;
    bool duct;
  };
  for (const Case c :
       {Case{"linear, mixed duct flow", 4, 0.0, true}, Case{"bubble, mixed Couette", 5, 0.0, false},
        Case{"linear, penalty Couette", 4, 1.0e4, false},
        Case{"11 functions (55 unknowns), penalty Couette", 11, 1.0e4, false}}) {
    SCOPED_TRACE(c.what);
    std::vector<double> result[2];
    for (int older = 0; older < 2; ++older) {
      TetBox m(c.N, 3, 2, 2, 1.5, 1.0, 1.0);
      m.GUSM = 1.0;
      m.AMI = 0.1;
      const bool duct = c.duct;
      for (int n = 1; n <= m.NP; ++n) {
        const double x = m.x(n, 1), y = m.x(n, 2), z = m.x(n, 3);
        CURVAL(m.GNODE, 1, n) = duct ? 16.0 * y * (1.0 - y) * z * (1.0 - z) : y;
        if (duct) CURVAL(m.GNODE, 4, n) = 2.0 - x;
        if (!m.on_box_surface(n)) CURVAL(m.GNODE, 1, n) = 0.2;
      }
      m.number([&](int n, int k) {
        if (k == 5) return true;
        if (k == 4) return c.PENALT > 0.0 || m.on_box_surface(n);
        return m.on_box_surface(n);
      });
      set_domain_words(m, older ? 0 : 1);
      const int solves = iterate(m, c.PENALT, older != 0);
      EXPECT_LT(solves, 60);
      result[older] = values(m);
      if (!duct) {
        for (int n = 1; n <= m.NP; ++n) EXPECT_NEAR(CURVAL(m.GNODE, 1, n), m.x(n, 2), 1e-9) << n;
      }
    }
    double scale = 0.0, diff = 0.0;
    for (size_t i = 0; i < result[0].size(); ++i) {
      scale = std::max(scale, std::abs(result[0][i]));
      diff = std::max(diff, std::abs(result[1][i] - result[0][i]));
    }
    EXPECT_GT(scale, 0.1);
    EXPECT_LT(diff, 1e-9 * scale);
  }
}

// A row word q gives all the element's pressure places to node q: the
// element's pressure rows and columns go to q's equation, and its pressure
// values are q's. The four vertex functions sum to 1, so a pressure shared
// by the element has no gradient in this coupling: its momentum rows are those
// of a fluid without pressure, and q's row gathers nothing but round-off.
TEST_F(TetCoupo, SharedPressureWordGivesTheElementOnePressure) {
  const int q = 14;
  std::vector<std::unique_ptr<TetBox>> boxes;
  auto run = [&](int word, double pressure_slope) -> TetBox& {
    boxes.push_back(std::make_unique<TetBox>(5, 2, 2, 1, 1.0, 1.0, 0.5));
    TetBox& m = *boxes.back();
    m.GUSM = 1.0;
    m.AMI = 0.1;
    for (int n = 1; n <= m.NP; ++n) {
      CURVAL(m.GNODE, 1, n) = 0.3 * m.x(n, 1) * m.x(n, 1) + m.x(n, 2);
      CURVAL(m.GNODE, 2, n) = 0.1 * m.x(n, 3);
      CURVAL(m.GNODE, 4, n) = 2.0 + pressure_slope * (m.x(n, 1) + 3.0 * m.x(n, 2));
    }
    m.number([&](int, int k) { return k == 5; });
    set_domain_words(m, word);
    assemble_older(m, 0.0, 0);
    return m;
  };
  TetBox& own = run(0, 1.0);
  TetBox& none = run(0, 0.0);
  TetBox& shared = run(q, 1.0);
  ASSERT_GT(IDROW(shared.ID, 4, q), 0);
  double gathered = 0.0;
  for (int n = 1; n <= shared.NP; ++n) {
    for (int k = 1; k <= 3; ++k)
      if (const int e = IDROW(shared.ID, k, n); e > 0) {
        EXPECT_NEAR(shared.RHSX[e - 1], none.RHSX[e - 1], 1e-13) << n;
      }
    const int ep = IDROW(shared.ID, 4, n);
    if (ep == 0) continue;
    EXPECT_NEAR(shared.RHSX[ep - 1], 0.0, 1e-13) << n;
    const int eu = IDROW(shared.ID, 1, n);
    if (n != q) {
      EXPECT_EQ(shared.term(ep, eu), 0.0) << n;
    } else {
      gathered = std::abs(shared.term(ep, eu));
    }
  }
  EXPECT_LT(gathered, 1e-13);
  // The own corners' pressures do push.
  double pushed = 0.0;
  for (int e = 0; e < own.NEQ; ++e) pushed = std::max(pushed, std::abs(own.RHSX[e] - none.RHSX[e]));
  EXPECT_GT(pushed, 1e-3);

  set_domain_words(shared, shared.NP + 1);
  zirf::testing::expect_stop([&] { assemble_older(shared, 0.0, 0); });
  EXPECT_NE(console_.str().find("SHARES THE PRESSURE OF NODE"), std::string::npos)
      << console_.str();
}

// Mode 4 on linear tetrahedra at rest in convection (density 0): every
// integral has a closed form in the vertex-function gradients b_i and the
// signed volume factor V of each element, H_a(i,q) = b_ia V / 4,
// G_a(i,q) = b_qa V / 4, D(i) = mu |V| sum_j |b_i . b_j|.
TEST_F(TetCoupo, SegregatedPassWordsOnLinearTetrahedra) {
  const double mu = 0.7;
  auto make = [&]() {
    auto m = std::make_unique<TetBox>(4, 1, 1, 1, 1.0, 2.0, 1.5);
    m->AMI = mu;
    for (int n = 1; n <= m->NP; ++n) {
      CURVAL(m->GNODE, 1, n) = m->x(n, 1) + 0.5 * m->x(n, 2);
      CURVAL(m->GNODE, 2, n) = -0.3 * m->x(n, 3);
      CURVAL(m->GNODE, 3, n) = 0.2 * m->x(n, 3) + 0.1;
      CURVAL(m->GNODE, 5, n) = 2.0 * m->x(n, 1) - m->x(n, 2) + 3.0 * m->x(n, 3);
    }
    m->number([](int, int k) { return k == 5; });
    set_domain_words(*m, 0);
    return m;
  };
  // Closed forms per element.
  auto element = [&](TetBox& m, int e, double b[4][3], double& V, double D[4]) {
    double p[4][3];
    for (int i = 0; i < 4; ++i)
      for (int c = 0; c < 3; ++c) p[i][c] = m.x(m.row(e)[i], c + 1);
    double ed[3][3];
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c) ed[k][c] = p[k + 1][c] - p[0][c];
    const double det = ed[0][0] * (ed[1][1] * ed[2][2] - ed[1][2] * ed[2][1]) -
                       ed[0][1] * (ed[1][0] * ed[2][2] - ed[1][2] * ed[2][0]) +
                       ed[0][2] * (ed[1][0] * ed[2][1] - ed[1][1] * ed[2][0]);
    V = det * 0.1666666716337204;
    for (int k = 0; k < 3; ++k) {
      const double* a = ed[(k + 1) % 3];
      const double* c = ed[(k + 2) % 3];
      b[k + 1][0] = (a[1] * c[2] - a[2] * c[1]) / det;
      b[k + 1][1] = (a[2] * c[0] - a[0] * c[2]) / det;
      b[k + 1][2] = (a[0] * c[1] - a[1] * c[0]) / det;
    }
    for (int c = 0; c < 3; ++c) b[0][c] = -(b[1][c] + b[2][c] + b[3][c]);
    auto dot = [&](int i, int j) {
      return b[i][0] * b[j][0] + b[i][1] * b[j][1] + b[i][2] * b[j][2];
    };
    for (int i = 0; i < 4; ++i) {
      D[i] = 0.0;
      for (int j = 0; j < 4; ++j) D[i] += mu * std::abs(V) * std::abs(dot(i, j));
    }
  };

  // Pass word 0 against pass word 1: the pressure block alone differs.
  auto base = make(), p0 = make(), p4 = make(), p5 = make();
  assemble_older(*base, 0.0, 0, 4, 1);
  assemble_older(*p0, 0.0, 0, 4, 0);
  assemble_older(*p4, 0.0, 0, 4, 4);
  const std::vector<double> u5 = [&] {
    std::vector<double> v(p5->GNODE, p5->GNODE + 22 * p5->NP);
    return v;
  }();
  assemble_older(*p5, 0.0, 0, 4, 5);

  TetBox& m = *base;
  const int NP = m.NP;
  std::vector<double> kpp(NP * NP, 0.0), fp(NP, 0.0), du(3 * NP, 0.0);
  for (int e = 1; e <= m.NET; ++e) {
    double b[4][3], V, D[4];
    element(m, e, b, V, D);
    const int32_t* r = m.row(e);
    for (int q = 0; q < 4; ++q) {
      for (int s = 0; s < 4; ++s) {
        double v = 0.0;
        for (int i = 0; i < 4; ++i)
          v += (V / 4) * (V / 4) * (b[i][0] * b[s][0] + b[i][1] * b[s][1] + b[i][2] * b[s][2]) /
               D[i];
        kpp[(r[q] - 1) * NP + (r[s] - 1)] += v;
      }
      double h = 0.0;
      for (int i = 0; i < 4; ++i)
        for (int a = 0; a < 3; ++a) h += (V / 4) * b[i][a] * CURVAL(m.GNODE, a + 1, r[i]);
      fp[r[q] - 1] -= 0.01 * h;
    }
    // Pass word 5 corrects each element in turn from the kind-5 values.
    double gt[3] = {0.0, 0.0, 0.0};
    for (int q = 0; q < 4; ++q)
      for (int a = 0; a < 3; ++a) gt[a] += (V / 4) * b[q][a] * CURVAL(m.GNODE, 5, r[q]);
    for (int i = 0; i < 4; ++i)
      for (int a = 0; a < 3; ++a) du[3 * (r[i] - 1) + a] += gt[a] / D[i];
  }
  double scale = 0.0;
  for (double v : kpp) scale = std::max(scale, std::abs(v));
  ASSERT_GT(scale, 0.0);
  for (int n = 1; n <= NP; ++n) {
    const int en = IDROW(m.ID, 4, n);
    EXPECT_NEAR(p4->RHSX[en - 1] - m.RHSX[en - 1], fp[n - 1], 1e-13) << n;
    for (int k = 1; k <= NP; ++k) {
      const int ek = IDROW(m.ID, 4, k);
      EXPECT_NEAR(p0->term(en, ek) - m.term(en, ek), kpp[(n - 1) * NP + (k - 1)], 1e-12 * scale)
          << n << " " << k;
      EXPECT_NEAR(p4->term(en, ek) - m.term(en, ek), kpp[(n - 1) * NP + (k - 1)], 1e-12 * scale);
    }
    for (int a = 1; a <= 3; ++a)
      EXPECT_NEAR(CURVAL(p5->GNODE, a, n) - CURVAL(u5.data(), a, n), du[3 * (n - 1) + a - 1], 1e-12)
          << n << " " << a;
  }
  // Outside mode 4 the pass word changes nothing.
  auto plain = make(), plain5 = make();
  assemble_older(*plain, 0.0, 0, 1, 1);
  assemble_older(*plain5, 0.0, 0, 1, 5);
  for (int e = 0; e < plain->NEQ; ++e) EXPECT_EQ(plain->RHSX[e], plain5->RHSX[e]);
  for (int i = 0; i < 22 * plain->NP; ++i) EXPECT_EQ(plain->GNODE[i], plain5->GNODE[i]);
}

}  // namespace

namespace {

// The loop writes the prescribed values of its time into the node records
// before it gathers, by the rule of the step's own refresh (a time past an
// entry's table takes the function's last value).
TEST_F(TetCoupo, RefreshesThePrescribedValues) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  m.AMI = 0.1;
  m.number([](int, int k) { return k >= 4; });
  set_domain_words(m, 0);
  m.TABF[0] = 0.0, m.TABF[1] = 3.0, m.TABF[2] = 10.0, m.TABF[3] = 3.0;
  m.ITFMAX[0] = 2;
  int32_t NZAD[6] = {1, 1, 1, 2, 3, 1};
  double ZADVR[2] = {2.0, -1.0};
  for (const double T : {1.0, 20.0}) {
    SCOPED_TRACE(T);
    CURVAL(m.GNODE, 1, 1) = 0.5;
    CURVAL(m.GNODE, 3, 2) = 0.5;
    LOOPARGSTET LA = m.args(1.0e3);
    LA.NUMZAD = 2, LA.NZAD = NZAD, LA.ZADVR = ZADVR, LA.NTABFT = 1, LA.TIME = T;
    TETCOUPO(LA, 1, 0);
    EXPECT_EQ(CURVAL(m.GNODE, 1, 1), 6.0);
    EXPECT_EQ(CURVAL(m.GNODE, 3, 2), -3.0);
  }
}

}  // namespace
