#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/tet_face.h"
#include "elements/tet_rules.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_face_loads.h"
#include "tet_element_fixture.h"

using namespace zirf;
using namespace zirf::tettest;

namespace {

struct Formed {
  std::vector<double> K, F;
  TetFlowSums sums;
  double k(int r, int c, int NE) const { return K[(c - 1) * NE + (r - 1)]; }
};

Formed form(const TetFlowSettings& S, const TetElement& E, bool rhs = true,
            const TetFaces* faces = nullptr) {
  Formed out;
  out.K.assign(E.NE * E.NE, -1.0);
  out.F.assign(E.NE, -1.0);
  TetDetReport rep;
  tet_coupled_element(S, E, faces, out.sums, out.K.data(), rhs ? out.F.data() : nullptr, rep);
  return out;
}

// Gradients of the volume coordinates of the corner tetrahedron (order A) and
// its volume, computed independently of the shape routines.
struct Linear {
  double grad[4][3];
  double V;
};
Linear linear(const TetElement& E) {
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 3; ++a) e[k][a] = tet_x(E.X, k + 2, a + 1) - tet_x(E.X, 1, a + 1);
  const double det = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                     e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                     e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
  Linear L;
  L.V = det / 6.0;
  // Rows of the inverse of the edge matrix (columns e_k) are grad r, s, t.
  const double inv[3][3] = {
      {(e[1][1] * e[2][2] - e[2][1] * e[1][2]) / det, (e[2][0] * e[1][2] - e[1][0] * e[2][2]) / det,
       (e[1][0] * e[2][1] - e[2][0] * e[1][1]) / det},
      {(e[2][1] * e[0][2] - e[0][1] * e[2][2]) / det, (e[0][0] * e[2][2] - e[2][0] * e[0][2]) / det,
       (e[2][0] * e[0][1] - e[0][0] * e[2][1]) / det},
      {(e[0][1] * e[1][2] - e[1][1] * e[0][2]) / det, (e[1][0] * e[0][2] - e[0][0] * e[1][2]) / det,
       (e[0][0] * e[1][1] - e[1][0] * e[0][1]) / det}};
  for (int a = 0; a < 3; ++a) {
    L.grad[0][a] = -(inv[0][a] + inv[1][a] + inv[2][a]);
    for (int k = 0; k < 3; ++k) L.grad[k + 1][a] = inv[k][a];
  }
  return L;
}

struct RestCase {
  double ALFA;
  int NSTAC;
  double DT;
};

// A 4-function element at rest in the mixed form: F = 0; velocity blocks
// ALFA mu grad.grad (+ rho M / DT), coupling ALFA G both ways, kind-5 block
// ALFA k grad.grad (+ c rho M / DT), pressure block zero.
TEST(TetCoupledTerms, LinearElementAtRestHasTheStokesAndConductionBlocks) {
  std::vector<double> CCORD;
  TetElement E = make_element(4, CCORD);
  const Linear L = linear(E);
  for (const RestCase c : {RestCase{1.0, 1, 1.0}, RestCase{0.5, 1, 1.0}, RestCase{1.0, 0, 0.1},
                           RestCase{0.5, 0, 0.2}}) {
    SCOPED_TRACE(testing::Message() << "ALFA " << c.ALFA << " NSTAC " << c.NSTAC);
    TetFlowSettings S;
    S.GUSM = 2.0;
    S.AMI = 0.3;
    S.CC = 5.0;
    S.AKT = 0.7;
    S.ALFA = c.ALFA;
    S.NSTAC = c.NSTAC;
    S.DT = c.DT;
    const Formed f = form(S, E);
    const int N = 4, NE = 20;
    for (double v : f.F) EXPECT_EQ(v, 0.0);
    const double mdt = c.NSTAC == 0 ? 1.0 / c.DT : 0.0;
    const double tol = 1e-7;  // the 4-point rule's tabulated coordinates
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= N; ++j) {
        double gg = 0.0;
        for (int a = 0; a < 3; ++a) gg += L.grad[i - 1][a] * L.grad[j - 1][a];
        const double mass = S.GUSM * L.V * (i == j ? 2.0 : 1.0) / 20.0;
        for (int a = 1; a <= 3; ++a)
          for (int b = 1; b <= 3; ++b) {
            const double want = a == b ? c.ALFA * S.AMI * L.V * gg + mass * mdt : 0.0;
            EXPECT_NEAR(f.k(tet_u(N, a, i), tet_u(N, b, j), NE), want, tol);
          }
        EXPECT_NEAR(f.k(tet_theta(N, i), tet_theta(N, j), NE),
                    c.ALFA * S.AKT * L.V * gg + S.CC * mass * mdt, tol);
        EXPECT_EQ(f.k(tet_p(N, i), tet_p(N, j), NE), 0.0);
      }
    for (int a = 1; a <= 3; ++a)
      for (int i = 1; i <= N; ++i)
        for (int q = 1; q <= 4; ++q) {
          const double G = -L.grad[i - 1][a - 1] * L.V / 4.0;
          EXPECT_NEAR(f.k(tet_u(N, a, i), tet_p(N, q), NE), c.ALFA * G, tol);
          EXPECT_NEAR(f.k(tet_p(N, q), tet_u(N, a, i), NE), c.ALFA * G, tol);
        }
  }
}

