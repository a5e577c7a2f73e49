#include "fluid_tet/tet_segregated_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/surface_index.h"
#include "tet_element_fixture.h"

using namespace zirf;
using namespace zirf::tettest;

namespace {

struct Formed {
  TetSegrSums W;
  std::vector<double> K, F;
  int NE = 0;
  double k(int r, int c) const { return K[(c - 1) * NE + (r - 1)]; }
};

TetSegrSettings settings(TetSegrForm form, double PENALT, int METOD = 4, int IPMASK = 0) {
  TetSegrSettings S;
  S.FORM = form;
  S.PENALT = PENALT;
  S.GUSM = 1.3;
  S.AMI = 0.7;
  S.AKT = 0.4;
  S.CC = 2.0;
  S.FB2 = 0.5;
  S.FB3 = -0.25;
  S.METOD = METOD;
  S.IPMASK = IPMASK;
  return S;
}

Formed form(const TetSegrSettings& S, const TetElement& E, const double* UBAR = nullptr,
            const TetFaces* faces = nullptr) {
  Formed out;
  TetDetReport rep;
  tet_segregated_integrals(S, E, faces, out.W, rep);
  std::vector<double> zero(kTetVectorRoom, 0.0);
  out.K.assign(kTetMaxUnknowns * kTetMaxUnknowns, 0.0);
  out.F.assign(kTetMaxUnknowns, 0.0);
  out.NE =
      tet_segregated_system(S, E, UBAR ? UBAR : zero.data(), out.W, out.K.data(), out.F.data());
  return out;
}

// A flow through the element that is not a solution of anything.
void stir(TetElement& E) {
  for (int i = 1; i <= E.N; ++i)
    for (int a = 1; a <= 3; ++a) {
      const double x = tet_x(E.X, i, 1), y = tet_x(E.X, i, 2), z = tet_x(E.X, i, 3);
      E.U[tet_u(E.N, a, i) - 1] = a == 1 ? y * y + 0.3 * z : a == 2 ? 0.5 * x - z : x * y + 0.1;
    }
  for (int k = 1; k <= E.NP4; ++k) E.U[tet_p(E.N, k) - 1] = 0.2 * k;
}

// The pressure operator is symmetric for every kind and an element Laplacian
// (rows summing to zero) for 4 functions; G, L and the penalty blocks are
// formed by the penalty factor as the loops need them.
TEST(TetSegregatedTerms, PressureOperatorAndBlocksByPenaltyFactor) {
  struct Case {
    int N;
    double PENALT;
  };
  for (const Case c :
       {Case{4, 0.0}, Case{10, 0.0}, Case{11, 0.0}, Case{4, 0.5}, Case{10, 0.5}, Case{4, 2.0}}) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << " PENALT " << c.PENALT);
    std::vector<double> CCORD;
    TetElement E = make_element(c.N, CCORD);
    stir(E);
    const Formed f = form(settings(TetSegrForm::SEGREGATED, c.PENALT), E);
    const int P = E.NP4;
    double lmax = 0.0, gmax = 0.0, bmax = 0.0;
    for (int k = 0; k < P; ++k) {
      double row = 0.0;
      for (int l = 0; l < P; ++l) {
        EXPECT_NEAR(f.W.L[k][l], f.W.L[l][k], 1e-14 * (1 + std::abs(f.W.L[k][l])));
        row += f.W.L[k][l];
        lmax = std::max(lmax, std::abs(f.W.L[k][l]));
      }
      if (c.N == 4) {
        EXPECT_NEAR(row, 0.0, 1e-13 * lmax);
      }
    }
    for (int a = 0; a < 3; ++a)
      for (int i = 0; i < c.N; ++i) {
        for (int k = 0; k < P; ++k) gmax = std::max(gmax, std::abs(f.W.G[a][i][k]));
        for (int j = 0; j < c.N; ++j) bmax = std::max(bmax, std::abs(f.W.B[a][a][i][j]));
      }
    EXPECT_EQ(gmax > 0.0, c.PENALT < 1.0);
    EXPECT_EQ(lmax > 0.0, c.PENALT < 1.0);
    EXPECT_EQ(bmax > 0.0, c.PENALT > 0.0);
    // In the pressure pass only L reaches the pressure rows.
    for (int k = 1; k <= P; ++k)
      for (int l = 1; l <= P; ++l)
        EXPECT_EQ(f.k(tet_p(c.N, k), tet_p(c.N, l)), f.W.L[k - 1][l - 1]);
  }
}

