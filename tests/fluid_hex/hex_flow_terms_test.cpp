// Element matrix and residual of one 8-node hexahedron against integrals done
// by hand, the exact Jacobian of the residual, and the defining identities.
#include "fluid_hex/hex8_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/records.h"
#include "fluid_hex/hex_flow_terms.h"
#include "fluid_hex/hex_test_mesh.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

constexpr int ND = 45;  // NDES of 3D groups

struct Element {
  Hex8Settings S;
  Hex8Data D{};
  Hex8Work W;
  std::vector<double> SKE = std::vector<double>(ND * ND);
  std::vector<double> FE = std::vector<double>(ND);
  int32_t NEL[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};

  Element() {
    reset_records();
    ILANG = 1;
    S.NEL = NEL;
    S.IUPW = 0;
    box_element(D.X, 1, 1, 1);
  }
  void run() { hex8_element(S, 1, D, nullptr, nullptr, W, SKE.data(), ND, FE.data()); }
  double K(int r, int c) const { return SKE[(c - 1) * ND + (r - 1)]; }
  double F(int r) const { return FE[r - 1]; }
};

int vel(int a, int i) { return hex_unknown(a, i); }

// One-dimensional factors of the box [0, L1] x [0, L2] x [0, L3] between two
// corners along direction c: stiffness (same or opposite end) and mass.
double k1(int c, int i, int j, double L) { return (corner(c, i) == corner(c, j) ? 1.0 : -1.0) / L; }
double m1(int c, int i, int j, double L) {
  return L * (corner(c, i) == corner(c, j) ? 1.0 / 3.0 : 1.0 / 6.0);
}

// Exact integral of grad N_i . grad N_j and of N_i N_j over the box.
double stiffness(int i, int j, const double* L) {
  return k1(1, i, j, L[0]) * m1(2, i, j, L[1]) * m1(3, i, j, L[2]) +
         m1(1, i, j, L[0]) * k1(2, i, j, L[1]) * m1(3, i, j, L[2]) +
         m1(1, i, j, L[0]) * m1(2, i, j, L[1]) * k1(3, i, j, L[2]);
}
double mass(int i, int j, const double* L) {
  return m1(1, i, j, L[0]) * m1(2, i, j, L[1]) * m1(3, i, j, L[2]);
}

// The Gauss points are single-precision roundings; integrals agree to ~1e-7.
constexpr double kRule = 2e-7;

TEST(HexFlowTerms, BoxStokesConductionMassAndCouplingIntegrals) {
  Element e;
  const double L[3] = {1.0, 2.0, 0.5};
  box_element(e.D.X, L[0], L[1], L[2]);
  e.D.RHO = 3.0;
  e.D.CP = 1.5;
  e.D.COND = 2.0;
  e.D.AMI = 0.7;
  e.S.NSTAC = 0;
  e.S.DT = 0.25;
  e.S.PENALT = 0.0;
  e.S.ALFA = 0.5;
  e.run();  // all values at rest: no convection, no Newton terms
  for (int i = 1; i <= 8; ++i) {
    for (int j = 1; j <= 8; ++j) {
      const double Kij = stiffness(i, j, L), Mij = mass(i, j, L);
      for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) {
          const double want = a == b ? 0.5 * 0.7 * Kij + 4.0 * 3.0 * Mij : 0.0;
          EXPECT_NEAR(e.K(vel(a, i), vel(b, j)), want, kRule) << i << j << a << b;
        }
      EXPECT_NEAR(e.K(hex_unknown(5, i), hex_unknown(5, j)),
                  0.5 * 2.0 * Kij + 1.5 * 4.0 * 3.0 * Mij, kRule);
      EXPECT_EQ(e.K(hex_unknown(4, i), hex_unknown(4, j)), 0.0);
    }
    // -integral of dN_i/dx_a: the face area opposite the direction over 4,
    // signed by the corner's side; the same in each of the 8 pressure columns.
    const double area[3] = {L[1] * L[2], L[0] * L[2], L[0] * L[1]};
    for (int a = 1; a <= 3; ++a)
      for (int k = 1; k <= 8; ++k) {
        const double g = -0.5 * corner(a, i) * area[a - 1] / 4.0;
        EXPECT_NEAR(e.K(vel(a, i), hex_unknown(4, k)), g, kRule);
        EXPECT_NEAR(e.K(hex_unknown(4, k), vel(a, i)), g, kRule);
      }
  }
  for (int r = 1; r <= 40; ++r) EXPECT_NEAR(e.F(r), 0.0, 1e-15);
}

