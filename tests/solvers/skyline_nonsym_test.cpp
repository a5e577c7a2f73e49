#include "solvers/skyline_nonsym.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "solvers/skyline_heights.h"
#include "solvers/test_systems.h"

namespace zirf {
namespace {

using Ints = std::vector<int32_t>;
using Reals = std::vector<double>;

// A nonsymmetric skyline system assembled from a random mesh, with the dense
// matrix of the same elements beside it.
struct Assembled {
  testing::RandomMesh mesh;
  Ints maxa;
  Reals aupp, alow, rhs;
  testing::Dense dense{0};
};

Assembled assemble(std::mt19937& rng, const testing::RandomMesh& mesh) {
  Assembled s;
  s.mesh = mesh;
  const auto& m = s.mesh;
  const int nn = m.nn;
  const Ints id = m.id_rows(kIdRowWords);
  s.maxa.assign(m.neq + 1, 0);
  Ints mht(m.neq + 1);
  int nwk = 0;
  MAXATE(s.maxa.data(), mht.data(), id.data(), m.nel.data(), m.ne(), m.nn, m.neq, nwk, 6, m.nn + 1);
  s.aupp.assign(nwk, 0.0);
  s.alow.assign(nwk, 0.0);
  s.rhs.assign(m.neq, 0.0);
  s.dense = testing::Dense(m.neq);
  Reals fe(nn, 0.0);
  for (int e = 0; e < m.ne(); ++e) {
    // The heavy diagonal makes the assembled matrix diagonally dominant.
    const Reals ske = testing::random_element(rng, nn, false, 4.0 * nn);
    const Ints lm = m.lm(e);
    ADDSTF(s.aupp.data(), s.rhs.data(), s.alow.data(), ske.data(), fe.data(), s.maxa.data(),
           lm.data(), nn, 1);
    s.dense.add(ske, lm);
  }
  // Equations that no element reaches still need a pivot.
  for (int i = 1; i <= m.neq; ++i)
    if (s.dense(i, i) == 0.0) {
      s.dense(i, i) = 1.0;
      s.aupp[s.maxa[i - 1] - 1] = 1.0;
    }
  return s;
}

Assembled assemble_random(std::mt19937& rng, int nnodes, int ne, int nn, int spread) {
  return assemble(rng, testing::random_mesh(rng, nnodes, ne, nn, spread));
}

TEST(SkylineLU, RandomSystemsEqualDenseElimination) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 10; ++trial) {
    Assembled s = assemble_random(rng, 80 + 7 * trial, 60, 4 + trial % 3, 10 + trial);
    const int neq = s.mesh.neq;
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Reals b1(neq), b2(neq);
    for (auto& x : b1) x = u(rng);
    for (auto& x : b2) x = u(rng);
    UACTCL(s.aupp.data(), s.alow.data(), s.rhs.data(), s.maxa.data(), neq, 1);
    Reals x1 = b1;
    UACTCL(s.aupp.data(), s.alow.data(), x1.data(), s.maxa.data(), neq, 2);
    EXPECT_LT(testing::relative_error(x1, testing::dense_solve(s.dense, b1)), 1e-12);
    // A second right-hand side reuses the factors.
    Reals x2 = b2;
    UACTCL(s.aupp.data(), s.alow.data(), x2.data(), s.maxa.data(), neq, 2);
    EXPECT_LT(testing::relative_error(x2, testing::dense_solve(s.dense, b2)), 1e-12);
  }
}

