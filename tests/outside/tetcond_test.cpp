#include "outside/fluid_tet/tetcond.h"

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

class TetCond : public QuietLoopTest {
 protected:
  void SetUp() override {
    QuietLoopTest::SetUp();
    ELCTL.INDFL = 1;
  }
};

using Fixed = std::function<bool(int, int)>;

// Ten-node tetrahedra on the corners of a box of 4-node ones, each element
// with mid-edge nodes of its own (what the condensed loop forms inside every
// element). A mid-edge unknown is fixed when the unknowns of both corners
// are, at their mean.
class PrivateEdges : public testsupport::OwnedModel3D {
 public:
  explicit PrivateEdges(TetBox& c) : OwnedModel3D(10), corners_(c) {
    NP = c.NP + 6 * c.NET;
    NET = c.NET;
    allocate_arrays(true);  // TETCOUP adds its nodal forces
    const int edges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
    for (int n = 1; n <= c.NP; ++n)
      for (int d = 1; d <= 3; ++d) XYZ(CCORD, d, n) = c.x(n, d);
    for (int e = 1; e <= NET; ++e) {
      for (int v = 0; v < 4; ++v) row(e)[v] = c.row(e)[v];
      for (int m = 0; m < 6; ++m) {
        const int n = c.NP + 6 * (e - 1) + m + 1;
        row(e)[4 + m] = n;
        for (int d = 1; d <= 3; ++d)
          XYZ(CCORD, d, n) = 0.5 * (c.x(row(e)[edges[m][0]], d) + c.x(row(e)[edges[m][1]], d));
      }
      row(e)[10] = 1;
    }
  }
  // Velocities only; the corners' values come from the corner model.
  void number(const Fixed& fixed) {
    const TetBox& c = corners_;
    std::vector<int> fixed_kind(11 * NP + 11, 0);
    for (int n = 1; n <= c.NP; ++n)
      for (int k = 1; k <= 5; ++k) {
        fixed_kind[11 * n + k] = fixed(n, k) ? 1 : 0;
        CURVAL(GNODE, k, n) = CURVAL(c.GNODE, k, n);
      }
    for (int e = 1; e <= NET; ++e) {
      const int edges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
      for (int m = 0; m < 6; ++m) {
        const int n = row(e)[4 + m], p = row(e)[edges[m][0]], q = row(e)[edges[m][1]];
        for (int k = 1; k <= 5; ++k) {
          fixed_kind[11 * n + k] = fixed_kind[11 * p + k] & fixed_kind[11 * q + k];
          CURVAL(GNODE, k, n) = 0.5 * (CURVAL(GNODE, k, p) + CURVAL(GNODE, k, q));
        }
      }
    }
    NEQ = 0;
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= 11; ++k)
        IDROW(ID, k, n) = k <= 3 && fixed_kind[11 * n + k] == 0 ? ++NEQ : 0;
    size_system(6, false);
  }
  void iterate(double PENALT, int count) {
    for (int it = 0; it < count; ++it) {
      std::fill(SKYA, SKYA + std::max(1, NWK), 0.0);
      std::fill(SKYL, SKYL + std::max(1, NWK), 0.0);
      std::fill(RHSX, RHSX + std::max(1, NEQ), 0.0);
      TETCOUP(LOOPARGSTET{args(PENALT), 1.0, 0, 0, it, 0}, 1, 0);
      testsupport::solve_skyline(SKYA, SKYL, RHSX, MAXA, NEQ, NWK, false);
      update();
    }
  }

 private:
  TetBox& corners_;
};

// The input codes of a numbering: 1 where FIXED holds.
std::vector<int32_t> codes(TetBox& m, const Fixed& fixed) {
  std::vector<int32_t> c(11 * m.NP, 1);
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 5; ++k) c[11 * (n - 1) + k - 1] = fixed(n, k) ? 1 : 0;
  return c;
}

void condensed_step(TetBox& m, const std::vector<int32_t>& icode, double PENALT, int ITER) {
  std::fill(m.SKYA, m.SKYA + std::max(1, m.NWK), 0.0);
  std::fill(m.SKYL, m.SKYL + std::max(1, m.NWK), 0.0);
  std::fill(m.RHSX, m.RHSX + std::max(1, m.NEQ), 0.0);
  TETCOND(m.args(PENALT, ITER), icode.data());
}

void condensed_iterate(TetBox& m, const std::vector<int32_t>& icode, double PENALT, int count) {
  for (int it = 0; it < count; ++it) {
    condensed_step(m, icode, PENALT, it);
    m.solve_and_update();
  }
}