TEST(HexFlowTerms, MatrixIsTheExactJacobianOfTheResidual) {
  // Distorted element, every term switched on except the two that the
  // matrix leaves out on purpose (viscosity law, balancing diffusion).
  Element e;
  box_element(e.D.X, 1, 1, 1, kDistortion);
  e.D.RHO = 1.3;
  e.D.CP = 0.8;
  e.D.COND = 0.6;
  e.D.AMI = 0.05;
  e.S.NSTAC = 0;
  e.S.DT = 0.1;
  e.S.PENALT = 0.5;  // pressure coupling and penalty terms together
  e.S.FB2 = 2.0;
  e.S.FB3 = -1.0;
  e.S.BETA = 0.4;  // the buoyancy's dependence on the temperatures
  e.S.TETAO = 0.2;
  for (int k = 0; k < 40; ++k) {
    e.D.U[k] = std::sin(1.7 * k + 0.3);
    e.D.U0[k] = std::cos(0.9 * k);
  }
  e.run();
  const std::vector<double> K = e.SKE;
  const double h = 1e-4;
  for (int c = 1; c <= 40; ++c) {
    const double keep = e.D.U[c - 1];
    e.D.U[c - 1] = keep + h;
    e.run();
    const std::vector<double> Fp = e.FE;
    e.D.U[c - 1] = keep - h;
    e.run();
    e.D.U[c - 1] = keep;
    for (int r = 1; r <= 40; ++r) {
      const double jac = -(Fp[r - 1] - e.FE[r - 1]) / (2 * h);
      EXPECT_NEAR(K[(c - 1) * ND + (r - 1)], jac, 1e-7 * (1 + std::fabs(jac))) << r << "," << c;
    }
  }
  // Nothing outside the 40 unknowns.
  for (int r = 41; r <= ND; ++r) {
    EXPECT_EQ(e.FE[r - 1], 0.0);
    for (int c = 1; c <= ND; ++c) EXPECT_EQ(K[(c - 1) * ND + (r - 1)], 0.0);
  }
}

TEST(HexFlowTerms, RigidTranslationLeavesNoMomentumResidual) {
  // Convection, viscosity with balancing diffusion and penalty all vanish
  // for a uniform velocity, on a distorted element.
  Element e;
  box_element(e.D.X, 1, 1, 1, kDistortion);
  e.D.RHO = 2.0;
  e.D.AMI = 0.3;
  e.S.IUPW = 1;
  e.S.PENALT = 1.0e4;
  for (int i = 1; i <= 8; ++i) {
    e.D.U[vel(1, i) - 1] = 1.0;
    e.D.U[vel(2, i) - 1] = -2.0;
    e.D.U[vel(3, i) - 1] = 0.5;
  }
  e.run();
  for (int r = 1; r <= 24; ++r) EXPECT_NEAR(e.F(r), 0.0, 1e-9) << r;
  // Penalty form: no velocity-pressure coupling at all.
  for (int k = 1; k <= 8; ++k)
    for (int r = 1; r <= 40; ++r) {
      EXPECT_EQ(e.K(r, hex_unknown(4, k)), 0.0);
      EXPECT_EQ(e.K(hex_unknown(4, k), r), 0.0);
    }
}

TEST(HexFlowTerms, StokesPartIsSymmetricOnADistortedElement) {
  Element e;
  box_element(e.D.X, 1, 1, 1, kDistortion);
  e.D.AMI = 1.0;
  e.D.COND = 1.0;
  e.S.PENALT = 0.5;
  e.run();
  for (int r = 1; r <= 40; ++r)
    for (int c = 1; c < r; ++c) EXPECT_NEAR(e.K(r, c), e.K(c, r), 1e-14) << r << "," << c;
}

