#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "heart/ion_current.h"
#include "tet_box_mesh.h"

using namespace zirf;
using namespace zirf::tettest;

namespace {

class TetCoup : public testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    FLUMTAB.NMATT = 2;
    FLUMTAB.CONDUC[1] = 0.6;
    FLUMTAB.SPECH[1] = 4.0;
    FLUMTAB.CONDUC[2] = 0.9;
    FLUMTAB.SPECH[2] = 7.0;
    set_console(&console_);
  }
  void TearDown() override {
    set_console(nullptr);
    reset_records();
  }
  std::ostringstream console_;
};

double max_error(TetBox& m, int kind, const std::function<double(double, double, double)>& f) {
  double e = 0.0;
  for (int n = 1; n <= m.NP; ++n)
    e = std::max(e, std::abs(CURVAL(m.GNODE, kind, n) - f(m.x(n, 1), m.x(n, 2), m.x(n, 3))));
  return e;
}

// Plane Couette flow u = (y, 0, 0), p = 0 in a box, with every boundary
// velocity prescribed (and one pressure in the mixed form): the discrete
// solution is exact for the bubble element on every solver path (the
// symmetric one as Stokes flow) and for every kind in the penalty form, the
// 11-function element with its 55 unknowns included.
TEST_F(TetCoup, CouetteIsExactForEveryKindAndSolverPath) {
  struct Case {
    int N;
    double PENALT;
    Solver solver;
  };
  for (const Case c : {Case{5, 0.0, Solver::NONSYM}, Case{5, 0.0, Solver::SYM},
                       Case{5, 0.0, Solver::SPARSE}, Case{4, 1.0e4, Solver::NONSYM},
                       Case{10, 1.0e4, Solver::NONSYM}, Case{11, 1.0e4, Solver::SPARSE}}) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << " solver " << static_cast<int>(c.solver));
    TetBox m(c.N, 2, 2, 2, 1.0, 1.0, 1.0);
    m.GUSM = c.solver == Solver::SYM ? 0.0 : 1.0;
    m.AMI = 0.05;
    auto couette = [](double, double y, double) { return y; };
    m.set(1, couette);
    m.number(
        [&](int n, int k) {
          if (k == 5) return true;
          if (k == 4) return c.PENALT > 0.0 || n == 1;
          return m.on_box_surface(n);
        },
        c.solver);
    // Interior values start wrong.
    for (int n = 1; n <= m.NP; ++n)
      if (!m.on_box_surface(n)) CURVAL(m.GNODE, 1, n) = 0.3;
    m.iterate(c.PENALT, c.solver == Solver::SYM ? 1 : 4);
    EXPECT_LT(max_error(m, 1, couette), 1e-10);
    for (int k : {2, 3, 4})
      EXPECT_LT(max_error(m, k, [](double, double, double) { return 0.0; }), 1e-10);
  }
}

// A lid-driven box on bubble elements solved as Stokes flow: the three
// assembly paths give the same nodal solution.
TEST_F(TetCoup, AssemblyPathsGiveTheSameSolution) {
  std::vector<std::vector<double>> results;
  for (const Solver solver : {Solver::NONSYM, Solver::SYM, Solver::SPARSE}) {
    TetBox m(5, 2, 2, 2, 1.0, 1.0, 1.0);
    m.AMI = 1.0;
    m.fb3 = -2.0;
    for (int n = 1; n <= m.NVERT; ++n)
      if (std::abs(m.x(n, 2) - 1.0) < 1e-12) CURVAL(m.GNODE, 1, n) = 1.0;
    m.number(
        [&](int n, int k) {
          if (k == 5) return true;
          if (k == 4) return n == 1;
          return n <= m.NVERT && m.on_box_surface(n);
        },
        solver);
    m.iterate(0.0, 1);
    std::vector<double> r;
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 4; ++k) r.push_back(CURVAL(m.GNODE, k, n));
    results.push_back(r);
  }
  double scale = 0.0, diff_sym = 0.0, diff_sparse = 0.0;
  for (size_t i = 0; i < results[0].size(); ++i) {
    scale = std::max(scale, std::abs(results[0][i]));
    diff_sym = std::max(diff_sym, std::abs(results[1][i] - results[0][i]));
    diff_sparse = std::max(diff_sparse, std::abs(results[2][i] - results[0][i]));
  }
  EXPECT_GT(scale, 0.1);
  EXPECT_LT(diff_sym, 1e-9 * scale);
  EXPECT_LT(diff_sparse, 1e-9 * scale);
}

