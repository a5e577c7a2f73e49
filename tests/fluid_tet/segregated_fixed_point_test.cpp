// The segregated scheme (METOD 4) blends 0.1 % of each pass's solution into
// the node values per step, so its steady state is the fixed point of its
// passes. These tests start one step from the flow the coupled scheme gives
// on the same mesh and measure how far the step moves it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/records.h"
#include "fluid_tet/tetsegr.h"
#include "fluid_tet/tetsplit.h"
#include "split_box.h"
#include "support/segregated_step.h"
#include "tet_box_mesh.h"

using namespace zirf;
using namespace zirf::tettest;
using zirf::testsupport::largest_relative_change;
using zirf::testsupport::PassSystem;
using zirf::testsupport::segregated_step;

namespace {

// The coupled penalty solution of a lid-driven cube (lid y = 1 moving along x
// with speed 1, every other wall at rest) on the box's tetrahedra, by Newton
// iterations of TETCOUP.
void coupled_cavity(TetBox& c, double mu, double PENALT) {
  c.GUSM = 1.0;
  c.AMI = mu;
  c.set(1, [](double, double y, double) { return y > 1.0 - 1e-12 ? 1.0 : 0.0; });
  c.number([&](int n, int k) { return k >= 4 || c.on_box_surface(n); });
  c.iterate(PENALT, 12);
}

struct SplitCase {
  const char* name;
  int ndim;
  int prism_layers;
};

// Lid-driven cube at Re 10 on rows of tetrahedra and prisms: one step of the
// split-row loops from the coupled solution (TETCOUP, penalty, on the cut
// tetrahedra) changes no value by more than 1e-12 of the largest; from the
// coupled solution of another viscosity it moves at once.
TEST(SegregatedFixedPoint, SplitRowsKeepTheCoupledPenaltySolution) {
  const double PENALT = 1.0;
  const int n = 3;
  for (const SplitCase c :
       {SplitCase{"8-word rows with a prism layer", 8, 1},
        SplitCase{"6-word rows, prisms throughout", 6, n}, SplitCase{"8-word tetrahedra", 8, 0}})
    for (const double mu : {0.1, 0.12}) {
      SCOPED_TRACE(testing::Message() << c.name << ", coupled solution at mu " << mu);
      reset_records();
      FLUMTAB.NMATT = 1;
      TetBox coupled(4, n, n, n, 1.0, 1.0, 1.0);
      coupled_cavity(coupled, mu, PENALT);

      SplitBox s(c.ndim, n, n, n, 1.0, 1.0, 1.0, c.prism_layers);
      ASSERT_EQ(s.NP, coupled.NP);
      s.GUSM = 1.0;
      s.AMI = 0.1;
      for (int m = 1; m <= s.NP; ++m) {
        for (int k = 1; k <= 4; ++k) {
          CURVAL(s.GNODE, k, m) = CURVAL(coupled.GNODE, k, m);
          PREVVAL(s.GNODE, k, m) = CURVAL(coupled.GNODE, k, m);
        }
        s.fix(m, 4);  // IPENAL 1
        if (coupled.on_box_surface(m))
          for (int k = 1; k <= 3; ++k) s.prescribe(m, k, CURVAL(coupled.GNODE, k, m));
      }
      const std::vector<double> before(s.GNODE, s.GNODE + 22 * s.NP);
      segregated_step(s.GNODE, s.ID, s.ID2.data(), s.NP, s.NEL, s.NDIM, s.NET, [&](PassSystem& P) {
        const LOOPARGSTET L = s.args(P, PENALT);
        if (c.ndim == 8) TETSPLIT8(L, 1, 4, 4);
        else TETSPLIT6(L, 1, 4, 4);
      });
      const double change = largest_relative_change(before, s.GNODE, s.NP);
      if (mu == 0.1) {
        EXPECT_LT(change, 1e-12);
      } else {
        EXPECT_GT(change, 1e-6);
      }
    }
}

// The mixed-form pressure passes have no continuity term: exact plane
// Couette flow u = y, p = 0, is no fixed point. The change of one step,
// divided by the blending weight 0.001, is the distance of each pass's
// solution from the exact values; it is recorded, and the input refuses these
// loops.
struct MixedCase {
  const char* name;
  int ndim;  // 4 or 10 for TETSEGR, 6 for TETSPLIT6
};

TEST(SegregatedFixedPoint, MixedPressurePassesMoveTheExactCouetteFlow) {
  for (const MixedCase c :
       {MixedCase{"TETSEGR, 4 functions", 4}, MixedCase{"TETSEGR, 10 functions", 10},
        MixedCase{"TETSPLIT6, prisms and tetrahedra", 6}}) {
    SCOPED_TRACE(c.name);
    reset_records();
    const int n = 2;
    const bool split = c.ndim == 6;
    TetBox t(split ? 4 : c.ndim, n, n, n, 1.0, 1.0, 1.0);
    SplitBox s(6, n, n, n, 1.0, 1.0, 1.0, 1);
    testsupport::Model3D& m = split ? static_cast<testsupport::Model3D&>(s) : t;
    m.GUSM = 1.0;
    m.AMI = 0.5;
    // Input codes and prescribed entries of the box surface.
    std::vector<int32_t> ID2(11 * m.NP, 0), NZAD;
    std::vector<double> ZADVR;
    for (int k = 1; k <= m.NP; ++k) {
      CURVAL(m.GNODE, 1, k) = PREVVAL(m.GNODE, 1, k) = m.x(k, 2);
      for (int w = 5; w <= 11; ++w) IDROW(ID2.data(), w, k) = 1;
      const bool vertex = k <= (n + 1) * (n + 1) * (n + 1);
      if (!vertex || k == 1) IDROW(ID2.data(), 4, k) = 1;
      // The split box has the vertices of the 4-function box.
      if (t.on_box_surface(k))
        for (int a = 1; a <= 3; ++a) {
          IDROW(ID2.data(), a, k) = 1;
          NZAD.insert(NZAD.end(), {k, a, 1});
          ZADVR.push_back(CURVAL(m.GNODE, a, k));
        }
    }
    if (!split)
      for (int e = 1; e <= m.NET; ++e) m.row(e)[m.NDIM] = 0;  // no shared pressure node
    m.NTABFT = 1;
    m.TABF[0] = 0.0;
    m.TABF[1] = 1.0;
    m.TABF[2] = 1000.0;
    m.TABF[3] = 1.0;
    m.ITFMAX[0] = 2;
    std::vector<double> change(5, 0.0);
    std::vector<double> before(m.GNODE, m.GNODE + 22 * m.NP);
    segregated_step(m.GNODE, m.ID, ID2.data(), m.NP, m.NEL, m.NDIM, m.NET, [&](PassSystem& P) {
      LOOPARGSTET L{m.args(0.0), 1.0, 0, 0, 0, P.IPMASK};
      testsupport::attach(L, P);
      L.NUMZAD = static_cast<int>(ZADVR.size());
      L.NZAD = NZAD.data();
      L.ZADVR = ZADVR.data();
      if (split) TETSPLIT6(L, 1, 4, 4);
      else TETSEGR(L, 4, 4, ID2.data());
    });
    for (int k = 1; k <= m.NP; ++k)
      for (int kind = 1; kind <= 4; ++kind)
        change[kind] = std::max(
            change[kind], std::abs(CURVAL(m.GNODE, kind, k) - CURVAL(before.data(), kind, k)));
    // Pass solutions minus the exact values, relative to the largest velocity (1).
    const double gap_p = change[4] / 0.0010000000000000009;
    const double gap_u = std::max({change[1], change[2], change[3]}) / 0.0010000000000000009;
    std::printf("%s: pressure pass %.3e, velocity passes %.3e\n", c.name, gap_p, gap_u);
    RecordProperty(std::string(c.name) + " pressure gap", std::to_string(gap_p));
    RecordProperty(std::string(c.name) + " velocity gap", std::to_string(gap_u));
    EXPECT_GT(gap_p, 1e-3);
  }
}

}  // namespace
