// The tetrahedral macro-element loop FLUTET15: its reduction and condensation
// against a dense computation, linear flows at the centroid, both vertex
// orientations, the solver paths and its refusals.
#include "outside/fluid_hex/tet15_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "fluid_tet/tet_box_mesh.h"
#include "outside/older_hex_fixture.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::tettest::Solver;
using zirf::tettest::TetBox;

namespace {

class MacroTet : public hextest::OlderLoopTest {
 protected:
  void TearDown() override {
    SOLPTR.ISPARS = 0;
    OlderLoopTest::TearDown();
  }
};

void clear_system(TetBox& m) {
  std::fill(m.SKYA, m.SKYA + std::max(1, m.NWK), 0.0);
  std::fill(m.SKYL, m.SKYL + std::max(1, m.NWK), 0.0);
  std::fill(m.RHSX, m.RHSX + std::max(1, m.NEQ), 0.0);
}

// Some velocities of both levels on every node.
void some_velocities(TetBox& m) {
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) {
      CURVAL(m.GNODE, k, n) = 0.3 * std::sin(0.7 * n + 1.3 * k);
      PREVVAL(m.GNODE, k, n) = 0.2 * std::cos(0.4 * n + 0.9 * k);
    }
}

// The macro system reduced by the interpolation T that the barycentric
// coordinates of each node's position give (the edge and face nodes move with
// the vertices; the centroid is its own), then the centroid condensed: the
// 12 x 12 S = K_cc - K_ci K_ii^-1 K_ic of T^T K T and f = F_c - K_ci K_ii^-1 F_i
// of T^T F, by Cramer's rule on the 3 x 3 block.
void reduced_schur(const Tet15Macro& M, const std::vector<double>& K, double* S, double* f) {
  auto X = [&](int q, int c) { return M.X[(c - 1) * 21 + q - 1]; };
  // Barycentric coordinates: solve [X2-X1 X3-X1 X4-X1] mu = x - X1.
  double J[3][3];
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 3; ++k) J[c][k] = X(k + 2, c + 1) - X(1, c + 1);
  auto det3 = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double D = det3(J);
  std::vector<double> T(45 * 15, 0.0);  // T(p, a) at (a - 1) 45 + p - 1
  for (int q = 1; q <= 15; ++q) {
    double lambda[4];
    double rest = 1.0;
    for (int k = 0; k < 3; ++k) {
      double Jk[3][3];
      for (int c = 0; c < 3; ++c)
        for (int j = 0; j < 3; ++j) Jk[c][j] = j == k ? X(q, c + 1) - X(1, c + 1) : J[c][j];
      lambda[k + 1] = det3(Jk) / D;
      rest -= lambda[k + 1];
    }
    lambda[0] = rest;
    for (int c = 1; c <= 3; ++c) {
      const int p = 3 * (q - 1) + c;
      if (q == 15) {
        T[(12 + c - 1) * 45 + p - 1] = 1.0;
        continue;
      }
      for (int v = 1; v <= 4; ++v) T[(3 * (v - 1) + c - 1) * 45 + p - 1] = lambda[v - 1];
    }
  }
  double R[15][15] = {}, r[15] = {};
  for (int a = 0; a < 15; ++a) {
    for (int p = 0; p < 45; ++p) r[a] += T[a * 45 + p] * M.FE[p];
    for (int b = 0; b < 15; ++b)
      for (int p = 0; p < 45; ++p)
        for (int q = 0; q < 45; ++q) R[a][b] += T[a * 45 + p] * K[q * 45 + p] * T[b * 45 + q];
  }
  double A[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) A[i][j] = R[12 + i][12 + j];
  const double DA = det3(A);
  // Solves A y = rhs by Cramer's rule.
  auto solve = [&](const double rhs[3], double y[3]) {
    for (int k = 0; k < 3; ++k) {
      double Ak[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) Ak[i][j] = j == k ? rhs[i] : A[i][j];
      y[k] = det3(Ak) / DA;
    }
  };
  for (int c = 0; c < 13; ++c) {
    double rhs[3], y[3];
    for (int i = 0; i < 3; ++i) rhs[i] = c < 12 ? R[12 + i][c] : r[12 + i];
    solve(rhs, y);
    for (int row = 0; row < 12; ++row) {
      double s = c < 12 ? R[row][c] : r[row];
      for (int i = 0; i < 3; ++i) s -= R[row][12 + i] * y[i];
      if (c < 12) S[c * 12 + row] = s;
      else f[row] = s;
    }
  }
}

double largest(const double* a, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s = std::max(s, std::fabs(a[i]));
  return s;
}