// Conduction at rest between two faces held at 1 and 3: the kind-5 field is
// linear. Iteration 0 carries the ionic current; the next iteration removes
// its effect.
TEST_F(TetCoup, LinearTemperatureIsExactAfterTheIonicCurrentIsIteratedOut) {
  for (const int N : {4, 10}) {
    SCOPED_TRACE(N);
    TetBox m(N, 2, 1, 1, 2.0, 1.0, 1.0);
    m.AMI = 1.0;
    auto exact = [](double x, double, double) { return 1.0 + x; };
    for (int n = 1; n <= m.NP; ++n) {
      const double x = m.x(n, 1);
      if (x < 1e-12 || x > 2.0 - 1e-12) CURVAL(m.GNODE, 5, n) = exact(x, 0, 0);
    }
    m.number([&](int n, int k) {
      const double x = m.x(n, 1);
      return k != 5 || x < 1e-12 || x > 2.0 - 1e-12;
    });
    m.iterate(1.0e3, 1);
    EXPECT_GT(max_error(m, 5, exact), 1e-3);
    m.iterate(1.0e3, 2);
    EXPECT_LT(max_error(m, 5, exact), 1e-9);
  }
}

// Fluid at rest under gravity along y or z, velocity held on the bottom and
// the sides (their top edges included), pressure 0 on the top. The bubble
// element integrates its body force with the 5-point rule and its pressure
// gradient with the 4-point rule, which do not balance exactly on the bubble:
// the pressure approaches p = rho g (y - H) at first order in the mesh size,
// and the velocity stays small.
TEST_F(TetCoup, HydrostaticPressureConvergesOnBubbleElements) {
  for (const int axis : {2, 3}) {
    SCOPED_TRACE(axis);
    const double g = -9.81, rho = 1.1;
    double previous = 0.0;
    for (const int n : {1, 2}) {
      TetBox m(5, n, n, n, 1.0, 1.0, 1.0);
      m.GUSM = rho;
      m.AMI = 1.0;
      (axis == 2 ? m.fb2 : m.fb3) = g;
      auto top = [&](int v) { return std::abs(m.x(v, axis) - 1.0) < 1e-12; };
      auto wall = [&](int v) {
        if (v > m.NVERT) return false;
        for (int a = 1; a <= 3; ++a) {
          const double x = m.x(v, a);
          if (x < 1e-12 || (a != axis && x > 1.0 - 1e-12)) return true;
        }
        return false;
      };
      m.number([&](int v, int k) {
        if (k == 5) return true;
        if (k == 4) return top(v);
        return wall(v);
      });
      m.iterate(0.0, 2);
      double perr = 0.0;  // at the vertices, which carry the pressure
      for (int v = 1; v <= m.NVERT; ++v)
        perr = std::max(perr, std::abs(CURVAL(m.GNODE, 4, v) - rho * g * (m.x(v, axis) - 1.0)));
      const double verr = std::max({max_error(m, 1, [](double, double, double) { return 0.0; }),
                                    max_error(m, 2, [](double, double, double) { return 0.0; }),
                                    max_error(m, 3, [](double, double, double) { return 0.0; })});
      EXPECT_LT(perr, 0.1 * rho * std::abs(g) / n);
      EXPECT_LT(verr, 1e-3 * rho * std::abs(g));
      if (previous > 0.0) {
        EXPECT_LT(perr, 0.6 * previous);
      }
      previous = perr;
    }
  }
}

}  // namespace

