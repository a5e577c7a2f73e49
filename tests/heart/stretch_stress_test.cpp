// Normal stresses from the stretch curves: which curves the current ratio
// brackets, how the two are blended, and the tangent that goes with each case.
#include "heart/stretch_stress.h"

#include <vector>

#include "heart_fixture.h"

namespace zirf::testing {
namespace {

// One stretch level of three curves per direction. Curve k of either direction
// runs through (1, 0), (1.5, 5k), (2, 15k): slope 10k below 1.5, 20k above.
// Fibre ratios 0.8, 1.0, 1.2; sheet ratios 1.2, 1.0, 0.8.
struct Level {
  std::vector<int32_t> ncurvlev{3}, npt;
  std::vector<double> curv, ratio;
  HeartTables T{};
  Level() {
    HEARTC.NLEVELSTR = 1;
    HEARTC.NCURVESTR = 3;
    HEARTC.NPTMAXSTR = 3;
    curv.assign(2 * 1 * 3 * 3 * 2, 0.0);
    npt.assign(2 * 3, 3);
    ratio.assign(2 * 3 * 2, 0.0);
    const double x[3] = {1.0, 1.5, 2.0};
    for (int D = 1; D <= 2; ++D)
      for (int K = 1; K <= 3; ++K) {
        const double y[3] = {0.0, 5.0 * K, 15.0 * K};
        for (int I = 1; I <= 3; ++I) {
          curv[strcurv_at(D, 1, K, I, 1)] = x[I - 1];
          curv[strcurv_at(D, 1, K, I, 2)] = y[I - 1];
        }
        ratio[strratio_at(D, 1, K, 1)] = D == 1 ? 0.6 + 0.2 * K : 1.4 - 0.2 * K;
      }
    T.NCURVLEV = ncurvlev.data();
    T.STRCURV = curv.data();
    T.STRNPT = npt.data();
    T.STRRATIO = ratio.data();
  }
};

using StretchStress = HeartCards;

TEST_F(StretchStress, RatiosPickAndBlendTheCurves) {
  const Level level;
  const int LEVELH[3] = {1, 1, 1};
  const struct {
    const char* name;
    int IDIR;
    double rho1, rho2, stress, tangent;
  } cases[] = {
      // Fibre at stretch 1.2: curve k gives 2k with slope 10k.
      {"between curves 1 and 2", 1, 0.9, 0.0, 3.0, 1.2 * 15.0},
      {"between curves 2 and 3", 1, 1.1, 0.0, 5.0, 1.2 * 25.0},
      {"on curve 2 within 1e-6", 1, 1.0000005, 0.0, 4.0, 1.2 * 20.0},
      {"above every ratio: curve 3, plain slope", 1, 1.5, 0.0, 6.0, 30.0},
      {"below every ratio: curve 1, plain slope", 1, 0.5, 0.0, 2.0, 10.0},
      // Sheet at 1.2 with decreasing ratios.
      {"sheet between curves 2 and 3", 2, 0.9, 0.0, 5.0, 1.2 * 25.0},
      {"sheet on curve 1: plain slope", 2, 1.2, 0.0, 2.0, 10.0},
      {"sheet above every ratio", 2, 1.3, 0.0, 2.0, 10.0},
      {"sheet below every ratio", 2, 0.7, 0.0, 6.0, 30.0},
      // The normal direction reads the sheet curves with the second ratio,
      // at its own stretch 1.7: curve k gives 9k with slope 20k.
      {"normal on curve 3", 3, 5.0, 0.8, 27.0, 60.0},
      {"normal between 1 and 2", 3, 0.9, 1.1, 13.5, 1.7 * 30.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double LAM[3] = {1.2, 1.2, 1.7};
    double S[3] = {-1, -2, -3}, T[3] = {-4, -5, -6};
    HOLZSTRESS(level.T, LEVELH, LAM, c.rho1, c.rho2, S, T, 56, c.IDIR);
    EXPECT_NEAR(S[c.IDIR - 1], c.stress, 1e-12);
    EXPECT_NEAR(T[c.IDIR - 1], c.tangent, 1e-12);
    // The other directions keep their values.
    for (int d = 1; d <= 3; ++d)
      if (d != c.IDIR) {
        EXPECT_EQ(S[d - 1], -d);
        EXPECT_EQ(T[d - 1], -3 - d);
      }
  }
}

TEST_F(StretchStress, OnePointCurveGivesItsStressAndSecantSlope) {
  Level level;
  level.ncurvlev[0] = 1;
  level.npt[strnpt_at(1, 1, 1)] = 1;
  level.curv[strcurv_at(1, 1, 1, 1, 1)] = 2.0;
  level.curv[strcurv_at(1, 1, 1, 1, 2)] = 8.0;
  const int LEVELH[3] = {1, 1, 1};
  for (double lambda : {0.7, 1.3, 3.0}) {
    const double LAM[3] = {lambda, 1.0, 1.0};
    double S[3] = {}, T[3] = {};
    HOLZSTRESS(level.T, LEVELH, LAM, 0.8, 0.8, S, T, 56, 1);
    EXPECT_EQ(S[0], 8.0);
    EXPECT_EQ(T[0], lambda * 4.0);  // inside: the ratio meets the only curve
  }
}

TEST_F(StretchStress, FiftyOnePointsStopAtTheFirstCall) {
  const Level level;
  HEARTC.NPTMAXSTR = 51;
  const int LEVELH[3] = {1, 1, 1};
  const double LAM[3] = {1.2, 1.2, 1.2};
  double S[3] = {}, T[3] = {};
  for (int IDIR : {1, 3}) {
    listing_.str("");
    EXPECT_EQ(stop_status([&] { HOLZSTRESS(level.T, LEVELH, LAM, 1.0, 1.0, S, T, 56, IDIR); }),
              kStopFailure);
    EXPECT_EQ(echo(), kStretchPointsStop);
  }
}

}  // namespace
}  // namespace zirf::testing
