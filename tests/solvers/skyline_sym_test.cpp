#include "solvers/skyline_sym.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "solvers/skyline_heights.h"
#include "solvers/test_systems.h"

namespace zirf {
namespace {

using Ints = std::vector<int32_t>;
using Reals = std::vector<double>;

// Dense L D L^T without pivoting, the reference of the skyline solver.
Reals dense_ldlt_solve(testing::Dense m, Reals b) {
  const int n = m.n;
  for (int k = 1; k <= n; ++k)
    for (int r = k + 1; r <= n; ++r) {
      const double l = m(r, k) / m(k, k);
      for (int c = k + 1; c <= n; ++c) m(r, c) -= l * m(k, c);
      m(r, k) = l;
    }
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c < r; ++c) b[r - 1] -= m(r, c) * b[c - 1];
  for (int r = 1; r <= n; ++r) b[r - 1] /= m(r, r);
  for (int r = n; r >= 1; --r)
    for (int c = r + 1; c <= n; ++c) b[r - 1] -= m(c, r) * b[c - 1];
  return b;
}

TEST(SkylineLDL, RandomPositiveDefiniteSystemsEqualDenseLDL) {
  std::mt19937 rng(17);
  for (int trial = 0; trial < 10; ++trial) {
    const int nn = 3 + trial % 4;
    const auto m = testing::random_mesh(rng, 70 + 9 * trial, 50, nn, 8 + trial);
    const Ints id = m.id_rows(1);
    Ints maxa(m.neq + 1), mht(m.neq + 1);
    int nwk = 0;
    SKYHGT(maxa.data(), mht.data(), id.data(), m.nel.data(), m.ne(), m.nn, m.neq, nwk, 1);
    Reals a(nwk, 0.0), rhs(m.neq, 0.0), packed(nn * (nn + 1) / 2);
    testing::Dense dense(m.neq);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int e = 0; e < m.ne(); ++e) {
      const Reals ske = testing::random_element(rng, nn, true, 2.0 * nn);
      Reals fe(nn);
      for (auto& x : fe) x = u(rng);
      const Ints lm = m.lm(e);
      PACKUT(ske.data(), packed.data(), nn);
      ADDSKY(a.data(), maxa.data(), rhs.data(), packed.data(), fe.data(), lm.data(), nn, 1);
      dense.add(ske, lm);
    }
    for (int i = 1; i <= m.neq; ++i)
      if (dense(i, i) == 0.0) dense(i, i) = a[maxa[i - 1] - 1] = 1.0;
    // The skyline holds exactly the upper triangle of the dense matrix.
    for (int j = 1; j <= m.neq; ++j)
      for (int i = j - (maxa[j] - maxa[j - 1] - 1); i <= j; ++i)
        ASSERT_NEAR(a[maxa[j - 1] + (j - i) - 1], dense(i, j), 1e-12) << i << "," << j;

    const Reals b = rhs;
    std::ostringstream out;
    set_console(&out);
    SKYLDL(a.data(), rhs.data(), maxa.data(), m.neq, nwk, 1);
    SKYLDL(a.data(), rhs.data(), maxa.data(), m.neq, nwk, 2);
    set_console(nullptr);
    EXPECT_EQ(out.str(), "");
    EXPECT_LT(testing::relative_error(rhs, dense_ldlt_solve(dense, b)), 1e-12);
    EXPECT_LT(testing::relative_error(rhs, testing::dense_solve(dense, b)), 1e-12);
    // The uncalled copies reuse the same factors.
    Reals again = b;
    SKYLDL3(a.data(), again.data(), maxa.data(), m.neq, nwk, 2);
    EXPECT_EQ(again, rhs);
  }
}