namespace {

// A small model with flow in every term: 2 x 1 x 1 cubes, bubble elements,
// velocities on the surface prescribed, kind 5 free inside.
TetBox& flowing_model(TetBox& m, Solver solver) {
  m.GUSM = 1.0;
  m.AMI = 0.1;
  for (int n = 1; n <= m.NP; ++n) {
    CURVAL(m.GNODE, 1, n) = 0.5 + m.x(n, 2);
    CURVAL(m.GNODE, 2, n) = 0.2 * m.x(n, 3);
    CURVAL(m.GNODE, 3, n) = -0.1 * m.x(n, 1);
    CURVAL(m.GNODE, 4, n) = 2.0 - m.x(n, 1);
    CURVAL(m.GNODE, 5, n) = -0.07 + 0.01 * m.x(n, 1);
    PREVVAL(m.GNODE, 5, n) = -0.075 + 0.01 * n;
  }
  m.number(
      [&](int n, int k) {
        if (k == 4) return n == 1;
        return k != 5 && n <= m.NVERT && m.on_box_surface(n);
      },
      solver);
  return m;
}

std::vector<double> rhs(const TetBox& m) { return std::vector<double>(m.RHSX, m.RHSX + m.NEQ); }

TEST_F(TetCoup, IonicCurrentEntersTheKind5RowsInIterationZeroOnly) {
  TetBox m(5, 2, 1, 1, 2.0, 1.0, 1.0);
  flowing_model(m, Solver::NONSYM);
  m.assemble(0.0, 0);
  const auto first = rhs(m);
  m.assemble(0.0, 1);
  const auto later = rhs(m);
  // Elements around each node.
  std::vector<int> share(m.NP + 1, 0);
  for (int e = 1; e <= m.NET; ++e)
    for (int i = 0; i < 5; ++i) ++share[m.row(e)[i]];
  int checked = 0;
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 5; ++k) {
      const int eq = IDROW(m.ID, k, n);
      if (eq == 0) continue;
      const double want = k == 5 ? -share[n] * ionic_current(PREVVAL(m.GNODE, 5, n), 0.0) : 0.0;
      EXPECT_NEAR(first[eq - 1] - later[eq - 1], want, 1e-9 * (1.0 + std::abs(want)));
      checked += k == 5;
    }
  EXPECT_GT(checked, 10);
}

// Under buoyancy kind 5 is a temperature that drives the flow: the ionic
// current stays out of iteration 0, whichever gravity column is set; gravity
// without expansion (or expansion without gravity) keeps it.
TEST_F(TetCoup, BuoyantModelsTakeNoIonicCurrent) {
  struct Case {
    double beta, fb2, fb3;
    bool current;
  };
  for (const Case c : {Case{0.5, 2.0, 0.0, false}, Case{0.5, 0.0, -3.0, false},
                       Case{0.0, 2.0, -3.0, true}, Case{0.5, 0.0, 0.0, true}}) {
    SCOPED_TRACE(testing::Message() << c.beta << " " << c.fb2 << " " << c.fb3);
    TetBox m(5, 2, 1, 1, 2.0, 1.0, 1.0);
    m.beta = c.beta, m.tetao = 0.1, m.fb2 = c.fb2, m.fb3 = c.fb3;
    flowing_model(m, Solver::NONSYM);
    m.assemble(0.0, 0);
    const auto first = rhs(m);
    m.assemble(0.0, 1);
    const auto later = rhs(m);
    double largest = 0.0;
    for (int n = 1; n <= m.NP; ++n)
      if (const int eq = IDROW(m.ID, 5, n); eq != 0)
        largest = std::max(largest, std::abs(first[eq - 1] - later[eq - 1]));
    if (c.current) EXPECT_GT(largest, 1e-3);
    else EXPECT_EQ(largest, 0.0);
  }
}

TEST_F(TetCoup, KeptMatrixLeavesTheSkylineAndUpdatesRightHandSideAndForces) {
  TetBox m(5, 2, 1, 1, 2.0, 1.0, 1.0);
  flowing_model(m, Solver::NONSYM);
  m.assemble(0.0, 1);
  const auto full = rhs(m);
  const std::vector<double> forces(m.NDVEC, m.NDVEC + 3 * m.NP);
  m.ikeepk = 1;
  SOLPTR.ISPARS = 0;
  std::fill(m.SKYA, m.SKYA + m.NWK, 5.0);
  std::fill(m.SKYL, m.SKYL + m.NWK, 5.0);
  std::fill(m.RHSX, m.RHSX + m.NEQ, 0.0);
  std::fill(m.NDVEC, m.NDVEC + 3 * m.NP, 0.0);
  TETCOUP(m.args(0.0, 1), 1, 0);
  for (int k = 0; k < m.NWK; ++k) ASSERT_EQ(m.SKYA[k], 5.0);
  for (int k = 0; k < m.NWK; ++k) ASSERT_EQ(m.SKYL[k], 5.0);
  EXPECT_EQ(rhs(m), full);
  for (int k = 0; k < 3 * m.NP; ++k) EXPECT_EQ(m.NDVEC[k], forces[k]);
  double size = 0.0;
  for (double f : forces) size += std::abs(f);
  EXPECT_GT(size, 0.1);
}