// A uniform pressure over an element at rest whose four faces are all loaded
// pushes on each face as much as the pressure gradient term pulls: no load on
// any node, in corner order A (4 functions) and B (10, whose pressure
// functions are the vertex functions), with either orientation.
TEST(TetSegregatedTerms, UniformPressureAtRestPutsNoLoadOnTheNodes) {
  for (const int N : {4, 10})
    for (const bool negative : {false, true}) {
      SCOPED_TRACE(testing::Message() << "N " << N << (negative ? " negative" : ""));
      std::vector<double> CCORD;
      TetElement E = make_element(N, CCORD, negative);
      for (int k = 1; k <= E.NP4; ++k) E.U[tet_p(N, k) - 1] = 3.0;
      const int faces[4][3] = {{1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {2, 3, 4}};
      std::vector<int32_t> NGPSIL(8 * 4, 0);
      for (int f = 0; f < 4; ++f) {
        NGPSIL[8 * f] = 1;
        for (int v = 0; v < 3; ++v) NGPSIL[8 * f + 1 + v] = faces[f][v];
      }
      const SurfaceIndex index(NGPSIL.data(), 4, 1);
      const double held[4] = {3.0, 3.0, 3.0, 3.0};
      const TetFaces listed{index, NGPSIL.data(), CCORD.data(), held};
      for (int mask : {1, 2, 3}) {
        TetSegrSettings S = settings(TetSegrForm::SEGREGATED, 0.0, 4, mask);
        S.FB2 = S.FB3 = 0.0;
        const Formed f = form(S, E, nullptr, &listed);
        double load = 0.0, push = 0.0;
        for (int i = 1; i <= N; ++i) {
          load = std::max(load, std::abs(f.F[tet_u(N, mask, i) - 1]));
          push = std::max(push, std::abs(f.W.FACE.T[(mask - 1) * N + i - 1]));
        }
        // The volume factor of 4 functions carries the single-precision sixth
        // (relative 3e-8 off 1/6); the face area does not.
        EXPECT_GT(push, 0.1);
        EXPECT_LT(load, (N == 4 ? 1e-7 : 1e-13) * push) << "mask " << mask;
      }
    }
}

// A listed face's viscous traction grows with the pass component's own
// velocities: its derivative enters the pass's block, and its partner on the
// right-hand side keeps the current values a fixed point, so that at them the
// pass equation differs from the one without faces by the face load alone.
TEST(TetSegregatedTerms, ListedFacesEnterThePassBlockAndKeepTheFixedPoint) {
  struct Case {
    TetSegrForm form;
    int N;
    double PENALT;
  };
  const std::vector<int32_t> NGPSIL = {1, 4, 2, 1, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0};
  const SurfaceIndex index(NGPSIL.data(), 2, 1);
  const double held[4] = {0.7, -0.3, 1.1, 0.4};
  for (const Case c :
       {Case{TetSegrForm::SEGREGATED, 4, 0.0}, Case{TetSegrForm::SEGREGATED, 10, 0.0},
        Case{TetSegrForm::SPLIT_ROW, 4, 2.0}})
    for (const int mask : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "N " << c.N << " PENALT " << c.PENALT << " mask " << mask);
      std::vector<double> CCORD;
      TetElement E = make_element(c.N, CCORD);
      stir(E);
      const TetFaces listed{index, NGPSIL.data(), CCORD.data(), held};
      const TetSegrSettings S = settings(c.form, c.PENALT, 4, mask);
      const Formed with = form(S, E, nullptr, &listed), without = form(S, E);
      const int N = c.N;
      double block = 0.0;
      for (int i = 1; i <= N; ++i) {
        const int r = tet_u(N, mask, i);
        double rw = -with.F[r - 1], ro = -without.F[r - 1];
        for (int j = 1; j <= N; ++j) {
          const int col = tet_u(N, mask, j);
          EXPECT_NEAR(with.k(r, col) - without.k(r, col), -with.W.FACE.DU[i - 1][j - 1], 1e-13);
          block = std::max(block, std::abs(with.W.FACE.DU[i - 1][j - 1]));
          rw += with.k(r, col) * E.U[col - 1];
          ro += without.k(r, col) * E.U[col - 1];
        }
        EXPECT_NEAR(rw, ro - with.W.FACE.T[(mask - 1) * N + i - 1], 1e-12) << "row " << r;
      }
      EXPECT_GT(block, 1e-2);
    }
}