// The Boussinesq body force rho g (1 - BETA (T - TETAO)) at a uniform
// temperature T, along y and z only; T = 0 is the force of a model without
// temperatures.
TEST(TetCoupledTerms, GravityActsAlongYAndZOnlyAndFallsAsTheTemperatureRises) {
  struct Case {
    double g2, g3, T;
  };
  std::vector<double> CCORD;
  TetElement E = make_element(4, CCORD);
  const double V = linear(E).V;
  TetFlowSettings S;
  S.GUSM = 1.2;
  S.BETA = 0.01;
  S.TETAO = 20.0;
  for (const Case c : {Case{9.81, 0.0, 0.0}, Case{0.0, -3.0, 0.0}, Case{9.81, -3.0, 30.0},
                       Case{0.0, -3.0, 120.0}}) {
    SCOPED_TRACE(testing::Message() << c.g2 << " " << c.g3 << " T " << c.T);
    S.FB2 = c.g2;
    S.FB3 = c.g3;
    for (int i = 1; i <= 4; ++i) E.U[tet_theta(4, i) - 1] = c.T;
    const double rho = 1.2 * (1.0 - 0.01 * (c.T - 20.0));
    const Formed f = form(S, E);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(f.F[tet_u(4, 1, i) - 1], 0.0);
      EXPECT_NEAR(f.F[tet_u(4, 2, i) - 1], rho * c.g2 * V / 4.0, 1e-7);  // single-precision 1/6
      EXPECT_NEAR(f.F[tet_u(4, 3, i) - 1], rho * c.g3 * V / 4.0, 1e-7);
    }
  }
}

// Values that make every term of the element non-trivial.
void fill_values(TetElement& E, double scale) {
  for (int p = 1; p <= E.NE; ++p) {
    E.U[p - 1] = scale * std::sin(1.7 * p + 0.3);
    E.U0[p - 1] = scale * std::cos(0.9 * p);
  }
}

struct NewtonCase {
  int N;
  double PENALT;
};

// K is the derivative of -F with respect to the unknowns (ALFA 1): convection
// with its Newton terms, penalty, coupling, mass, the kind-5 block with its
// convection's dependence on the velocities, the buoyancy's dependence on
// kind 5 and the traction of listed faces (two faces, in either node order).
TEST(TetCoupledTerms, MatrixIsTheNewtonDerivativeOfTheResidual) {
  const std::vector<int32_t> NGPSIL = {1, 4, 2, 1, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0};
  const SurfaceIndex index(NGPSIL.data(), 2, 1);
  const double held[4] = {0.7, -0.3, 1.1, 0.4};
  for (const NewtonCase c :
       {NewtonCase{4, 0.0}, NewtonCase{5, -1.0}, NewtonCase{4, 100.0}, NewtonCase{5, 10.0},
        NewtonCase{8, 50.0}, NewtonCase{10, 0.0}, NewtonCase{10, 20.0}, NewtonCase{11, 30.0}})
    for (const bool listed : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "N " << c.N << " PENALT " << c.PENALT << (listed ? ", faces listed" : ""));
      std::vector<double> CCORD;
      TetElement E = make_element(c.N, CCORD);
      const TetFaces faces{index, NGPSIL.data(), CCORD.data(), held};
      const TetFaces* F = listed ? &faces : nullptr;
      fill_values(E, 0.8);
      TetFlowSettings S;
      S.GUSM = 1.3;
      S.AMI = 0.05;
      S.CC = 2.0;
      S.AKT = 0.4;
      S.PENALT = c.PENALT;
      S.NSTAC = 0;
      S.DT = 0.25;
      S.FB2 = 1.0;
      S.FB3 = -2.0;
      S.BETA = 0.3;
      S.TETAO = 0.5;
      const Formed base = form(S, E, true, F);
      if (listed) {
        double load = 0.0;
        for (int m = 0; m < 3 * c.N; ++m) load = std::max(load, std::abs(base.sums.FACE.T[m]));
        EXPECT_GT(load, 1e-2);
      }
      const int NE = E.NE;
      double worst = 0.0;
      for (int col = 1; col <= NE; ++col) {
        const double h = 1e-5;
        TetElement Ep = E, Em = E;
        Ep.U[col - 1] += h;
        Em.U[col - 1] -= h;
        const Formed fp = form(S, Ep, true, F), fm = form(S, Em, true, F);
        for (int r = 1; r <= NE; ++r) {
          const double dF = -(fp.F[r - 1] - fm.F[r - 1]) / (2 * h);
          const double Krc = base.k(r, col, NE);
          worst = std::max(worst, std::abs(dF - Krc) / (1.0 + std::abs(Krc)));
        }
      }
      EXPECT_LT(worst, 1e-7);
    }
}

