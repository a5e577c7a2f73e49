#include "outside/fluid_planar/pcmat2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_model.h"
#include "support/captured_output.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

constexpr int kUnit = testsupport::CapturedOutput::kUnit;

class Pcmat2dTest : public testsupport::CapturedOutput {};

// The inputs of a planar model with equations numbered and weights W.
struct PcSystem {
  std::vector<double> W, DIVEL, S;
  std::vector<int32_t> MAXA;
  PCMAT2DARGS a{};
};

PcSystem pc_system(PlanarModel& m, int NGAUS = 2) {
  PcSystem p;
  p.W.resize(2 * m.NP);
  for (int n = 1; n <= m.NP; ++n) {
    p.W[2 * (n - 1)] = 1.0 + 0.1 * n;
    p.W[2 * (n - 1) + 1] = 2.0 + 0.05 * n;
  }
  p.DIVEL.assign(8 * m.NET, -1.0);
  p.S.assign(m.NET * (m.NET + 1) / 2 + 1, -1.0);
  p.MAXA.assign(m.NET + 1, -1);
  p.a.GNODE = m.GNODE.data();
  p.a.NEL = m.NEL.data();
  p.a.ID = m.ID.data();
  p.a.CORD = m.CCORD.data();
  p.a.S = p.S.data();
  p.a.LENS = static_cast<int64_t>(p.S.size());
  p.a.MAXA = p.MAXA.data();
  p.a.NGAUS = NGAUS;
  p.a.IUNIT = kUnit;
  p.a.NDIM = 4;
  p.a.NET = m.NET;
  p.a.W = p.W.data();
  p.a.DIVEL = p.DIVEL.data();
  p.a.AMI = 1.0;
  p.a.GUSM = 1.0;
  return p;
}

// A 3 x 2 mesh of 4-node rectangles (elements numbered along x, then y) with
// both velocities of the node shared only by elements 2 and 6 fixed, and
// only the u of another node.
PlanarModel mesh_3x2() {
  PlanarModel m = make_grid(4, 3, 2, 3.0, 1.6);
  m.code(1, m.node(2, 1)) = 1;
  m.code(2, m.node(2, 1)) = 1;
  m.code(1, m.node(0, 0)) = 1;
  for (int n = 1; n <= m.NP; ++n) {  // a flowing field
    m.cur(1, n) = 0.5 + 0.1 * n;
    m.cur(2, n) = -0.05 * n;
  }
  number_equations(m);
  return m;
}

// Every column of the skyline is the dense D W^-1 D^T: its diagonal always,
// down to its first non-zero entry, zero entries inside kept; the divergences
// are the one-point integrals of the velocity derivatives (r_a hy / 8 and
// s_a hx / 8 on a rectangle hx x hy, corner signs r_a, s_a).
TEST_F(Pcmat2dTest, ColumnsAreTheDenseProductWithinTheirProfile) {
  PlanarModel m = mesh_3x2();
  PcSystem p = pc_system(m);
  PCMAT2D(p.a);
  EXPECT_EQ(p.a.NBREL, m.NET + 1);
  const double hx = 1.0, hy = 0.8;
  const double r[4] = {1, -1, -1, 1}, s[4] = {1, 1, -1, -1};
  for (int e = 0; e < m.NET; ++e)
    for (int a = 0; a < 4; ++a) {
      EXPECT_NEAR(p.DIVEL[8 * e + a], r[a] * hy / 8.0, 1.0E-14) << e << " " << a;
      EXPECT_NEAR(p.DIVEL[8 * e + 4 + a], s[a] * hx / 8.0, 1.0E-14) << e << " " << a;
    }
  // D by equation, then the dense product.
  const int NET = m.NET;
  std::vector<double> D(NET * (m.NEQ + 1), 0.0), Winv(m.NEQ + 1, 0.0);
  for (int e = 1; e <= NET; ++e)
    for (int a = 0; a < 4; ++a) {
      const int n = m.NEL[5 * (e - 1) + a];
      for (int K = 1; K <= 2; ++K) {
        const int q = m.code(K, n);
        if (q == 0) continue;
        D[(e - 1) * (m.NEQ + 1) + q] += p.DIVEL[8 * (e - 1) + 4 * (K - 1) + a];
        Winv[q] = 1.0 / p.W[2 * (n - 1) + (K - 1)];
      }
    }
  auto P = [&](int I, int J) {
    double sum = 0.0;
    for (int q = 1; q <= m.NEQ; ++q)
      sum += D[(I - 1) * (m.NEQ + 1) + q] * D[(J - 1) * (m.NEQ + 1) + q] * Winv[q];
    return sum;
  };
  for (int J = 1; J <= NET; ++J) {
    const int next = J < NET ? p.MAXA[J] : p.a.NWK + 1;
    const int top = J - (next - p.MAXA[J - 1]) + 1;
    if (J > 1) {
      EXPECT_NE(P(top, J), 0.0) << "column " << J << " starts with a zero";
    }
    for (int I = 1; I <= J; ++I) {
      if (I < top) {
        EXPECT_EQ(P(I, J), 0.0) << I << ", " << J;
      } else {
        EXPECT_NEAR(p.S[p.MAXA[J - 1] + J - I - 1], P(I, J), 1.0E-13) << I << ", " << J;
      }
    }
  }
  // Element 6 shares free velocities with 3 and 5 only (2 through the fixed
  // node): its column is P(6,6), P(5,6), 0 for element 4, P(3,6).
  EXPECT_EQ(p.MAXA[NET] - p.MAXA[NET - 1], 4);
  EXPECT_EQ(p.S[p.MAXA[NET - 1] + 6 - 4 - 1], 0.0);
  EXPECT_EQ(p.MAXA[NET], p.a.NWK + 1);
  std::string lines;
  for (int J = 2; J <= NET; ++J) lines += fline_text({"MAXA(NE1) =", J, p.MAXA[J - 1]}) + "\n";
  EXPECT_EQ(listing.str(), lines);
}

