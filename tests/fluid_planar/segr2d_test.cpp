#include "fluid_planar/segr2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/records.h"
#include "fluid_planar/segr2d_element.h"
#include "planar_model.h"
#include "support/fluid_material.h"
#include "support/segregated_step.h"

using namespace zirf;
using namespace zirf::planar_test;
using zirf::testsupport::PassSystem;

namespace {

// The prescribed entries and input codes of a planar model for the
// segregated passes; time function 1 is the constant 1.
struct Codes {
  std::vector<int32_t> ID2, NZAD;
  std::vector<double> ZADVR;
  explicit Codes(PlanarModel& m) : ID2(11 * m.NP, 0) {
    m.TABF = {0.0, 1.0, 1000.0, 1.0};
    m.ITFMAX = {2};
    for (int n = 1; n <= m.NP; ++n)
      for (int w : {3, 5, 6, 7, 8, 9, 10, 11}) IDROW(ID2.data(), w, n) = 1;
  }
  void prescribe(PlanarModel& m, int n, int K, double value) {
    IDROW(ID2.data(), K, n) = 1;
    NZAD.insert(NZAD.end(), {n, K, 1});
    ZADVR.push_back(value);
    m.cur(K, n) = value;
  }
  void fix(int n, int K) { IDROW(ID2.data(), K, n) = 1; }
};

// One segregated step of SEGR2D on the model.
void segregated_step(PlanarModel& m, Codes& c) {
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 5; ++k) m.prev(k, n) = m.cur(k, n);
  testsupport::segregated_step(m.GNODE.data(), m.ID.data(), c.ID2.data(), m.NP, m.NEL.data(), m.N,
                               m.NET, [&](PassSystem& P) {
                                 m.SKE.assign(m.NDES * m.NDES, 0.0);
                                 LOOPARGS2D L = make_args(m);
                                 testsupport::attach(L, P);
                                 L.NUMZAD = static_cast<int>(c.ZADVR.size());
                                 SEGR2D(L, m.VMESH.data(), 0, 1.0, m.INDEL.data(), 0, 0,
                                        c.NZAD.data(), c.ZADVR.data(), P.IPMASK, 4, 4);
                               });
}

struct CavityCase {
  const char* name;
  int N, INDAX;
  double X0;  // left wall (the axis distance of the axisymmetric cavity)
};

// Lid-driven cavities at Re 10 (lid y = 1 moving along x): one step of SEGR2D
// from the converged coupled penalty solution of COUP2D on the same mesh
// changes no value by more than 1e-12 of the largest, in plane and
// axisymmetric form; from the coupled solution of another viscosity it moves.
TEST(Segr2dFixedPoint, PenaltyFormKeepsTheCoupledSolution) {
  const double PENALT = 1.0;
  for (const CavityCase c :
       {CavityCase{"9-node plane", 9, 0, 0.0}, CavityCase{"9-node axisymmetric", 9, 1, 1.0},
        CavityCase{"4-node plane", 4, 0, 0.0}})
    for (const double mu : {0.1, 0.12}) {
      SCOPED_TRACE(testing::Message() << c.name << ", coupled solution at mu " << mu);
      reset_records();
      const int n = c.N == 9 ? 4 : 6;
      PlanarModel m = make_grid(c.N, n, n, 1.0, 1.0);
      for (int k = 1; k <= m.NP; ++k) m.CCORD[3 * (k - 1)] += c.X0;
      m.INDAX = c.INDAX;
      m.PENALT = PENALT;
      testsupport::set_fluid_material(1, 1.0, mu, 0.0, 0.0);
      m.GUSM = 1.0;
      m.AMI = mu;
      auto wall = [&](double x, double y) {
        return near(x, c.X0) || near(x, c.X0 + 1.0) || near(y, 0.0) || near(y, 1.0);
      };
      auto lid = [](double, double y) { return near(y, 1.0) ? 1.0 : 0.0; };
      prescribe(m, 1, wall, lid);
      prescribe(m, 2, wall, [](double, double) { return 0.0; });
      for (int k = 1; k <= m.NP; ++k) m.code(4, k) = 1;  // IPENAL 1
      for (int k = 1; k <= m.NP; ++k) m.code(5, k) = 1;
      number_equations(m);
      // The element matrix is the Jacobian: Newton converges in a few iterations.
      ASSERT_LT(solve(m, false, 10, 1e-15), 10);

      Codes codes(m);
      m.AMI = 0.1;
      for (int k = 1; k <= m.NP; ++k) {
        codes.fix(k, 4);
        if (wall(m.x(k), m.y(k))) {
          codes.prescribe(m, k, 1, m.cur(1, k));
          codes.prescribe(m, k, 2, m.cur(2, k));
        }
      }
      const std::vector<double> before = m.GNODE;
      segregated_step(m, codes);
      const double change = testsupport::largest_relative_change(before, m.GNODE.data(), m.NP);
      if (mu == 0.1) {
        EXPECT_LT(change, 1e-12);
      } else {
        EXPECT_GT(change, 1e-6);
      }
    }
}