// The factorisation goes by blocks of columns: profiles whose columns start
// inside their block, far above it, at rows of their own or in step with
// their neighbours (several equations per node), with every length of the
// inner products. Every stored term of both factors is that of Gaussian
// elimination without pivoting, and the solution that of the dense system.
TEST(SkylineLU, FactorsOfEveryProfileShapeEqualDenseElimination) {
  struct Shape {
    int nodes, elements, nodes_per_element, spread, equations_per_node;
  };
  const Shape shapes[] = {{120, 90, 3, 3, 1},  {200, 150, 4, 12, 1}, {150, 60, 5, 60, 1},
                          {60, 40, 3, 6, 3},   {70, 50, 4, 20, 2},   {40, 30, 3, 35, 3},
                          {300, 60, 2, 290, 1}};
  std::mt19937 rng(11);
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << "spread " << sh.spread << ", " << sh.equations_per_node
                                      << " equations per node");
    Assembled s = assemble(
        rng, testing::with_equations_per_node(
                 testing::random_mesh(rng, sh.nodes, sh.elements, sh.nodes_per_element, sh.spread),
                 sh.equations_per_node));
    const int neq = s.mesh.neq;
    testing::Dense lu = s.dense;
    testing::dense_lu_in_place(lu);
    UACTCL(s.aupp.data(), s.alow.data(), s.rhs.data(), s.maxa.data(), neq, 1);
    EXPECT_EQ(LASTPIVOT.equation, 0);
    double scale = 0.0;
    for (double x : lu.a) scale = std::max(scale, std::abs(x));
    for (int j = 1; j <= neq; ++j) {
      const int first = j - (s.maxa[j - 1] - (j == 1 ? 0 : s.maxa[j - 2])) + 1;
      for (int i = first; i <= j; ++i) {
        const int k = s.maxa[j - 1] - (j - i) - 1;
        ASSERT_NEAR(s.aupp[k], lu(i, j), 1e-13 * scale) << "U(" << i << ", " << j << ")";
        ASSERT_NEAR(s.alow[k], i == j ? 1.0 : lu(j, i), 1e-13 * scale)
            << "L(" << j << ", " << i << ")";
      }
    }
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Reals b(neq);
    for (auto& x : b) x = u(rng);
    Reals x = b;
    UACTCL(s.aupp.data(), s.alow.data(), x.data(), s.maxa.data(), neq, 2);
    EXPECT_LT(testing::relative_error(x, testing::dense_solve(s.dense, b)), 1e-12);
  }
}

TEST(SkylineLU, TwoByTwoFactorsAsByHand) {
  const double a11 = 2.0, a12 = 3.0, a21 = 5.0, a22 = 7.0;
  const Reals ske = {a11, a21, a12, a22};  // column-major
  const Reals fe = {1.0, 2.0};
  const Ints lm = {1, 2}, maxa = {1, 3};
  Reals aupp(3, 0.0), alow(3, 0.0), rhs(2, 0.0);
  ADDSTF(aupp.data(), rhs.data(), alow.data(), ske.data(), fe.data(), maxa.data(), lm.data(), 2, 1);
  EXPECT_EQ(aupp, (Reals{a11, a12, a22}));
  EXPECT_EQ(alow, (Reals{a11, a21, a22}));
  EXPECT_EQ(rhs, fe);
  UACTCL(aupp.data(), alow.data(), rhs.data(), maxa.data(), 2, 1);
  EXPECT_EQ(alow, (Reals{1.0, a21 / a11, 1.0}));
  EXPECT_DOUBLE_EQ(aupp[2], a22 - a12 * a21 / a11);
  EXPECT_EQ(rhs, fe);  // factorising leaves the right-hand side alone
  UACTCL(aupp.data(), alow.data(), rhs.data(), maxa.data(), 2, 2);
  const double det = a11 * a22 - a12 * a21;
  EXPECT_NEAR(rhs[0], (a22 * 1.0 - a12 * 2.0) / det, 1e-15);
  EXPECT_NEAR(rhs[1], (a11 * 2.0 - a21 * 1.0) / det, 1e-15);
}

TEST(SkylineLU, AssemblySkipsEmptyLocationsAndKeepsVectorOnlyCalls) {
  // Local DOFs 1 and 3 share equation 2; local DOF 2 has no equation.
  const Reals ske = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // SKE(j, i) = ske[(i-1)*3 + j-1]
  const Reals fe = {10, 20, 30};
  const Ints lm = {2, 0, 2}, maxa = {1, 3};
  Reals aupp(3, 0.0), alow(3, 0.0), rhs(2, 0.0);
  ADDSTF(aupp.data(), rhs.data(), alow.data(), ske.data(), fe.data(), maxa.data(), lm.data(), 3, 0);
  EXPECT_EQ(aupp, Reals(3, 0.0));
  EXPECT_EQ(alow, Reals(3, 0.0));
  EXPECT_EQ(rhs, (Reals{0, 40}));
  ADDSTF(aupp.data(), rhs.data(), alow.data(), ske.data(), fe.data(), maxa.data(), lm.data(), 3, 1);
  // The four terms of the pair (1, 3) all land on the diagonal of equation 2.
  EXPECT_EQ(aupp, (Reals{0, 0, 1 + 3 + 7 + 9}));
  EXPECT_EQ(alow, (Reals{0, 0, 1 + 3 + 7 + 9}));
  EXPECT_EQ(rhs, (Reals{0, 80}));
}