// One element: one term; no elements: MAXA(1) = 1; a one-point rule gives
// no divergence, so every column is its zero diagonal.
TEST_F(Pcmat2dTest, DegenerateCounts) {
  struct Case {
    int NX, NY, NGAUS;
    int NWK;
  };
  for (const Case c : {Case{1, 1, 2, 1}, Case{0, 0, 2, 0}, Case{3, 2, 1, 6}}) {
    SCOPED_TRACE(testing::Message() << c.NX << " x " << c.NY << ", NGAUS " << c.NGAUS);
    listing.str("");
    PlanarModel m = c.NX > 0 ? make_grid(4, c.NX, c.NY, 1.0, 1.0) : make_grid(4, 1, 1, 1.0, 1.0);
    if (c.NX == 0) m.NET = 0;
    number_equations(m);
    PcSystem p = pc_system(m, c.NGAUS);
    PCMAT2D(p.a);
    EXPECT_EQ(p.a.NWK, c.NWK);
    EXPECT_EQ(p.a.NBREL, m.NET + 1);
    for (int J = 1; J <= m.NET + 1; ++J) EXPECT_EQ(p.MAXA[J - 1], J);
    for (int k = 0; k < c.NWK; ++k) {
      if (c.NGAUS == 1) {
        EXPECT_EQ(p.S[k], 0.0);
      } else {
        EXPECT_GT(p.S[k], 0.0);
      }
    }
    if (m.NET <= 1) {
      EXPECT_EQ(listing.str(), "");
    }
  }
}

// Nine-node elements and a zero weight of a free velocity stop the run; a zero
// weight of a fixed one does not matter.
TEST_F(Pcmat2dTest, WrongElementsAndZeroWeightsStopTheRun) {
  PlanarModel m = mesh_3x2();
  PcSystem p = pc_system(m);
  p.W[2 * (m.node(2, 1) - 1)] = 0.0;  // fixed: no stop
  PCMAT2D(p.a);
  struct Case {
    const char* what;
    void (*spoil)(PcSystem&, const PlanarModel&);
    std::string text;
  };
  const Case cases[] = {
      {"nine nodes", [](PcSystem& sys, const PlanarModel&) { sys.a.NDIM = 9; },
       fline_text({"PRESSURE-CORRECTION MATRIX: ELEMENTS OF 4 NODES ONLY, NOT", 9})},
      {"zero weight",
       [](PcSystem& sys, const PlanarModel& model) { sys.W[2 * (model.node(1, 1) - 1) + 1] = 0.0; },
       fline_text({"PRESSURE-CORRECTION MATRIX: ZERO WEIGHT OF VELOCITY COMPONENT", 2, "AT NODE",
                   m.node(1, 1)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.str("");
    PcSystem q = pc_system(m);
    c.spoil(q, m);
    try {
      PCMAT2D(q.a);
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, kStopInput);
    }
    EXPECT_EQ(screen.str(), c.text + "\n");
  }
}

}  // namespace