// The mixed form (PENALT < 1): exact plane Couette flow u = y, p = 0 with the
// boundary velocities prescribed and one pressure fixed is no fixed point of
// the pressure pass; the distance of each pass's solution from the exact
// values is recorded (the input refuses this form).
TEST(Segr2dFixedPoint, MixedPressurePassMovesTheExactCouetteFlow) {
  for (const int N : {4, 9}) {
    SCOPED_TRACE(N);
    reset_records();
    PlanarModel m = make_grid(N, 2, 2, 1.0, 1.0);
    m.GUSM = 1.0;
    m.AMI = 0.5;
    Codes codes(m);
    for (int k = 1; k <= m.NP; ++k) {
      m.cur(1, k) = m.y(k);
      if (m.code(4, k) == 1 || k == 1) codes.fix(k, 4);
      if (near(m.x(k), 0.0) || near(m.x(k), 1.0) || near(m.y(k), 0.0) || near(m.y(k), 1.0)) {
        codes.prescribe(m, k, 1, m.y(k));
        codes.prescribe(m, k, 2, 0.0);
      }
    }
    m.NDES = 3 * N + 4;
    const std::vector<double> before = m.GNODE;
    segregated_step(m, codes);
    double dp = 0.0, du = 0.0;
    for (int k = 1; k <= m.NP; ++k) {
      dp = std::max(dp, std::abs(m.cur(4, k) - CURVAL(before.data(), 4, k)));
      for (int kind : {1, 2})
        du = std::max(du, std::abs(m.cur(kind, k) - CURVAL(before.data(), kind, k)));
    }
    const double gap_p = dp / 0.0010000000000000009, gap_u = du / 0.0010000000000000009;
    std::printf("SEGR2D, %d nodes: pressure pass %.3e, velocity passes %.3e\n", N, gap_p, gap_u);
    RecordProperty("pressure gap", std::to_string(gap_p));
    RecordProperty("velocity gap", std::to_string(gap_u));
    EXPECT_GT(gap_p, 1e-3);
  }
}

// Element terms of one 4-node rectangle a x b at rest.
struct Rect {
  Segr2dElement W{};  // prescribed values and states of a fresh element are zero
  Segr2dSettings S;
  double F[kPlanarMaxDofs] = {};
  std::vector<double> K;
  Rect(double PENALT, int IPMASK) : K(16 * 16, 0.0) {
    reset_records();
    PlanarElement& E = W.E;
    E.IEL = 1;
    E.N = 4;
    const double x[4] = {2.0, 0.0, 0.0, 2.0}, y[4] = {1.0, 1.0, 0.0, 0.0};
    for (int a = 0; a < 4; ++a) {
      E.nodes[a] = a + 1;
      E.X[a] = x[a];
      E.Y[a] = y[a];
    }
    S.NGAUSS = 2;
    S.PENALT = PENALT;
    S.IPMASK = IPMASK;
    S.point = PointSetup{0.5, 1.0, 0.0, PENALT, 0, 1, 56};
  }
  void form(const SurfaceIndex* sides = nullptr, const int32_t* NGPSIL = nullptr) {
    const int32_t none[8] = {};
    const SurfaceIndex empty(none, 0, 1);
    segr2d_integrate(W, S, sides ? *sides : empty, NGPSIL ? NGPSIL : none);
    segr2d_system(W, S, K.data(), 16, F);
  }
  double k(int i, int j) const { return K[j * 16 + i]; }
};