// Stokes flow between two plates, one of them moving along z: the condensed
// loop's corners are those of the ten-node loop on the same elements with
// their mid-edge nodes as unknowns of their own. (Mid-edge nodes private to
// each element do not reproduce the linear profile: the flux through the
// faces they share does not balance inside one element.)
TEST_F(TetCond, CornersAgreeWithTenNodeElementsOfTheirOwn) {
  const double PENALT = 1.0e3;
  TetBox m(4, 2, 2, 1, 2.0, 1.0, 1.0);
  m.AMI = 0.5;
  auto plate = [&](int n) {
    return std::abs(m.x(n, 1)) < 1e-12 || std::abs(m.x(n, 1) - 2.0) < 1e-12;
  };
  const Fixed fixed = [&](int n, int k) { return k >= 4 || plate(n); };
  for (int n = 1; n <= m.NP; ++n)
    CURVAL(m.GNODE, 3, n) = std::abs(m.x(n, 1) - 2.0) < 1e-12 ? 1.0 : 0.0;
  m.number(fixed);
  PrivateEdges t(m);
  t.AMI = 0.5;
  t.number(fixed);
  condensed_iterate(m, codes(m, fixed), PENALT, 2);
  t.iterate(PENALT, 2);
  double scale = 0.0, diff = 0.0;
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) {
      scale = std::max(scale, std::abs(CURVAL(t.GNODE, k, n)));
      diff = std::max(diff, std::abs(CURVAL(t.GNODE, k, n) - CURVAL(m.GNODE, k, n)));
    }
  EXPECT_GT(scale, 0.5);
  EXPECT_LT(diff, 1e-9 * scale);
  // Some corner moved off its start.
  double moved = 0.0;
  for (int n = 1; n <= m.NP; ++n)
    if (!plate(n)) moved = std::max(moved, std::abs(CURVAL(m.GNODE, 3, n)));
  EXPECT_GT(moved, 0.1);
}

// A mid-edge slot is held (its row and column cleared, out of the
// condensation) when the bitwise AND of its corners' codes is 1: codes 1 and
// 1 hold it as 3 and 1 do; 1 and 0 leave it free as 1 and 2 do.
TEST_F(TetCond, MidEdgeFlagIsTheAndOfTheCornerCodes) {
  auto assembled = [&](int32_t code1, int32_t code2) {
    auto m = std::make_unique<TetBox>(4, 1, 1, 1, 1.0, 1.0, 1.0);
    m->AMI = 1.0;
    for (int n = 1; n <= m->NP; ++n) CURVAL(m->GNODE, 1, n) = m->x(n, 2);
    // Equations for the velocities of every node but those of element 1's
    // first two corners, whose codes the case sets.
    const int a = m->row(1)[0], b = m->row(1)[1];
    m->number([&](int n, int k) { return k >= 4 || n == a || n == b; });
    std::vector<int32_t> icode = codes(*m, [&](int, int k) { return k >= 4; });
    for (int k = 1; k <= 3; ++k) {
      icode[11 * (a - 1) + k - 1] = code1;
      icode[11 * (b - 1) + k - 1] = code2;
    }
    condensed_step(*m, icode, 1.0e2, 0);
    std::vector<double> r(m->SKYA, m->SKYA + m->NWK);
    r.insert(r.end(), m->RHSX, m->RHSX + m->NEQ);
    return r;
  };
  const std::vector<double> held = assembled(1, 1), free = assembled(1, 0);
  EXPECT_EQ(assembled(3, 1), held);
  EXPECT_EQ(assembled(1, 2), free);
  EXPECT_NE(held, free);
}

// The loop serves the penalty form of 4-node rows; a flat element leaves a
// singular mid-edge block. Each stops with a message before assembling it.
TEST_F(TetCond, RefusesWhatItCannotCondense) {
  struct Case {
    const char* what;
    double PENALT;
    bool pressure_equation;
    bool flat;
    const char* text;
  };
  for (const Case c : {Case{"mixed form", 0.0, false, false, "PENALTY FORM ONLY"},
                       Case{"pressure equation", 1.0e2, true, false, "HAS AN EQUATION"},
                       Case{"flat element", 1.0e2, false, true, "IS SINGULAR"}}) {
    SCOPED_TRACE(c.what);
    console_.str("");
    TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
    m.AMI = 1.0;
    if (c.flat)
      for (int n = 1; n <= m.NP; ++n) XYZ(m.CCORD, 3, n) = 0.0;
    const Fixed fixed = [&](int n, int k) {
      return k == 5 || (k == 4 && !(c.pressure_equation && n == 1));
    };
    m.number(fixed);
    const std::vector<int32_t> icode = codes(m, fixed);
    zirf::testing::expect_stop([&] { condensed_step(m, icode, c.PENALT, 0); });
    EXPECT_NE(console_.str().find(c.text), std::string::npos) << console_.str();
  }
}

