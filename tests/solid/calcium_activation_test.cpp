// The calcium-driven fibre stress: the activation of a step from the calcium
// table, the fibre force and tangent at a point and the fibre direction under
// a rotation.
#include "solid/calcium_activation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/records.h"
#include "elements/tet_kinematics.h"
#include "listing_capture.h"

using namespace zirf;
using namespace zirf::solidtest;

namespace {

// The tests write the global records ELKIN and SOLPTR, so the kinematics are reset before each
// test, after the listing capture is set up.
class Calcium : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    reset_kinematics();
  }
};

// FF of ELKIN (FF(a, b) = dx_b/dX_a) of the deformation gradient F given by rows.
void set_F(const double (&F)[3][3]) {
  // The first index of FF runs fastest, so F[1][0] lands in FF[3].
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) ELKIN.FF[a + 3 * b] = F[b][a];
}

TEST_F(Calcium, ActivationSplitsTheCalciumStressByEta) {
  // With N = 2 a calcium value of 0.5 gives c^N = 0.25 = C50, hence half of SIGMAX.
  const double C50 = 0.25, SIGMAX = 80.0, N = 2.0, ETA = 0.3;
  // Two functions of up to three pairs, (2, NCALCTF, NCALCTFMX), first index fastest.
  const int NCALCTF = 2, NMAX = 3;
  // Function 2 has two pairs, so its third slot stays zero; npts keeps the lookup from reading it
  // as a point.
  std::vector<double> tab(2 * NCALCTF * NMAX, 0.0);
  auto pair = [&](int f, int j, double t, double c) {
    // f and j count from 1: pair(2, 2) fills entries 6 and 7.
    tab[0 + 2 * ((f - 1) + NCALCTF * (j - 1))] = t;
    tab[1 + 2 * ((f - 1) + NCALCTF * (j - 1))] = c;
  };
  pair(1, 1, 0.0, 0.0);
  pair(1, 2, 1.0, 0.5);
  pair(1, 3, 2.0, 1.0);
  pair(2, 1, 0.0, 4.0);
  pair(2, 2, 10.0, 4.0);
  const int32_t npts[2] = {3, 2};
  struct ActCase {
    const char* name;
    double IFN, TIME, c;
    bool outside;
  };
  // At time 1.5 function 1 lies halfway between 0.5 and 1.0, so c = 0.75, c^N = 0.5625 and s = 80
  // * 0.5625 / 0.8125 = 55.4.
  for (const ActCase k :
       {ActCase{"c = C50^(1/N): half of SIGMAX", 1, 1.0, 0.5, false},
        ActCase{"between points", 1, 1.5, 0.75, false},
        ActCase{"second function", 2, 5.0, 4.0, false}, ActCase{"no function", 0, 1.0, 0.0, false},
        ActCase{"after the table: its last value", 1, 3.0, 1.0, true}}) {
    SCOPED_TRACE(k.name);
    // Cleared per case, since the check on the warning below asks whether this call alone wrote to
    // the listing.
    listing_.str("");
    // Two parameter sets: set 1 is read, the leading dimension is NMATSET.
    const double params[12] = {1.0, 9.0, C50, 9.0, SIGMAX, 9.0, N, 9.0, ETA, 9.0, k.IFN, 9.0};
    // Stale values: a call that skipped the assignment would fail, also in the case without a
    // function, where zero is expected.
    SOLPTR.SACT1 = SOLPTR.SACT2 = 123.0;
    CALCACT(params, tab.data(), npts, k.TIME, 6, 2, NCALCTF, 56);
    const double cn = std::pow(k.c, N);
    const double s = SIGMAX * cn / (C50 + cn);
    EXPECT_NEAR(SOLPTR.SACT1, (1 - ETA) * s, 1e-12);
    EXPECT_NEAR(SOLPTR.SACT2, ETA * s, 1e-12);
    EXPECT_EQ(listing_.str().empty(), !k.outside);
  }
  // With one set the leading dimension is 1 and the values are contiguous. The two parts add up to
  // the whole stress whatever ETA is.
  const double params[6] = {1.0, C50, SIGMAX, N, ETA, 1.0};
  CALCACT(params, tab.data(), npts, 1.0, 6, 1, NCALCTF, 56);
  EXPECT_NEAR(SOLPTR.SACT1 + SOLPTR.SACT2, SIGMAX / 2, 1e-12);
}