TEST_F(MacroTet, AssembledBlockIsTheReducedAndCondensedMacroSystem) {
  // One tetrahedron, transient Navier-Stokes terms and both penalties: the
  // assembled block and vector against the dense 45 x 45 macro system reduced
  // by the barycentric interpolation of its edge and face nodes, with the
  // centroid condensed. Every vertex free; then the face of vertices 1, 2, 3
  // fixed, leaving the block of vertex 4.
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall" : "free");
    TetBox m(4, 1, 1, 1, 1.0, 1.2, 0.9);
    const int32_t* row = m.row(1);
    auto on_wall = [&](int n) { return wall && (n == row[0] || n == row[1] || n == row[2]); };
    m.number([&](int n, int k) { return k >= 4 || on_wall(n); });
    m.GUSM = 1.1;
    m.AMI = 0.3;
    m.fb2 = 0.4;
    m.fb3 = -0.7;
    some_velocities(m);
    LOOPARGS3D la = m.args(2.0, 0, 0, 0.1, 0.8);
    la.NET = 1;

    std::vector<double> K(45 * 45);
    auto M = std::make_unique<Tet15Macro>();
    tet15_macro(la, 0.8, 0, 1, *M, K.data());
    double S[144], f[12];
    reduced_schur(*M, K, S, f);

    clear_system(m);
    FLUTET15(la, 0.8, 0, 0, 0);
    const double scale = largest(S, 144), fscale = largest(f, 12);
    ASSERT_GT(scale, 0.0);
    ASSERT_GT(fscale, 0.0);
    int compared = 0;
    for (int r = 1; r <= 12; ++r) {
      const int er = M->LM[r - 1];
      if (er <= 0) continue;
      EXPECT_NEAR(m.RHSX[er - 1], f[r - 1], 1e-10 * fscale) << r;
      for (int c = 1; c <= 12; ++c) {
        const int ec = M->LM[c - 1];
        if (ec <= 0) continue;
        EXPECT_NEAR(m.term(er, ec), S[(c - 1) * 12 + r - 1], 1e-10 * scale) << r << " " << c;
        ++compared;
      }
    }
    EXPECT_EQ(compared, wall ? 9 : 144);
  }
}

TEST_F(MacroTet, LinearVelocitiesLeaveNoResidualAtTheCentroid) {
  // The centroid's functions vanish on the element's boundary, so a linear
  // Stokes flow (no density, no penalty) leaves its rows of the macro vector
  // empty, whatever the vertex order; the edge and face nodes keep the
  // boundary flux of the field.
  for (const bool negative : {false, true}) {
    TetBox m(4, 1, 1, 1, 1.0, 1.2, 0.9, negative);
    m.number([](int, int k) { return k >= 4; });
    m.GUSM = 0.0;
    m.AMI = 1.0;
    for (int n = 1; n <= m.NP; ++n) {
      CURVAL(m.GNODE, 1, n) = 2.0 * m.x(n, 2) + 0.5 * m.x(n, 3);
      CURVAL(m.GNODE, 2, n) = 0.3 * m.x(n, 1) - 0.7 * m.x(n, 3);
      CURVAL(m.GNODE, 3, n) = 0.4 * m.x(n, 1);
    }
    for (int e = 1; e <= m.NET; ++e) {
      std::vector<double> K(45 * 45);
      auto M = std::make_unique<Tet15Macro>();
      tet15_macro(m.args(0.0), 1.0, 0, e, *M, K.data());
      double flux = 0.0;
      for (int p = 13; p <= 42; ++p) flux = std::max(flux, std::fabs(M->FE[p - 1]));
      EXPECT_GT(flux, 0.01) << e;
      for (int p = 43; p <= 45; ++p) EXPECT_NEAR(M->FE[p - 1], 0.0, 1e-13) << e;
    }
  }
}

TEST_F(MacroTet, BothVertexOrdersAssembleOneSystem) {
  // The box numbered with negative orientation throughout, against the same
  // tetrahedra numbered positively and every other one then turned back:
  // the loop turns the positive ones itself, so the systems agree.
  auto build = [](TetBox& m) {
    m.number([&](int n, int k) { return k >= 4 || m.x(n, 2) == 0.0; });
    m.GUSM = 1.0;
    m.AMI = 0.2;
    some_velocities(m);
    clear_system(m);
    FLUTET15(m.args(1.0, 0, 0, 0.5), 1.0, 0, 0, 0);
  };
  TetBox one_way(4, 2, 2, 1, 1.0, 1.0, 0.5, true);
  TetBox mixed(4, 2, 2, 1, 1.0, 1.0, 0.5, false);
  for (int e = 2; e <= mixed.NET; e += 2) std::swap(mixed.row(e)[2], mixed.row(e)[3]);
  build(one_way);
  build(mixed);
  ASSERT_EQ(one_way.NEQ, mixed.NEQ);
  const double fscale = largest(one_way.RHSX, one_way.NEQ);
  double scale = 0.0;
  for (int r = 1; r <= one_way.NEQ; ++r) scale = std::max(scale, std::fabs(one_way.term(r, r)));
  ASSERT_GT(scale, 0.0);
  for (int r = 1; r <= one_way.NEQ; ++r) {
    EXPECT_NEAR(mixed.RHSX[r - 1], one_way.RHSX[r - 1], 1e-10 * fscale) << r;
    for (int c = 1; c <= one_way.NEQ; ++c)
      EXPECT_NEAR(mixed.term(r, c), one_way.term(r, c), 1e-10 * scale) << r << " " << c;
  }
}

