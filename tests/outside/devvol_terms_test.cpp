// Deviatoric-volumetric terms of an 8-node heart element at one point.
#include "outside/heart/devvol_terms.h"

#include <random>
#include <vector>

#include "heart/heart_fixture.h"

namespace zirf::testing {
namespace {

// Arguments and results of one HOLZDEVSTF call, matrices stored by columns: 9 rows in BV and DB,
// 10 in BT. The seed fixes the random input, so two Points with equal seeds differ only by their
// run. EK and FE start at zero, which lets a test read them as that run's contribution.
struct Point {
  std::vector<double> BV = std::vector<double>(9 * 24), BT = std::vector<double>(10 * 24);
  std::vector<double> SIG = std::vector<double>(9), D = std::vector<double>(10);
  std::vector<double> EK = std::vector<double>(24 * 24, 0.0), DB = std::vector<double>(9 * 24);
  std::vector<double> FE = std::vector<double>(24, 0.0);
  std::vector<int32_t> FLAG = std::vector<int32_t>(24, 1);
  explicit Point(unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (double& b : BV) b = u(gen);
    // BT stays within 0.1 of BV but differs from it, so an expected value built from the wrong one
    // would not match. Its tenth row stays zero.
    for (int c = 0; c < 24; ++c)
      for (int r = 0; r < 9; ++r) BT[r + 10 * c] = BV[r + 9 * c] + 0.1 * u(gen);
    for (double& s : SIG) s = u(gen);
    for (double& d : D) d = 1.0 + u(gen);
  }
  // The call scales D in place: a test that needs the original tangents copies D first or builds
  // another Point from the same seed.
  void run(const double* curve, int npt, int ivol, double f = 0.7, double ev = 0.02) {
    HOLZDEVSTF(BV.data(), BT.data(), SIG.data(), D.data(), curve, EK.data(), DB.data(), FLAG.data(),
               FE.data(), f, 8, npt, ivol, ev);
  }
};

TEST(DevVolTerms, HydrostaticStressGivesNoDeviatoricForce) {
  Point pt(1);
  for (int r = 0; r < 3; ++r) pt.SIG[r] = 5.0;
  for (int r = 3; r < 9; ++r) pt.SIG[r] = 0.0;
  // Switch 0: the curve is not read (none is given) and no mean stress enters.
  pt.run(nullptr, 3, 0);
  for (double f : pt.FE) EXPECT_NEAR(f, 0.0, 1e-14);
}

TEST(DevVolTerms, OnePointCurveAddsTheBulkModulusTerm) {
  Point with(2), without(2);
  const double K = 40.0, f = 0.7;
  // Only the second value enters the expected differences: f K = 28 in the stiffness and p = 0.7 *
  // 0.02 * 40 = 0.56 in the forces.
  const double curve[2] = {0.3, K};
  with.run(curve, 1, 1, f);
  without.run(curve, 1, 0, f);
  for (int i = 0; i < 24; ++i) {
    const double bvi = with.BV[9 * i] + with.BV[9 * i + 1] + with.BV[9 * i + 2];
    for (int j = 0; j < 24; ++j) {
      const double bvj = with.BV[9 * j] + with.BV[9 * j + 1] + with.BV[9 * j + 2];
      EXPECT_NEAR(with.EK[i + 24 * j] - without.EK[i + 24 * j], f * K * bvi * bvj, 1e-12);
    }
    // The mean stress p = f ev K on the volumetric row.
    EXPECT_NEAR(with.FE[i] - without.FE[i], -bvi * f * 0.02 * K, 1e-13);
  }
}

TEST(DevVolTerms, NoFlaggedDegreesLeaveTheStiffnessButNotTheForces) {
  Point pt(3);
  pt.FLAG.assign(24, 0);
  const double curve[2] = {0.3, 40.0};
  pt.run(curve, 1, 1);
  for (double k : pt.EK) EXPECT_EQ(k, 0.0);
  // Squares are summed so that forces of opposite sign cannot cancel.
  double moved = 0.0;
  for (double f : pt.FE) moved += f * f;
  EXPECT_GT(moved, 0.0);
  // The tangents are scaled in place, the normal ones by 2/3 of the factor.
  Point fresh(3);
  // The factor is 2/3 in single precision; a double 2.0 / 3.0 is off by about 2e-8 and would miss
  // the tolerance.
  EXPECT_NEAR(pt.D[0], 0.6666666865348816 * 0.7 * fresh.D[0], 1e-15);
  EXPECT_NEAR(pt.D[5], 0.7 * fresh.D[5], 1e-15);
}

TEST(DevVolTerms, StiffnessOfDeviatoricNormalAndShearRows) {
  Point pt(4);
  pt.FLAG[5] = 0;
  const std::vector<double> D0 = pt.D;
  pt.run(nullptr, 0, 0, 0.5);
  for (int i = 0; i < 24; ++i)
    for (int j = 0; j < 24; ++j) {
      double want = 0.0;
      if (pt.FLAG[i] != 0 && pt.FLAG[j] != 0)
        for (int r = 0; r < 3; ++r)
          want += pt.BT[r + 10 * i] * 0.6666666865348816 * 0.5 * D0[r] * pt.BT[r + 10 * j];
      // The normal rows above need both flags, the shear rows only that of i. With FLAG[5] = 0,
      // row 5 is therefore zero while column 5 keeps its shear part.
      if (pt.FLAG[i] != 0)
        for (int r = 3; r < 9; ++r) want += pt.BV[r + 9 * i] * 0.5 * D0[r] * pt.BV[r + 9 * j];
      EXPECT_NEAR(pt.EK[i + 24 * j], want, 1e-13) << i << " " << j;
    }
}

}  // namespace
}  // namespace zirf::testing