TEST(TetCoupledTerms, OnlyLinearPressureKindsCoupleInTheMixedForm) {
  for (const int N : {8, 10, 11}) {
    SCOPED_TRACE(N);
    std::vector<double> CCORD;
    TetElement E = make_element(N, CCORD);
    fill_values(E, 0.5);
    TetFlowSettings S;
    S.GUSM = 1.0;
    S.AMI = 0.1;
    const Formed f = form(S, E);
    const int NE = E.NE;
    for (int q = 1; q <= E.NP4; ++q) {
      EXPECT_EQ(f.F[tet_p(N, q) - 1], 0.0);
      for (int c = 1; c <= NE; ++c) {
        EXPECT_EQ(f.k(tet_p(N, q), c, NE), 0.0);
        EXPECT_EQ(f.k(c, tet_p(N, q), NE), 0.0);
      }
    }
  }
}

// With a penalty no kind couples to the pressure, and the penalty residual of
// a divergence-free linear velocity field vanishes.
TEST(TetCoupledTerms, PenaltyResidualVanishesForDivergenceFreeLinearFlow) {
  for (const int N : {4, 5, 8, 10, 11}) {
    SCOPED_TRACE(N);
    std::vector<double> CCORD;
    TetElement E = make_element(N, CCORD);
    // u = (y + 2z, 3x - z, x + y), zero divergence, taken at every node
    // (the extra nodes included) so that every kind reproduces it.
    for (int i = 1; i <= N; ++i) {
      const double x = tet_x(E.X, i, 1), y = tet_x(E.X, i, 2), z = tet_x(E.X, i, 3);
      E.U[tet_u(N, 1, i) - 1] = y + 2 * z;
      E.U[tet_u(N, 2, i) - 1] = 3 * x - z;
      E.U[tet_u(N, 3, i) - 1] = x + y;
    }
    for (int q = 1; q <= E.NP4; ++q) E.U[tet_p(N, q) - 1] = 7.0;
    TetFlowSettings S;
    S.PENALT = 1.0e6;
    const Formed with = form(S, E);
    S.PENALT = 0.0;
    S.COUPLE = false;
    const Formed without = form(S, E);
    const int NE = E.NE;
    for (int r = 1; r <= 3 * N; ++r) EXPECT_NEAR(with.F[r - 1], without.F[r - 1], 1e-6) << r;
    for (int q = 1; q <= E.NP4; ++q)
      for (int c = 1; c <= NE; ++c) EXPECT_EQ(with.k(tet_p(N, q), c, NE), 0.0);
  }
}

TEST(TetCoupledTerms, TransientWithoutChangeGivesTheSteadyResidual) {
  std::vector<double> CCORD;
  TetElement E = make_element(5, CCORD);
  fill_values(E, 1.0);
  for (int p = 0; p < E.NE; ++p) E.U0[p] = E.U[p];
  TetFlowSettings S;
  S.GUSM = 1.0;
  S.AMI = 0.2;
  S.CC = 3.0;
  S.AKT = 0.5;
  const Formed steady = form(S, E);
  S.NSTAC = 0;
  S.DT = 0.01;
  const Formed transient = form(S, E);
  for (int r = 0; r < E.NE; ++r) EXPECT_NEAR(transient.F[r], steady.F[r], 1e-12) << r;
  // ALFA scales the matrix but not the mass, and leaves F alone.
  S.ALFA = 0.5;
  const Formed half = form(S, E);
  for (int r = 0; r < E.NE; ++r) EXPECT_EQ(half.F[r], transient.F[r]);
  const double m11 = transient.sums.M[0][0] / S.DT;
  EXPECT_NEAR(half.k(1, 1, E.NE) - m11, 0.5 * (transient.k(1, 1, E.NE) - m11), 1e-9);
}