// Reduced rule of a 4-node element: the centre alone with weight 4, so that
// G_x(i, k) = -4 det J H_i(0) dHP_k/dx(0) = -b/8 (sign of the corner's x
// side) for the 2 x 1 rectangle; P = G^T D^-1 G; the pressure pass puts P and
// nothing else in the pressure rows, and with PENALT >= 1 neither.
TEST(Segr2dElement, PressureOperatorOfTheMixedFormOnly) {
  Rect r(0.0, 0);
  r.form();
  const double gx[4] = {-1.0 / 8, 1.0 / 8, 1.0 / 8, -1.0 / 8};  // dHP/dx = +-1/(2a) at the centre
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.W.X.GX[i][k], gx[k], 1e-15) << i << " " << k;
  for (int k = 0; k < 4; ++k)
    for (int l = 0; l < 4; ++l) {
      double p = 0.0;
      for (int i = 0; i < 4; ++i)
        p += r.W.X.GX[i][k] * r.W.X.GX[i][l] / r.W.X.DU[i] +
             r.W.X.GY[i][k] * r.W.X.GY[i][l] / r.W.X.DV[i];
      EXPECT_NEAR(r.k(8 + k, 8 + l), p, 1e-15);
      EXPECT_EQ(r.k(8 + k, 8 + l), r.k(8 + l, 8 + k));
    }
  // At rest the diagonal is the row sum of |K| alone.
  double row = 0.0;
  for (int b = 0; b < 4; ++b) row += std::abs(r.W.T.AU[0][b]);
  EXPECT_DOUBLE_EQ(r.W.X.DU[0], row);

  Rect q(1.0, 0);
  q.form();
  for (int k = 8; k < 12; ++k) {
    EXPECT_EQ(q.F[k], 0.0);
    for (int l = 0; l < 16; ++l) EXPECT_EQ(q.k(k, l), 0.0);
  }
}

// An inviscid fluid at rest has zero lumped diagonals: the mixed pressure
// pass skips their terms instead of dividing by zero, so its operator and
// right-hand side stay finite (and zero).
TEST(Segr2dElement, ZeroDiagonalsSkipTheirTerms) {
  Rect r(0.0, 0);
  r.S.point.mu = 0.0;
  r.form();
  for (int a = 0; a < 4; ++a) {
    EXPECT_EQ(r.W.X.DU[a], 0.0);
    EXPECT_EQ(r.W.X.DV[a], 0.0);
  }
  for (int k = 8; k < 12; ++k) {
    EXPECT_EQ(r.F[k], 0.0);
    for (int l = 8; l < 12; ++l) EXPECT_EQ(r.k(k, l), 0.0);
  }
}

// A side record with indicator 1 loads its side with mu du/dn: on the top of
// plane Couette flow u = y that is mu per unit length, shared by the two top
// corners. A diagonal pair of corners, or indicators 0, load nothing.
TEST(Segr2dElement, SideTractions) {
  struct Case {
    int n1, n2, wu, wv;
    double expect;
  };
  for (const Case c : {Case{1, 2, 1, 1, 0.5 * 2.0 / 2.0}, Case{2, 1, 1, 0, 0.5 * 2.0 / 2.0},
                       Case{1, 3, 1, 1, 0.0}, Case{1, 2, 0, 0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.n1 << " " << c.n2 << " " << c.wu << c.wv);
    Rect r(1.0, 1);
    for (int a = 0; a < 4; ++a) r.W.E.V[pos_u(a)] = r.W.E.Y[a];
    const int32_t rec[8] = {1, c.n1, c.n2, c.wu, c.wv, 0, 0, 0};
    const SurfaceIndex sides(rec, 1, 1);
    r.form(&sides, rec);
    EXPECT_NEAR(r.W.X.FTU[0], c.expect, 1e-13);
    EXPECT_NEAR(r.W.X.FTU[1], c.expect, 1e-13);
    EXPECT_NEAR(r.W.X.FTU[2], 0.0, 1e-13);
    for (int a = 0; a < 4; ++a) EXPECT_NEAR(r.W.X.FTV[a], 0.0, 1e-13);
  }
}

}  // namespace
