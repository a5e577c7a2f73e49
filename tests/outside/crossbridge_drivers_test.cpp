// Cross-bridge drivers: one state per point with its step backup, the calcium
// of an interval, and the active fibre terms of an element.
#include "outside/heart/crossbridge_drivers.h"

#include <vector>

#include "common/records.h"
#include "heart/heart_fixture.h"

namespace zirf::testing {
namespace {

class CrossBridgeDrivers : public HeartCards {
 protected:
  void SetUp() override {
    HeartCards::SetUp();
    reset_crossbridge_parameters();
    XBSTORE.size(2, 3);
    XBFIBK = {1.01, 1.0, 1.0, 1.0};
  }
  void TearDown() override {
    XBSTORE.size(0, 0);
    HeartCards::TearDown();
  }
  const double dt_ = 20 * XBPARAM.DTAU;
};

TEST_F(CrossBridgeDrivers, RepeatedIterationsIntegrateFromTheSavedState) {
  double s1 = 0, k1 = 0, s2 = 0, k2 = 0;
  ASSERT_TRUE(XBPOINT(1.0, 1.0, 1.0, 1.01, dt_, 1, s1, k1, 3, 2, 0, 3));
  // Two repeats with the same inputs give the same result.
  ASSERT_TRUE(XBPOINT(1.0, 1.0, 1.0, 1.02, dt_, 0, s2, k2, 3, 2, 1, 3));
  double s3 = 0, k3 = 0;
  ASSERT_TRUE(XBPOINT(1.0, 1.0, 1.0, 1.02, dt_, 0, s3, k3, 3, 2, 1, 3));
  EXPECT_EQ(s2, s3);
  EXPECT_EQ(k2, k3);
  EXPECT_NE(s1, s2);
  // INIT with IREPEAT restores instead of starting afresh.
  double s4 = 0, k4 = 0;
  ASSERT_TRUE(XBPOINT(1.0, 1.0, 1.0, 1.02, dt_, 1, s4, k4, 3, 2, 1, 3));
  EXPECT_EQ(s4, s2);
  // The other mode's arrays are untouched.
  EXPECT_EQ(XBSTORE.WORK2[1 + 2 * 2].S, 0.0);
}

TEST_F(CrossBridgeDrivers, SaveAndRestoreRoundTrip) {
  double s = 0, k = 0;
  for (int e = 1; e <= 3; ++e)
    for (int p = 1; p <= 2; ++p)
      ASSERT_TRUE(XBPOINT(0.5 * e, 0.5 * e, 1.0, 1.0, dt_, 1, s, k, e, p, 0, 1));
  const std::vector<XbState> done = XBSTORE.WORK1;
  XBSAVE1(3, 2);
  for (int e = 1; e <= 3; ++e)
    for (int p = 1; p <= 2; ++p)
      ASSERT_TRUE(XBPOINT(0.5 * e, 0.5 * e, 1.0, 1.01, dt_, 0, s, k, e, p, 0, 1));
  XBREST1(3, 2);
  for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(XBSTORE.WORK1[i].S, done[i].S) << i;
  XBSTORE.WORK2[0].S = 7.0;
  XBSAVE2(3, 2);
  XBSTORE.WORK2[0].S = 8.0;
  XBREST2(3, 2);
  EXPECT_EQ(XBSTORE.WORK2[0].S, 7.0);
}

TEST_F(CrossBridgeDrivers, PointsOutsideTheStoreStop) {
  double s = 0, k = 0;
  EXPECT_EQ(stop_status([&] { XBPOINT(1, 1, 1, 1, dt_, 1, s, k, 4, 1, 0, 1); }), kStopFailure);
  EXPECT_EQ(stop_status([&] { XBPOINT(1, 1, 1, 1, dt_, 1, s, k, 1, 3, 0, 1); }), kStopFailure);
  EXPECT_NE(console_text().find("point 3 of element 1 lies outside the state store"),
            std::string::npos);
}

TEST_F(CrossBridgeDrivers, CalciumOfTheIntervalEnds) {
  // Function 2: (0, 0), (1, 2), (3, 2); table (2, NCALCTF = 2, 3).
  SOLPTR.NCALCTF = 2;
  std::vector<double> tab(12, 0.0);
  auto set = [&](int f, int p, double t, double c) {
    tab[2 * ((f - 1) + 2 * (p - 1))] = t;
    tab[2 * ((f - 1) + 2 * (p - 1)) + 1] = c;
  };
  set(2, 1, 0.0, 0.0), set(2, 2, 1.0, 2.0), set(2, 3, 3.0, 2.0);
  const int32_t npts[2] = {0, 3};
  // Rows of five reals; material 1's function number at position 6.
  std::vector<double> props(10, 0.0);
  props[5] = 2.0;
  CALCVAL(props.data(), tab.data(), npts, 0.75, 0.5, 1, 56);
  EXPECT_DOUBLE_EQ(SOLPTR.MYOF1, 1.5);
  EXPECT_DOUBLE_EQ(SOLPTR.MYOF2, 0.5);
  // Beyond the table: its last value, not the previous one.
  CALCVAL(props.data(), tab.data(), npts, 5.0, 0.5, 1, 56);
  EXPECT_EQ(SOLPTR.MYOF1, 2.0);
  EXPECT_EQ(SOLPTR.MYOF2, 2.0);
  props[5] = 0.0;
  SOLPTR.MYOF1 = SOLPTR.MYOF2 = 9.0;
  CALCVAL(props.data(), tab.data(), npts, 0.75, 0.5, 1, 56);
  EXPECT_EQ(SOLPTR.MYOF1, 0.0);
  EXPECT_EQ(SOLPTR.MYOF2, 0.0);
}

TEST_F(CrossBridgeDrivers, FibreTermsAlongTheFibre) {
  MUSCWRK.AFIB[0] = 1.0, MUSCWRK.AFIB[1] = 0.0, MUSCWRK.AFIB[2] = 0.0;
  double D[36], sig[6];
  XBFIBRE2(D, sig, 3.0, 2.0);
  EXPECT_EQ(sig[0], 3.0);
  EXPECT_EQ(D[0], 2.0 * 1.01);  // m = STIFF FLAMN / (FSC1 FSC2)
  for (int i = 1; i < 36; ++i) EXPECT_EQ(D[i], 0.0) << i;
  for (int i = 1; i < 6; ++i) EXPECT_EQ(sig[i], 0.0);

  // XBFIBRE with the same point state: the opposite stress vector, entering
  // the forces with -WT for the heart material.
  SOLPTR.MYOF1 = SOLPTR.MYOF2 = 1.0;
  const int NDOF = 3;
  double B[18] = {};
  B[0] = 1.0;      // dof 1 strains xx
  B[6 + 3] = 0.5;  // dof 2 strains xy, no fibre strain
  const int32_t flags[3] = {1, 1, 0};
  double FE[3] = {}, KE[9] = {};
  XBFIBRE(FE, KE, B, flags, 1, 1, 1, 0, dt_, 2.0, NDOF, 16);
  const XbState& P = XBSTORE.WORK1[0];
  EXPECT_NEAR(FE[0], -2.0 * (-P.STRESS), 1e-15);
  EXPECT_EQ(FE[1], 0.0);
  EXPECT_NEAR(KE[0], 2.0 * P.STIFF * 1.01, 1e-12);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(KE[i], 0.0) << i;
  double D2[36], sig2[6];
  XBFIBRE2(D2, sig2, P.STRESS, P.STIFF);
  EXPECT_EQ(sig2[0], P.STRESS);
  EXPECT_EQ(D2[0], KE[0] / 2.0);
}

TEST_F(CrossBridgeDrivers, UnfilledFibreScalesStop) {
  XBFIBK.FSC2 = 0.0;
  double D[36], sig[6];
  EXPECT_EQ(stop_status([&] { XBFIBRE2(D, sig, 1.0, 1.0); }), kStopFailure);
  EXPECT_NE(console_text().find("FSC1 FSC2 of XBFIBK are zero"), std::string::npos);
  double FE[3] = {}, KE[9] = {}, B[18] = {};
  const int32_t flags[3] = {1, 1, 1};
  EXPECT_EQ(stop_status([&] { XBFIBRE(FE, KE, B, flags, 1, 1, 1, 0, dt_, 1.0, 3, 13); }),
            kStopFailure);
}

}  // namespace
}  // namespace zirf::testing