TEST(SkylineLU, TinyPivotsOfEmptyEquationsAreNotDividedBy) {
  struct Case {
    const char* name;
    Ints maxa;
    Reals aupp, alow, rhs, solution;
  };
  const Case cases[] = {
      {"single equation", {1}, {4.0}, {0.0}, {2.0}, {0.5}},
      {"single zero pivot", {1}, {0.0}, {0.0}, {2.0}, {2.0}},
      {"diagonal", {1, 2, 3}, {2.0, 4.0, 1e-21}, {0, 0, 0}, {1.0, 1.0, 3.0}, {0.5, 0.25, 3.0}},
  };
  for (const Case& c : cases) {
    Reals aupp = c.aupp, alow = c.alow, rhs = c.rhs;
    const int neq = static_cast<int>(c.maxa.size());
    std::ostringstream out;
    set_console(&out);
    UACTCL(aupp.data(), alow.data(), rhs.data(), c.maxa.data(), neq, 1);
    UACTCL(aupp.data(), alow.data(), rhs.data(), c.maxa.data(), neq, 2);
    set_console(nullptr);
    EXPECT_EQ(out.str(), "") << c.name;
    EXPECT_EQ(LASTPIVOT.equation, 0) << c.name;
    for (int i = 0; i < neq; ++i)
      EXPECT_DOUBLE_EQ(rhs[i], c.solution[i]) << c.name << " x" << i + 1;
  }
}

TEST(SkylineLU, ZeroPivotWithTermsIsNotedWithItsNodeAndKind) {
  // Two nodes of 11 ID words: equation 1 is DOF kind 4 of node 2, equation 2
  // DOF kind 1 of node 1. Word 6 of node 1 keeps its input code 1, past the
  // five kinds that are numbered: it is no equation.
  Ints id(22, 0);
  id[11 + 3] = 1;
  id[0] = 2;
  id[5] = 1;
  const EquationOwners owners{id.data(), 2, 5};
  struct Case {
    const char* name;
    Reals aupp, alow;
    const EquationOwners* owners;
    ZeroPivot expected;
  };
  const Case cases[] = {
      // [0 1; 3 2]: the first pivot is 0 and its column's terms need it.
      {"zero pivot before its coupling", {0.0, 1.0, 2.0}, {0.0, 3.0, 0.0}, &owners, {1, 2, 4}},
      // [1 1; 1 1]: the second pivot cancels to 0.
      {"pivot that cancels", {1.0, 1.0, 1.0}, {0.0, 1.0, 0.0}, &owners, {2, 1, 1}},
      {"owners not named", {1.0, 1.0, 1.0}, {0.0, 1.0, 0.0}, nullptr, {2, 0, 0}},
      {"regular", {2.0, 1.0, 1.0}, {0.0, 1.0, 0.0}, &owners, {0, 0, 0}},
  };
  const Ints maxa = {1, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LASTPIVOT = ZeroPivot{7, 7, 7};  // a factorisation starts afresh
    Reals aupp = c.aupp, alow = c.alow;
    UACTCL(aupp.data(), alow.data(), nullptr, maxa.data(), 2, 1, c.owners);
    EXPECT_EQ(LASTPIVOT.equation, c.expected.equation);
    EXPECT_EQ(LASTPIVOT.node, c.expected.node);
    EXPECT_EQ(LASTPIVOT.kind, c.expected.kind);
  }
  std::ostringstream out;
  report_zero_pivot(out, {});
  EXPECT_EQ(out.str(), "");
  LASTPIVOT = ZeroPivot{1, 2, 4};
  const std::string named =
      " THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION         1, DOF KIND  4 OF NODE         2\n"
      " THE SKYLINE SOLVERS DO NOT PIVOT: NUMBER EVERY PRESSURE EQUATION AFTER THE VELOCITY"
      " EQUATIONS IT COUPLES TO (MBAND 1";
  // The advice holds what the model can change, and nothing else.
  struct Advice {
    PivotAdvice advice;
    const char* tail;
  };
  for (const Advice& a :
       {Advice{{"", false, true}, ")\n"},
        Advice{{"CENTRE NODES", false, true}, ", OR CENTRE NODES AFTER THE OTHERS)\n"},
        Advice{{"", true, true}, "), OR USE THE SPARSE SOLVER (ISPARS 1)\n"},
        Advice{{"BUBBLE NODES", true, true},
               ", OR BUBBLE NODES AFTER THE OTHERS), OR USE THE SPARSE SOLVER (ISPARS 1)\n"}}) {
    out.str("");
    report_zero_pivot(out, a.advice);
    EXPECT_EQ(out.str(), named + a.tail);
  }
  // A numbering with no pressure equation before a velocity equation (none
  // at all, or MBAND 1) has nothing to renumber: the advice names no
  // pressure equation and no MBAND.
  const std::string line = named.substr(0, named.find('\n') + 1);
  for (const Advice& a :
       {Advice{{}, ""}, Advice{{"CENTRE NODES", false, false}, ""},
        Advice{{"", true, false},
               " THE SKYLINE SOLVERS DO NOT PIVOT: USE THE SPARSE SOLVER (ISPARS 1)\n"}}) {
    out.str("");
    report_zero_pivot(out, a.advice);
    EXPECT_EQ(out.str(), line + a.tail);
  }
  LASTPIVOT = ZeroPivot{};
}