// The factorisation goes by blocks of columns: for profiles of every shape
// (columns that start inside their block or far above it, equations of a
// node in step), every stored term is that of elimination without pivoting:
// the diagonal holds D, the term (i, j) L(j, i).
TEST(SkylineLDL, FactorsOfEveryProfileShapeEqualDenseElimination) {
  struct Shape {
    int nodes, elements, nodes_per_element, spread, equations_per_node;
  };
  const Shape shapes[] = {{120, 90, 3, 3, 1},
                          {150, 60, 5, 60, 1},
                          {60, 40, 3, 6, 3},
                          {40, 30, 3, 35, 3},
                          {300, 60, 2, 290, 1}};
  std::mt19937 rng(23);
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << "spread " << sh.spread << ", " << sh.equations_per_node
                                      << " equations per node");
    const auto m = testing::with_equations_per_node(
        testing::random_mesh(rng, sh.nodes, sh.elements, sh.nodes_per_element, sh.spread),
        sh.equations_per_node);
    const int nn = m.nn;
    const Ints id = m.id_rows(1);
    Ints maxa(m.neq + 1), mht(m.neq + 1);
    int nwk = 0;
    SKYHGT(maxa.data(), mht.data(), id.data(), m.nel.data(), m.ne(), nn, m.neq, nwk, 1);
    Reals a(nwk, 0.0), rhs(m.neq, 0.0), packed(nn * (nn + 1) / 2), fe(nn, 0.0);
    testing::Dense dense(m.neq);
    for (int e = 0; e < m.ne(); ++e) {
      const Reals ske = testing::random_element(rng, nn, true, 2.0 * nn);
      const Ints lm = m.lm(e);
      PACKUT(ske.data(), packed.data(), nn);
      ADDSKY(a.data(), maxa.data(), rhs.data(), packed.data(), fe.data(), lm.data(), nn, 1);
      dense.add(ske, lm);
    }
    for (int i = 1; i <= m.neq; ++i)
      if (dense(i, i) == 0.0) dense(i, i) = a[maxa[i - 1] - 1] = 1.0;
    testing::Dense lu = dense;
    testing::dense_lu_in_place(lu);
    std::ostringstream out;
    set_console(&out);
    SKYLDL(a.data(), rhs.data(), maxa.data(), m.neq, nwk, 1);
    set_console(nullptr);
    EXPECT_EQ(out.str(), "");
    double scale = 0.0;
    for (double x : lu.a) scale = std::max(scale, std::abs(x));
    for (int j = 1; j <= m.neq; ++j)
      for (int i = j - (maxa[j] - maxa[j - 1] - 1); i <= j; ++i)
        ASSERT_NEAR(a[maxa[j - 1] + (j - i) - 1], lu(j, i), 1e-13 * scale) << i << "," << j;
  }
}

TEST(SkylineLDL, TwoByTwoFactorsAsByHand) {
  Reals a = {4.0, 3.0, 2.0};  // columns start at the diagonal: A11, A22, A12
  Reals rhs = {2.0, 1.0};
  const Ints maxa = {1, 2, 4};
  SKYLDL(a.data(), rhs.data(), maxa.data(), 2, 3, 1);
  EXPECT_EQ(a, (Reals{4.0, 2.0, 0.5}));
  SKYLDL2(a.data(), rhs.data(), maxa.data(), 2, 3, 2);
  EXPECT_EQ(rhs, (Reals{0.5, 0.0}));
}

TEST(SkylineLDL, PackingAndAssemblyOfTheUpperTriangle) {
  const int n = 3;
  Reals ske(9);
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) ske[c * n + r] = 10.0 * (r + 1) + (c + 1);  // SKE(r, c) = "rc"
  Reals packed(6);
  PACKUT(ske.data(), packed.data(), n);
  EXPECT_EQ(packed, (Reals{11, 12, 13, 22, 23, 33}));

  // Local 2 maps to equation 1, local 3 to equation 2 and local 1 is dropped
  // (a negative entry counts as no equation): column 2 holds (2,2), (1,2).
  const Ints lm = {-1, 1, 2}, maxa = {1, 2, 4};
  const Reals fe = {5, 6, 7};
  Reals a(3, 0.0), rhs(2, 0.0);
  ADDSKY(a.data(), maxa.data(), rhs.data(), packed.data(), fe.data(), lm.data(), n, 0);
  EXPECT_EQ(a, Reals(3, 0.0));
  EXPECT_EQ(rhs, (Reals{6, 7}));
  ADDSKY(a.data(), maxa.data(), rhs.data(), packed.data(), fe.data(), lm.data(), n, 1);
  EXPECT_EQ(a, (Reals{22, 33, 23}));
  EXPECT_EQ(rhs, (Reals{12, 14}));

  // Equations in falling order address the same terms: (2,1) is stored as (1,2).
  const Ints reversed = {2, 1, 0};
  Reals b(3, 0.0), rb(2, 0.0);
  ADDSKY(b.data(), maxa.data(), rb.data(), packed.data(), fe.data(), reversed.data(), n, 1);
  EXPECT_EQ(b, (Reals{22, 11, 12}));

  // Two local DOFs on equation 1 (a collapsed element): the diagonal gets
  // (1,1) + (2,2) and both mirrored terms (1,2) and (2,1), as the full matrix does.
  const Ints shared = {1, 1, 2};
  Reals c(3, 0.0), rc(2, 0.0);
  ADDSKY(c.data(), maxa.data(), rc.data(), packed.data(), fe.data(), shared.data(), n, 1);
  EXPECT_EQ(c, (Reals{11 + 22 + 2 * 12, 33, 13 + 23}));
}