TEST_F(Calcium, FibreForceAndTangentOfAStretchedFibre) {
  ELKIN.NNODFIB = 4;
  set_F({{1.1, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}});
  double FIB[24] = {};
  // FIB holds the x components of the nodes first. Length 2 must not enter the stretch: FIBSTR is
  // 1.1, not 2.2.
  for (int k = 0; k < 4; ++k) FIB[k] = 2.0;  // fibre x at every node, any length
  const double H[4] = {0.1, 0.2, 0.3, 0.4};
  double B[6 * 12];
  for (int i = 0; i < 72; ++i) B[i] = std::sin(1.0 + i);
  // The zero marks an unknown without an equation; its row and column must receive nothing.
  const int32_t LM[12] = {1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 12};
  const double W = 0.7;
  for (const double ETA : {0.0, 0.4})
    for (const int MODEL : {16, 13}) {
      SCOPED_TRACE("ETA " + std::to_string(ETA) + ", model " + std::to_string(MODEL));
      const double s = 10.0;
      SOLPTR.SACT1 = (1 - ETA) * s;
      SOLPTR.SACT2 = ETA * s;
      double FE[12], SKP[78] = {};
      // Nonzero start values show that FIBACT adds to FE instead of overwriting it.
      for (int i = 0; i < 12; ++i) FE[i] = 100.0 + i;
      FIBACT(FE, SKP, B, H, LM, FIB, W, 4, MODEL, 1, 1);
      EXPECT_NEAR(ELKIN.FIBSTR, 1.1, 1e-15);
      // For ETA 0.4 this is 6 + 4 * 1.1 = 10.4; for ETA 0 the stretch drops out and T = 10.
      const double T = SOLPTR.SACT1 + SOLPTR.SACT2 * 1.1;
      int q = 0;
      for (int i = 0; i < 12; ++i) {
        // A fibre along x picks the first of the six strain rows of B. The force changes sign
        // between the models, the tangent below does not.
        const double want = LM[i] == 0 ? 0.0 : (MODEL == 16 ? 1 : -1) * W * T * B[6 * i];
        EXPECT_NEAR(FE[i] - (100.0 + i), want, 1e-12) << i;
        // SKP packs the upper triangle by rows, 12 * 13 / 2 = 78 terms, so q must advance over the
        // zero entries too; the second diagonal term is SKP[12].
        for (int j = i; j < 12; ++j, ++q) {
          const double k = LM[i] == 0 || LM[j] == 0 ? 0.0 : W * SOLPTR.SACT2 * B[6 * i] * B[6 * j];
          EXPECT_NEAR(SKP[q], k, 1e-12) << i << ", " << j;
        }
      }
    }
}

TEST_F(Calcium, FibreDirectionFollowsTheRotationAfterTheStretch) {
  ELKIN.NNODFIB = 8;
  // F = R(90 degrees about z) diag(1.2, 1, 1).
  const double F[3][3] = {{0.0, -1.0, 0.0}, {1.2, 0.0, 0.0}, {0.0, 0.0, 1.0}};
  set_F(F);
  double FIB[24] = {};
  for (int k = 0; k < 8; ++k) FIB[k] = 1.0;
  double H[8];
  for (double& h : H) h = 0.125;
  double a1 = 0, a2 = 0, a3 = 0, lambda = 0;
  // The x fibre is stretched to 1.2 and then turned onto y. The direction comes back with unit
  // length and the stretch separately in lambda.
  FIBDIR(FIB, ELKIN.FF, H, a1, a2, a3, lambda);
  EXPECT_NEAR(lambda, 1.2, 1e-15);
  EXPECT_NEAR(a1, 0.0, 1e-15);
  EXPECT_NEAR(a2, 1.0, 1e-15);
  EXPECT_NEAR(a3, 0.0, 1e-15);
}

}  // namespace
