#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "solid/solid_kernels.h"

using namespace zirf;

namespace {

double d(const double* D, int i, int j) { return D[(j - 1) * 6 + (i - 1)]; }

TEST(Elastmat, IsotropicMatrixOfTheFixedPoissonRatio) {
  double D[36];
  ELASTMAT(D, 1.0e6, 0.49);
  const double D11 = 1.0e6 * 0.51 / (1.49 * 0.02);
  EXPECT_NEAR(d(D, 1, 1), 1.7114e7, 1e3);
  EXPECT_NEAR(d(D, 1, 1), D11, 1e-6 * D11);
  // Lame's constants: lambda off the diagonal of the normal block, mu on the shear diagonal.
  const double lambda = 1.0e6 * 0.49 / (1.49 * 0.02), mu = 1.0e6 / (2 * 1.49);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      SCOPED_TRACE(testing::Message() << i << "," << j);
      if (i <= 3 && j <= 3) {
        EXPECT_NEAR(d(D, i, j), i == j ? D11 : lambda, 1e-9 * D11);
      } else if (i == j) {
        EXPECT_NEAR(d(D, i, j), mu, 1e-9 * mu);
      } else {
        EXPECT_EQ(d(D, i, j), 0.0);
      }
    }
  EXPECT_NEAR(d(D, 1, 2), d(D, 1, 1) * 0.49 / 0.51, 1e-15 * D11);
  EXPECT_NEAR(d(D, 4, 4), d(D, 1, 1) * (1 - 2 * 0.49) / 1.02, 1e-15 * D11);
}

// Packed position of (i, j), i <= j, 1-based.
int packed(int i, int j, int ND) { return (i - 1) * ND - (i - 1) * (i - 2) / 2 + (j - i); }

TEST(Integk, AddsTheWeightedProductToTheUpperTriangleOfTheTakenUnknowns) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int ND = 7, NR = 6, LDB = 8;
  std::vector<double> B(LDB * ND), D(LDB * NR);
  for (double& v : B) v = u(gen);
  for (double& v : D) v = u(gen);  // not symmetric: the orientation shows
  const int32_t LM[ND] = {3, 0, 1, 5, 0, 2, 4};
  const double W = 0.37;
  std::vector<double> SKP(ND * (ND + 1) / 2);
  for (size_t p = 0; p < SKP.size(); ++p) SKP[p] = 100.0 + p;  // what was there before
  const std::vector<double> before = SKP;
  INTEGK(SKP.data(), B.data(), D.data(), LM, W, ND, NR, LDB);
  for (int i = 1; i <= ND; ++i)
    for (int j = i; j <= ND; ++j) {
      SCOPED_TRACE(testing::Message() << i << "," << j);
      double want = before[packed(i, j, ND)];
      if (LM[i - 1] != 0 && LM[j - 1] != 0) {
        double s = 0.0;
        for (int l = 0; l < NR; ++l)
          for (int k = 0; k < NR; ++k)
            s += B[(i - 1) * LDB + l] * D[k * LDB + l] * B[(j - 1) * LDB + k];
        want += W * s;
      }
      EXPECT_NEAR(SKP[packed(i, j, ND)], want, 1e-12);
    }
}

struct SkylineCase {
  const char* name;
  int NEQ, NDIM;
  std::vector<int32_t> LEQ;  // one unknown per node
  std::vector<int32_t> NEL;  // rows of NDIM node words and a domain word
  std::vector<int32_t> heights;
};

TEST(Solskyh, ColumnHeightsFromTheSmallestEquationOfEachElement) {
  const std::vector<SkylineCase> cases = {
      // One element of equations 5, 7 and 9 (nodes 1..3 unnumbered below 5).
      {"one element", 9, 3, {5, 7, 9}, {1, 2, 3, 2}, {0, 0, 0, 0, 0, 0, 2, 0, 4}},
      {"no coupling", 3, 1, {1, 2, 3}, {1, 2, 2, 2, 3, 2}, {0, 0, 0}},
      // Node words of 0 and nodes without equations change nothing; the domain word does not
      // matter.
      {"empty words", 4, 3, {1, 0, 2, 3, 4}, {0, 2, 0, 1, 2, 5, 3, 1, 1, 4, 3, 7}, {0, 1, 2, 2}},
  };
  for (const SkylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int NET = static_cast<int>(c.NEL.size()) / (c.NDIM + 1);
    std::vector<int32_t> MAXA(c.NEQ + 1, -1), MHT(c.NEQ + 1, -1);
    int NWK = -1;
    SOLSKYH(MAXA.data(), MHT.data(), c.LEQ.data(), c.NEL.data(), NET, c.NDIM, c.NEQ, NWK, 1);
    int sum = 0;
    EXPECT_EQ(MAXA[0], 1);
    for (int i = 1; i <= c.NEQ; ++i) {
      EXPECT_EQ(MAXA[i] - MAXA[i - 1] - 1, c.heights[i - 1]) << "column " << i;
      sum += c.heights[i - 1] + 1;
    }
    EXPECT_EQ(NWK, sum);
    EXPECT_EQ(MHT, MAXA);
  }
}

TEST(Solskyh, ThreeUnknownsPerNodeAndTheSmallSystems) {
  // Two nodes of one element, three unknowns each: a full 6 x 6 profile.
  const int32_t LEQ[6] = {1, 2, 3, 4, 5, 6};
  const int32_t NEL[3] = {1, 2, 2};
  int32_t MAXA[7], MHT[7];
  int NWK = 0;
  SOLSKYH(MAXA, MHT, LEQ, NEL, 1, 2, 6, NWK, 3);
  EXPECT_EQ(NWK, 21);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(MAXA[i] - MAXA[i - 1] - 1, i - 1);
  // One equation and none: MAXA(2) is 2 all the same. The one-equation
  // numbering names equation 1 only, as a numbering of one equation does.
  const int32_t LEQ1[6] = {1, 0, 0, 0, 0, 0};
  int32_t M1[2] = {7, 7}, H1[2];
  SOLSKYH(M1, H1, LEQ1, NEL, 1, 2, 1, NWK, 3);
  EXPECT_EQ(M1[0], 1);
  EXPECT_EQ(M1[1], 2);
  EXPECT_EQ(NWK, 1);
  int32_t M0[2] = {7, 7}, H0[2];
  SOLSKYH(M0, H0, LEQ, NEL, 0, 2, 0, NWK, 3);
  EXPECT_EQ(M0[1], 2);
  EXPECT_EQ(NWK, 0);
}

TEST(SolidStrainMatrix, ColumnsOfEachNodeAndEngineeringShears) {
  const double PJ[6] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  double B[6 * 6];
  for (double& b : B) b = 9.0;
  solid_strain_matrix(B, PJ, 2);
  // A displacement field u = (a.x, b.x, c.x) has the strain of its gradient.
  const double U[6] = {0.1, -0.2, 0.3, 0.4, 0.5, -0.6};
  double grad[3][3] = {};
  for (int n = 0; n < 2; ++n)
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) grad[k][a] += U[3 * n + k] * PJ[3 * n + a];
  const double want[6] = {grad[0][0],
                          grad[1][1],
                          grad[2][2],
                          grad[0][1] + grad[1][0],
                          grad[1][2] + grad[2][1],
                          grad[0][2] + grad[2][0]};
  for (int r = 0; r < 6; ++r) {
    double e = 0.0;
    for (int c = 0; c < 6; ++c) e += B[6 * c + r] * U[c];
    EXPECT_NEAR(e, want[r], 1e-15) << r;
  }
}

}  // namespace