// A prescribed value enters the rows of its own kind through minus its column
// of the pass's block, and no other row: velocities in a velocity pass,
// pressures in the pressure pass.
TEST(TetSegregatedTerms, PrescribedValuesMoveToTheRightHandSide) {
  struct Case {
    TetSegrForm form;
    int N;
    double PENALT;
    int mask, kind, node;
  };
  const Case cases[] = {{TetSegrForm::SEGREGATED, 4, 0.0, 2, 2, 3},
                        {TetSegrForm::SEGREGATED, 10, 0.5, 1, 1, 7},
                        {TetSegrForm::SEGREGATED, 4, 0.0, 0, 4, 2},
                        {TetSegrForm::SPLIT_ROW, 4, 5.0, 3, 3, 1},
                        {TetSegrForm::SPLIT_ROW, 4, 0.5, 0, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << " mask " << c.mask << " kind " << c.kind);
    std::vector<double> CCORD;
    TetElement E = make_element(c.N, CCORD);
    stir(E);
    const TetSegrSettings S = settings(c.form, c.PENALT, 4, c.mask);
    const Formed plain = form(S, E);
    std::vector<double> UBAR(kTetVectorRoom, 0.0);
    const int col = c.kind == 4 ? tet_p(c.N, c.node) : tet_u(c.N, c.kind, c.node);
    UBAR[col - 1] = 1.7;
    // A prescribed value of another kind changes nothing in these rows.
    const int other = c.kind == 1 ? tet_u(c.N, 2, 1) : tet_u(c.N, 1, 2);
    UBAR[other - 1] = -4.0;
    const Formed lifted = form(S, E, UBAR.data());
    const int first = c.kind == 4 ? 3 * c.N + 1 : (c.kind - 1) * c.N + 1;
    const int last = c.kind == 4 ? 3 * c.N + E.NP4 : c.kind * c.N;
    double moved = 0.0;
    for (int r = first; r <= last; ++r) {
      EXPECT_NEAR(lifted.F[r - 1] - plain.F[r - 1], -plain.k(r, col) * 1.7, 1e-12) << "row " << r;
      moved += std::abs(plain.k(r, col));
    }
    EXPECT_GT(moved, 1e-3);
  }
}