TEST(HexFlowTerms, PenaltyUsesTheCentrePointOnly) {
  // Unit cube: at the centre dN_i/dx_a = r_i/4 (a = x), weight 8 x det 1/8.
  Element e;
  e.S.PENALT = 100.0;
  e.run();
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j)
      for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
          EXPECT_NEAR(e.K(vel(a, i), vel(b, j)), 100.0 * corner(a, i) * corner(b, j) / 16.0, 1e-12);
}

TEST(HexFlowTerms, ShearThinningLawAndBalancingDiffusion) {
  const double L[3] = {1, 1, 1};
  struct Case {
    const char* name;
    int indami, iupw;
    double ux_per_y, ux;  // u = ux + ux_per_y y
    double mu_eff;
  };
  // Uniform shear 2 y: strain-rate magnitude S = 1, viscosity from the law;
  // uniform flow 1 along x with upwinding: mu + 2.5e-5 x diagonal x |v|.
  const Case cases[] = {
      {"law at S = 1", 1, 0, 2.0, 0.0, 0.0039567},
      {"law at rest", 1, 1, 0.0, 0.0, 0.01},
      {"balancing", 0, 1, 0.0, 1.0, 0.01 + 2.5e-5 * std::sqrt(3.0)},
  };
  for (const Case& c : cases) {
    Element e;
    e.D.AMI = 0.01;
    e.S.INDAMI = c.indami;
    e.S.IUPW = c.iupw;
    for (int i = 1; i <= 8; ++i) e.D.U[vel(1, i) - 1] = c.ux + c.ux_per_y * xc(e.D.X, i, 2);
    e.run();
    EXPECT_NEAR(e.D.AMI, c.indami == 1 ? c.mu_eff : 0.01, 5e-8) << c.name;
    for (int i = 1; i <= 8; ++i)
      for (int j = 1; j <= 8; ++j)
        EXPECT_NEAR(e.K(vel(3, i), vel(3, j)), c.mu_eff * stiffness(i, j, L), 5e-8) << c.name;
  }
}

// The Boussinesq body force rho g (1 - BETA (T - TETAO)) at a uniform
// temperature T, along y and z only; T = 0 is the force of a model without
// temperatures.
TEST(HexFlowTerms, BodyForceLoadsOnlyTheYAndZRowsAndFallsAsTheTemperatureRises) {
  for (const double T : {0.0, 1.0, 4.0}) {
    SCOPED_TRACE(T);
    Element e;
    e.D.RHO = 2.0;
    e.S.FB2 = 9.0;
    e.S.FB3 = -3.0;
    e.S.BETA = 0.5;
    e.S.TETAO = 2.0;
    for (int i = 1; i <= 8; ++i) e.D.U[hex_unknown(5, i) - 1] = T;
    e.run();
    // integral of N_i over the unit cube is 1/8.
    const double rho = 2.0 * (1.0 - 0.5 * (T - 2.0));
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(e.F(vel(1, i)), 0.0);
      EXPECT_NEAR(e.F(vel(2, i)), 9.0 * rho / 8.0, kRule);
      EXPECT_NEAR(e.F(vel(3, i)), -3.0 * rho / 8.0, kRule);
    }
  }
}

TEST(HexFlowTerms, SteadyStepHasNoMassAndEqualLevelsNoMassResidual) {
  for (int nstac : {1, 0}) {
    Element e;
    e.D.RHO = 1.0;
    e.D.CP = 1.0;
    e.S.NSTAC = nstac;
    e.S.DT = 0.5;
    for (int i = 1; i <= 8; ++i) e.D.U[hex_unknown(5, i) - 1] = e.D.U0[hex_unknown(5, i) - 1] = 7.0;
    e.run();
    const double L[3] = {1, 1, 1};
    EXPECT_NEAR(e.K(vel(1, 1), vel(1, 2)), nstac ? 0.0 : 2.0 * mass(1, 2, L), kRule);
    for (int r = 1; r <= 40; ++r) EXPECT_NEAR(e.F(r), 0.0, 1e-14) << nstac << " " << r;
  }
}

}  // namespace