// With the symmetric solver the assembled matrix is the symmetric part of the
// nonsymmetric one, and so are the nodal forces' row blocks; the sparse path
// assembles the full matrix and leaves the nodal forces alone.
TEST_F(TetCoup, SymmetricAndSparsePathsAssembleWhatTheSolverNeeds) {
  TetBox a(5, 2, 1, 1, 2.0, 1.0, 1.0), b(5, 2, 1, 1, 2.0, 1.0, 1.0), c(5, 2, 1, 1, 2.0, 1.0, 1.0);
  flowing_model(a, Solver::NONSYM).assemble(0.0, 1);
  flowing_model(b, Solver::SYM).assemble(0.0, 1);
  flowing_model(c, Solver::SPARSE).assemble(0.0, 1);
  const int NEQ = a.NEQ;
  ASSERT_EQ(b.NEQ, NEQ);
  double asym = 0.0;
  for (int r = 1; r <= NEQ; ++r)
    for (int s = 1; s <= NEQ; ++s) {
      asym = std::max(asym, std::abs(a.term(r, s) - a.term(s, r)));
      EXPECT_NEAR(b.term(r, s), 0.5 * (a.term(r, s) + a.term(s, r)), 1e-12);
    }
  EXPECT_GT(asym, 1e-3);  // convection makes the element matrices unsymmetric
  EXPECT_EQ(rhs(b), rhs(a));
  EXPECT_EQ(rhs(c), rhs(a));
  // Sparse: the exported triplets are the nonsymmetric matrix.
  int NZ = 0;
  sparse_count(NZ);
  std::vector<int32_t> I(NZ), J(NZ);
  std::vector<double> V(NZ);
  sparse_export(NZ, I.data(), J.data(), V.data());
  sparse_kill();
  for (int k = 0; k < NZ; ++k) EXPECT_NEAR(V[k], a.term(I[k], J[k]), 1e-12);
  for (int k = 0; k < 3 * c.NP; ++k) EXPECT_EQ(c.NDVEC[k], 0.0);
  // Forces differ between the two skyline paths by the antisymmetric part.
  double diff = 0.0;
  for (int k = 0; k < 3 * a.NP; ++k) diff = std::max(diff, std::abs(a.NDVEC[k] - b.NDVEC[k]));
  EXPECT_GT(diff, 1e-4);
}

TEST_F(TetCoup, EmptyGroupOnTheSparsePathOnlyStartsTheAssembler) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  m.number([](int, int) { return false; }, Solver::SPARSE);
  m.NET = 0;
  m.assemble(0.0, 0);
  EXPECT_NE(console_.str().find("Initializing Sparse Assembler..."), std::string::npos);
  int NZ = -1;
  sparse_count(NZ);
  EXPECT_EQ(NZ, 0);
  for (int k = 0; k < m.NEQ; ++k) EXPECT_EQ(m.RHSX[k], 0.0);
}

// The domain word is the material: CC and AKT hold the last element's;
// solid rows of a fluid-solid problem are not formed; a word outside the
// materials stops the run.
TEST_F(TetCoup, DomainWordSelectsMaterialAndSolidRows) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  flowing_model(m, Solver::NONSYM);
  m.row(m.NET)[4] = 2;
  m.assemble(0.0, 1);
  EXPECT_EQ(m.CC, 7.0);
  EXPECT_EQ(m.AKT, 0.9);
  const auto with_material_2 = rhs(m);

  ELCTL.INDFL = 3;
  for (int e = 1; e <= m.NET; ++e) m.row(e)[4] = 2;
  m.assemble(0.0, 1);
  for (double r : rhs(m)) EXPECT_EQ(r, 0.0);
  for (int k = 0; k < m.NWK; ++k) EXPECT_EQ(m.SKYA[k], 0.0);
  ELCTL.INDFL = 0;

  for (int bad : {0, 3}) {
    m.row(2)[4] = bad;
    EXPECT_THROW(m.assemble(0.0, 1), RunStop);
    EXPECT_NE(console_.str().find("FLUID ELEMENT"), std::string::npos);
  }
  EXPECT_FALSE(with_material_2.empty());
}

TEST_F(TetCoup, RowsOfAnotherNodeCountStopTheRun) {
  TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  m.number([](int, int) { return false; });
  LOOPARGSTET la = m.args(0.0);
  la.NDIM = 6;
  try {
    TETCOUP(la, 1, 0);
    FAIL() << "no stop";
  } catch (const RunStop& s) {
    EXPECT_NE(s.status, kStopNormal);
  }
}

}  // namespace