// Without elements the loop only writes the prescribed values of its time.
TEST_F(TetCond, WithoutElementsOnlyThePrescribedValuesAreSet) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  m.number([](int, int k) { return k >= 4; });
  m.TABF[0] = 0.0, m.TABF[1] = 2.0, m.TABF[2] = 10.0, m.TABF[3] = 2.0;
  m.ITFMAX[0] = 2;
  int32_t NZAD[3] = {3, 2, 1};
  double ZADVR[1] = {1.5};
  LOOPARGSTET LA = m.args(0.0);
  LA.NET = 0, LA.NUMZAD = 1, LA.NZAD = NZAD, LA.ZADVR = ZADVR, LA.NTABFT = 1;
  const std::vector<int32_t> icode = codes(m, [](int, int) { return true; });
  TETCOND(LA, icode.data());
  EXPECT_EQ(CURVAL(m.GNODE, 2, 3), 3.0);
  for (int e = 0; e < m.NEQ; ++e) EXPECT_EQ(m.RHSX[e], 0.0);
}

// The element routine loads the first velocity component with the traction
// of a listed face only in flow and in flow-with-heat runs (INDFL 0 and 1).
TEST_F(TetCond, FirstTractionComponentOnlyForFlowRuns) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  m.AMI = 1.0;
  for (int n = 1; n <= m.NP; ++n) {
    CURVAL(m.GNODE, 1, n) = m.x(n, 3);
    CURVAL(m.GNODE, 2, n) = 0.5 * m.x(n, 3);
    CURVAL(m.GNODE, 4, n) = 2.0;
  }
  // The face of element 1 off its fourth corner.
  m.list_faces({{m.row(1)[0], m.row(1)[1], m.row(1)[2]}});
  const SurfaceIndex faces(m.NGPSIL, m.MAXSIL, m.NET);
  TetCondElement C;
  C.IEL = 1;
  const int edges[6][2] = {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}};
  for (int n = 1; n <= 4; ++n) {
    C.corners[n - 1] = m.row(1)[n - 1];
    for (int d = 1; d <= 3; ++d) tet_x(C.X, n, d) = m.x(C.corners[n - 1], d);
    for (int a = 1; a <= 4; ++a) C.U[4 * (n - 1) + a - 1] = CURVAL(m.GNODE, a, C.corners[n - 1]);
  }
  for (int k = 0; k < 6; ++k)
    for (int d = 1; d <= 3; ++d)
      tet_x(C.X, 5 + k, d) = 0.5 * (tet_x(C.X, edges[k][0], d) + tet_x(C.X, edges[k][1], d));
  for (int k = 0; k < 6; ++k)
    for (int a = 1; a <= 4; ++a)
      C.U[4 * (4 + k) + a - 1] =
          0.5 * (C.U[4 * (edges[k][0] - 1) + a - 1] + C.U[4 * (edges[k][1] - 1) + a - 1]);
  std::vector<double> K(1600), F[3], FNONE(40);
  for (int kind = 0; kind < 3; ++kind) {
    ELCTL.INDFL = kind == 2 ? 3 : kind;
    F[kind].assign(40, 0.0);
    TETCONDEL(m.args(1.0e2), C, faces, K.data(), F[kind].data());
  }
  const SurfaceIndex none(m.NGPSIL, 0, m.NET);
  TETCONDEL(m.args(1.0e2), C, none, K.data(), FNONE.data());
  double first = 0.0;
  for (int s = 0; s < 40; ++s) {
    EXPECT_EQ(F[0][s], F[1][s]) << s;
    if (s % 4 == 0) {
      first = std::max(first, std::abs(F[1][s] - FNONE[s]));
      EXPECT_NEAR(F[2][s], FNONE[s], 1e-13) << s;
    } else {
      EXPECT_EQ(F[2][s], F[1][s]) << s;
    }
    if (s % 4 == 3) {
      EXPECT_EQ(F[1][s], 0.0);
    }
  }
  EXPECT_GT(first, 1e-3);
}

}  // namespace