TEST_F(MacroTet, MeshMovingWithTheFluidRemovesTheConvection) {
  // A uniform flow carried by a mesh that moves with it (vertex mesh
  // velocities equal to the flow's, interpolated to the inner nodes like the
  // velocities) assembles the system of the fluid at rest on a fixed mesh.
  const double c[3] = {0.7, -0.4, 0.25};
  auto system = [&](bool moving) {
    TetBox m(4, 2, 1, 1, 1.0, 0.8, 0.6);
    m.number([&](int n, int k) { return k >= 4 || m.x(n, 2) == 0.0; });
    m.GUSM = 1.3;
    m.AMI = 0.2;
    m.iale = moving ? 1 : 0;
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 3; ++k) {
        CURVAL(m.GNODE, k, n) = PREVVAL(m.GNODE, k, n) = moving ? c[k - 1] : 0.0;
        XYZ(m.VMESH, k, n) = c[k - 1];
      }
    clear_system(m);
    FLUTET15(m.args(1.0, 0, 0, 0.5), 1.0, 0, 0, 0);
    std::vector<double> out(m.RHSX, m.RHSX + m.NEQ);
    for (int r = 1; r <= m.NEQ; ++r)
      for (int q = 1; q <= m.NEQ; ++q) out.push_back(m.term(r, q));
    return out;
  };
  const auto rest = system(false), carried = system(true);
  ASSERT_EQ(rest.size(), carried.size());
  const double scale = largest(rest.data(), static_cast<int>(rest.size()));
  ASSERT_GT(scale, 0.0);
  for (size_t k = 0; k < rest.size(); ++k) EXPECT_NEAR(carried[k], rest[k], 1e-10 * scale) << k;
}

TEST_F(MacroTet, AssemblyPathsGiveOneSolution) {
  // Stokes flow (no density) under a sliding lid: a symmetric system, so the
  // nonsymmetric, symmetric and sparse paths give one solution.
  std::vector<double> x[3];
  const Solver solvers[3] = {Solver::NONSYM, Solver::SYM, Solver::SPARSE};
  for (int s = 0; s < 3; ++s) {
    TetBox m(4, 2, 2, 1, 1.0, 1.0, 0.5);
    m.number([&](int n, int k) { return k >= 4 || m.x(n, 2) == 0.0 || m.x(n, 2) == 1.0; },
             solvers[s]);
    m.GUSM = 0.0;
    m.AMI = 1.0;
    for (int n = 1; n <= m.NP; ++n)
      if (m.x(n, 2) == 1.0) CURVAL(m.GNODE, 1, n) = 1.0;
    SOLPTR.ISPARS = solvers[s] == Solver::SPARSE ? 1 : 0;
    clear_system(m);
    const LOOPARGSTET la = m.args(1.0);
    FLUTET15(la, 1.0, 0, la.ISYMSK, 0);
    m.solve_and_update();
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 3; ++k) x[s].push_back(CURVAL(m.GNODE, k, n));
  }
  const double scale = largest(x[0].data(), static_cast<int>(x[0].size()));
  ASSERT_GT(scale, 0.5);
  for (size_t k = 0; k < x[0].size(); ++k) {
    EXPECT_NEAR(x[1][k], x[0][k], 1e-10 * scale) << "symmetric " << k;
    EXPECT_NEAR(x[2][k], x[0][k], 1e-10 * scale) << "sparse " << k;
  }
}

TEST_F(MacroTet, RowsAndSystemsItCannotBuildStop) {
  struct Case {
    const char* name;
    int ndim, ndes;
    bool free_pressure, collapsed;
    std::string message;
  };
  const Case cases[] = {
      {"bubble rows", 5, 45, false, false,
       fline_text({"FLUTET15", ": ELEMENT ROWS OF NDIM=", 5, " NODES, THE MACRO-ELEMENT TAKES 4"})},
      {"small matrix", 4, 44, false, false,
       fline_text({"FLUTET15", ": ELEMENT MATRIX OF NDES=", 44, " CANNOT HOLD ", 45, " UNKNOWNS"})},
      {"free pressure", 4, 45, true, false,
       fline_text({"FLUTET15", ": NODE ", 1, " HAS A FREE EQUATION OF DOF KIND ", 4,
                   ", WHICH THE ELEMENTS OF THIS LOOP DO NOT HOLD"})},
      {"collapsed element", 4, 45, false, true,
       fline_text({"FLUTET15", ": INNER BLOCK OF ELEMENT ", 1, " IS SINGULAR, DETERMINANT=", 0.0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TetBox m(c.ndim, 1, 1, 1, 1.0, 1.0, 1.0);
    m.number([&](int n, int k) { return k == 5 || (k == 4 && !(c.free_pressure && n == 1)); });
    if (c.collapsed)
      for (int n = 1; n <= m.NP; ++n)
        for (int a = 1; a <= 3; ++a) XYZ(m.CCORD, a, n) = 0.0;
    LOOPARGS3D la = m.args(1.0);
    la.NDES = c.ndes;
    screen.str("");
    zirf::testing::expect_stop([&] { FLUTET15(la, 1.0, 0, 0, 0); });
    EXPECT_NE(screen.str().find(c.message), std::string::npos) << screen.str();
  }
}

}  // namespace