// Whether a pressure equation comes before a velocity equation: node by node
// numbering (MBAND 0) with a free pressure before the last velocity, the
// pressures numbered last (MBAND 1), a numbering without pressure equations
// (the penalty form, heat-only models).
TEST(SkylineLU, PressureBeforeVelocityReadsTheNumbering) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 5>> nodes;
    bool first;
  };
  const Case cases[] = {
      {"node by node", {{1, 2, 0, 3, 0}, {4, 5, 0, 6, 0}}, true},
      {"pressures last", {{1, 2, 0, 5, 0}, {3, 4, 0, 6, 0}}, false},
      {"a pressure after velocities held at the last node",
       {{1, 2, 0, 0, 0}, {0, 0, 0, 3, 0}},
       false},
      {"no pressure equations", {{1, 2, 0, 0, 3}, {4, 5, 0, 0, 6}}, false},
  };
  for (const Case& c : cases) {
    Ints id(kIdWords * c.nodes.size(), 0);
    for (size_t n = 0; n < c.nodes.size(); ++n)
      for (int k = 0; k < 5; ++k) id[n * kIdWords + k] = c.nodes[n][k];
    EXPECT_EQ(pressure_before_velocity(id.data(), static_cast<int>(c.nodes.size())), c.first)
        << c.name;
  }
}

// Two zero pivots met by later columns of one block: column 9 meets the
// pivot of equation 5, column 10 that of equation 3. The first met, column by
// column, is equation 5, although the row of equation 3 comes first.
TEST(SkylineLU, FirstZeroPivotNotedIsTheFirstMetColumnByColumn) {
  // Columns 1-8 and 11-12 hold their diagonal only; column 9 the rows 5-9,
  // column 10 the rows 3-10.
  const Ints maxa = {1, 2, 3, 4, 5, 6, 7, 8, 13, 21, 22, 23};
  Reals aupp(23, 0.0), alow(23, 0.0);
  for (int j : {1, 2, 4, 6, 7, 8, 9, 10, 11, 12}) aupp[maxa[j - 1] - 1] = 1.0;
  aupp[maxa[8] - (9 - 5) - 1] = 1.0;   // U(5, 9)
  alow[maxa[8] - (9 - 5) - 1] = 1.0;   // L(9, 5)
  aupp[maxa[9] - (10 - 3) - 1] = 1.0;  // U(3, 10)
  UACTCL(aupp.data(), alow.data(), nullptr, maxa.data(), 12, 1);
  EXPECT_EQ(LASTPIVOT.equation, 5);
  LASTPIVOT = ZeroPivot{};
}

TEST(SkylineLU, NothingToDoWithoutEquationsAndTraceWhenDebugging) {
  Reals aupp = {1.0}, alow = {1.0}, rhs = {1.0};
  const Ints maxa = {1};
  std::ostringstream out;
  set_console(&out);
  UACTCL(aupp.data(), alow.data(), rhs.data(), maxa.data(), 0, 2);
  EXPECT_EQ(rhs[0], 1.0);
  IDEBUG = 1;
  UACTCL(aupp.data(), alow.data(), rhs.data(), maxa.data(), 0, 1);
  ADDSTF(aupp.data(), rhs.data(), alow.data(), nullptr, nullptr, maxa.data(), nullptr, 0, 1);
  IDEBUG = 0;
  set_console(nullptr);
  EXPECT_EQ(out.str(), "  UACTCL\n  ADDSTF\n");
}

}  // namespace
}  // namespace zirf