// Face loads of an element whose four faces are all listed, under a uniform
// pressure at rest, sum to -p0 times the integral of the function gradients
// (divergence theorem), with the sign of the kind's volume factor - for every
// kind and both orientations of the vertex numbering.
TEST(TetFaceLoads, PressureOnAllFacesMatchesTheDivergenceTheorem) {
  for (const int N : {4, 5, 10, 11})
    for (const bool negative : {false, true}) {
      SCOPED_TRACE(testing::Message() << "N " << N << (negative ? " negative" : " positive"));
      std::vector<double> CCORD;
      TetElement E = make_element(N, CCORD, negative);
      const double p0 = 3.5;
      // Faces in shuffled node order, as a record may give them.
      std::vector<int32_t> NGPSIL = {1, 4, 3, 1, 0, 0, 0, 0, 1, 2, 4, 1, 0, 0, 0, 0,
                                     1, 3, 2, 1, 0, 0, 0, 0, 1, 4, 2, 3, 0, 0, 0, 0};
      const SurfaceIndex index(NGPSIL.data(), 4, 1);
      const double held[4] = {p0, p0, p0, p0};
      TetFaceTerms FT;
      TetDetReport rep;
      tet_face_loads(E, {index, NGPSIL.data(), CCORD.data(), held}, 0.1, FT, rep);
      const double* T = FT.T;
      // Reference: -p0 sum over an exact rule of w det grad N_i.
      std::vector<double> ref(3 * N, 0.0);
      TetPoint P;
      for (int k = 1; k <= 11; ++k) {
        double r, s, t, w;
        GAUSTET11(r, s, t, w, k);
        tet_volume_point(E, r, s, t, P, rep);
        for (int a = 1; a <= 3; ++a)
          for (int i = 1; i <= N; ++i)
            ref[(a - 1) * N + i - 1] -= p0 * 6.0 * w * P.DET * tet_pj(P.PJ, a, i);
      }
      for (int m = 0; m < 3 * N; ++m) EXPECT_NEAR(T[m], ref[m], 1e-6) << m;
    }
}

// Why the face list is reordered: taken in vertex order, the normals of two
// faces of a positively numbered element point into it.
TEST(TetFaceLoads, VertexOrderNormalsPointInwardOnTwoFaces) {
  std::vector<double> CCORD;
  TetElement E = make_element(4, CCORD);
  int inward = 0;
  for (int f = 0; f < 4; ++f) {
    double n[3];
    tet_face_normal(FN[f][0], FN[f][1], FN[f][2], CCORD.data(), n);
    const int o = FN_OPPOSITE[f];
    double d = 0.0;
    for (int a = 1; a <= 3; ++a) d += n[a - 1] * (tet_x(E.X, o, a) - tet_x(E.X, FN[f][0], a));
    inward += d > 0.0;
  }
  EXPECT_EQ(inward, 2);
}

TEST(TetFaceLoads, RecordsMatchByThreeVerticesOfTheirOwnElement) {
  std::vector<double> CCORD;
  TetElement E = make_element(4, CCORD);
  auto loads = [&](std::vector<int32_t> NGPSIL) {
    const SurfaceIndex index(NGPSIL.data(), static_cast<int>(NGPSIL.size() / 8), 2);
    const double held[4] = {2.0, 2.0, 2.0, 2.0};
    TetFaceTerms FT;
    TetDetReport rep;
    tet_face_loads(E, {index, NGPSIL.data(), CCORD.data(), held}, 0.0, FT, rep);
    return std::vector<double>(FT.T, FT.T + 12);
  };
  const auto once = loads({1, 1, 2, 4, 0, 0, 0, 0});
  // Face (1, 2, 4) loads its three vertices with -p0 n_out A / 3, none on 3.
  double n[3];
  const double twice_area = tet_face_normal(1, 2, 4, CCORD.data(), n);  // outward here
  for (int a = 0; a < 3; ++a) {
    for (int i : {1, 2, 4}) EXPECT_NEAR(once[a * 4 + i - 1], -2.0 * n[a] * twice_area / 6.0, 1e-12);
    EXPECT_NEAR(once[a * 4 + 2], 0.0, 1e-15);
  }
  const auto twice = loads({1, 1, 2, 4, 0, 0, 0, 0, 1, 4, 2, 1, 0, 0, 0, 0});
  const auto two_nodes = loads({1, 1, 2, 9, 0, 0, 0, 0});
  const auto other_element = loads({2, 1, 2, 4, 0, 0, 0, 0});
  for (int m = 0; m < 12; ++m) {
    EXPECT_NEAR(twice[m], 2.0 * once[m], 1e-12);
    EXPECT_EQ(two_nodes[m], 0.0);
    EXPECT_EQ(other_element[m], 0.0);
  }
}

}  // namespace