TEST(SkylineLDL, NonPositivePivotIsReportedAndTheSolutionStillProduced) {
  // [1 2; 2 1]: the second pivot is 1 - 4 = -3.
  const std::string english =
      fformat("(//1X,A//1X,A,I4//1X,A,D20.12)",
              {"MATRIX OF SYSTEM IS NOT POSITIVE DEFINITION",
               "PIVOT IS NOT POSITIVE FOR EQUATION NUM.", 2, "PIVOT=", -3.0});
  const std::string serbian = fformat("(//1X,A//1X,A,I4//1X,A,D20.12)",
                                      {"MATRICA SISTEMA NIJE POZITIVNO DEFINITNA",
                                       "PIVOT NIJE POZITIVAN ZA JEDNACINU BR.", 2, "PIVOT=", -3.0});
  EXPECT_EQ(english.substr(0, 3), "\n\n ");
  EXPECT_NE(
      english.find(
          "\n\n PIVOT IS NOT POSITIVE FOR EQUATION NUM.   2\n\n PIVOT= -0.300000000000D+01\n"),
      std::string::npos);
  const struct {
    int ilang;
    std::string text;
  } cases[] = {{1, english}, {0, serbian}, {2, ""}};
  for (const auto& c : cases) {
    Reals a = {1.0, 1.0, 2.0}, rhs = {3.0, 3.0};
    const Ints maxa = {1, 2, 4};
    std::ostringstream out;
    set_console(&out);
    ILANG = c.ilang;
    SKYLDL(a.data(), rhs.data(), maxa.data(), 2, 3, 1);
    SKYLDL(a.data(), rhs.data(), maxa.data(), 2, 3, 2);
    ILANG = 1;
    set_console(nullptr);
    EXPECT_EQ(out.str(), c.text) << "ILANG " << c.ilang;
    EXPECT_DOUBLE_EQ(rhs[0], 1.0);
    EXPECT_DOUBLE_EQ(rhs[1], 1.0);
  }
}

TEST(SkylineLDL, TinyDivisorBecomesTheThreshold) {
  // [1E-16 1; 1 1]: column 2 divides by A11 = 1E-16, which is stored as
  // 1.0E-15; a divisor that small but not zero is no stop.
  Reals a = {1.0E-16, 1.0, 1.0}, rhs = {1.0, 2.0};
  const Ints maxa = {1, 2, 4};
  std::ostringstream out;
  set_console(&out);
  ILANG = 1;
  SKYLDL(a.data(), rhs.data(), maxa.data(), 2, 3, 1);
  set_console(nullptr);
  EXPECT_EQ(a[0], 1.0E-15);
  EXPECT_EQ(a[2], 1.0 / 1.0E-15);
  EXPECT_EQ(a[1], 1.0 - 1.0 / 1.0E-15);
  // The pivot of equation 2, 1 - 1.0E15, is reported.
  EXPECT_EQ(out.str().find("EQUATION NUM.   1"), std::string::npos);
  EXPECT_NE(out.str().find("EQUATION NUM.   2"), std::string::npos);
}

TEST(SkylineLDL, ZeroPivotWithTermsIsNotedAfterItsReport) {
  // Equation 1 is DOF kind 4 of node 1, equation 2 kind 1 of node 1.
  Ints id(11, 0);
  id[3] = 1;
  id[0] = 2;
  const EquationOwners owners{id.data(), 1};
  struct Case {
    const char* name;
    Reals a;
    int equation;  // of the zero pivot, 0 for none
  };
  const Case cases[] = {
      {"zero pivot before its coupling, [0 1; 1 1]", {0.0, 1.0, 1.0}, 1},
      {"pivot that cancels, [1 1; 1 1]", {1.0, 1.0, 1.0}, 2},
      {"negative pivot, [1 2; 2 1]", {1.0, 1.0, 2.0}, 0},
  };
  const Ints maxa = {1, 2, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reals a = c.a, rhs = {1.0, 1.0};
    std::ostringstream out;
    set_console(&out);
    ILANG = 1;
    SKYLDL(a.data(), rhs.data(), maxa.data(), 2, 3, 1, &owners);
    set_console(nullptr);
    EXPECT_NE(out.str().find("PIVOT IS NOT POSITIVE FOR EQUATION NUM."), std::string::npos);
    EXPECT_EQ(LASTPIVOT.equation, c.equation);
    if (c.equation != 0) {
      EXPECT_EQ(LASTPIVOT.node, 1);
      EXPECT_EQ(LASTPIVOT.kind, c.equation == 1 ? 4 : 1);
    }
  }
  LASTPIVOT = ZeroPivot{};
}

}  // namespace
}  // namespace zirf