// Edge cases of the tetrahedron of the split rows (4 functions).
TEST(TetSegregatedTerms, SplitRowTetrahedron) {
  std::vector<double> CCORD;
  TetElement E = make_element(4, CCORD);
  const int N = 4;
  auto pressure_rows_zero = [&](const Formed& f) {
    for (int q = 1; q <= 4; ++q) {
      EXPECT_EQ(f.F[tet_p(N, q) - 1], 0.0);
      for (int c = 1; c <= f.NE; ++c) EXPECT_EQ(f.k(tet_p(N, q), c), 0.0);
    }
  };
  {
    SCOPED_TRACE("penalty form, PENALT >= 1: no coupling, no pressure equations");
    stir(E);
    const Formed f = form(settings(TetSegrForm::SPLIT_ROW, 2.0, 4, 0), E);
    EXPECT_EQ(f.NE, 20);
    pressure_rows_zero(f);
    EXPECT_NE(f.k(tet_u(N, 1, 1), tet_u(N, 2, 3)), 0.0);  // penalty cross block
  }
  {
    SCOPED_TRACE("0 < PENALT < 1 in the pressure pass: coupling, penalty and L");
    const Formed f = form(settings(TetSegrForm::SPLIT_ROW, 0.5, 4, 0), E);
    EXPECT_NE(f.k(tet_u(N, 2, 2), tet_p(N, 3)), 0.0);
    EXPECT_EQ(f.k(tet_u(N, 2, 2), tet_p(N, 3)), f.k(tet_p(N, 3), tet_u(N, 2, 2)));
    EXPECT_NE(f.k(tet_u(N, 1, 1), tet_u(N, 3, 2)), 0.0);
    EXPECT_NE(f.W.L[0][1], 0.0);
    EXPECT_NE(f.F[tet_p(N, 1) - 1], 0.0);
  }
  {
    SCOPED_TRACE("another scheme: no L, no pressure right-hand side or pressure load");
    const Formed f = form(settings(TetSegrForm::SPLIT_ROW, 0.0, 1, 0), E);
    const Formed g = form(settings(TetSegrForm::SPLIT_ROW, 0.0, 4, 1), E);
    EXPECT_NE(f.k(tet_u(N, 1, 1), tet_p(N, 1)), 0.0);
    for (int q = 1; q <= 4; ++q) {
      EXPECT_EQ(f.F[tet_p(N, q) - 1], 0.0);
      for (int l = 1; l <= 4; ++l) EXPECT_EQ(f.k(tet_p(N, q), tet_p(N, l)), 0.0);
    }
    // The velocity pass of the segregated scheme takes the current pressures.
    double moved = 0.0;
    for (int i = 1; i <= N; ++i)
      moved += std::abs(g.F[tet_u(N, 1, i) - 1] - f.F[tet_u(N, 1, i) - 1]);
    EXPECT_GT(moved, 1e-3);
  }
  {
    SCOPED_TRACE("steady and transient with U = U0");
    TetSegrSettings S = settings(TetSegrForm::SPLIT_ROW, 0.5, 4, 2);
    const Formed steady = form(S, E);
    for (int p = 0; p < kTetVectorRoom; ++p) E.U0[p] = E.U[p];
    S.NSTAC = 0;
    S.DT = 0.01;
    const Formed transient = form(S, E);
    for (int r = 1; r <= 20; ++r) EXPECT_NEAR(transient.F[r - 1], steady.F[r - 1], 1e-13) << r;
    EXPECT_NEAR(transient.k(1, 2) - steady.k(1, 2), steady.W.M[0][1] / 0.01, 1e-12);
    EXPECT_NEAR(transient.k(17, 18) - steady.k(17, 18), 2.0 * steady.W.M[0][1] / 0.01, 1e-12);
  }
  {
    SCOPED_TRACE("at rest, no loads: no right-hand side");
    std::fill(std::begin(E.U), std::end(E.U), 0.0);
    TetSegrSettings S = settings(TetSegrForm::SPLIT_ROW, 0.0, 4, 0);
    S.FB2 = S.FB3 = 0.0;
    for (int mask = 0; mask <= 3; ++mask) {
      S.IPMASK = mask;
      const Formed f = form(S, E);
      for (int r = 1; r <= 20; ++r) EXPECT_EQ(f.F[r - 1], 0.0);
    }
  }
  {
    SCOPED_TRACE("ALFA 0.5 halves the terms it scales");
    stir(E);
    TetSegrSettings S = settings(TetSegrForm::SPLIT_ROW, 0.5, 4, 0);
    S.NSTAC = 0;
    S.DT = 0.1;
    const Formed one = form(S, E);
    S.ALFA = 0.5;
    const Formed half = form(S, E);
    const double M01 = one.W.M[0][1] / 0.1;
    EXPECT_NEAR(half.k(1, 2) - M01, 0.5 * (one.k(1, 2) - M01), 1e-13);
    EXPECT_NEAR(half.k(1, 6), 0.5 * one.k(1, 6), 1e-13);    // penalty cross block
    EXPECT_NEAR(half.k(1, 13), 0.5 * one.k(1, 13), 1e-13);  // coupling
    EXPECT_NEAR(half.k(17, 18) - 2.0 * M01, 0.5 * (one.k(17, 18) - 2.0 * M01), 1e-13);
    EXPECT_EQ(half.k(13, 14), one.k(13, 14));  // L
    // Without prescribed values F does not depend on ALFA.
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(half.F[r - 1], one.F[r - 1]) << r;
  }
}

}  // namespace
