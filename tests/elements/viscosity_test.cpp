/*
 * Checks two shear-dependent viscosity routines against closed forms. The VISCLAW3D tests build a
 * velocity gradient G, pass its field to the routine and compare the AMU it overwrites; the
 * VISCASSON tests go through the shared record VISC2D and read the trace written to its output
 * unit.
 */
#include "elements/viscosity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "gradient_field.h"

using namespace zirf;
using zirf::testsupport::GradientField;

namespace {

double law(double S) {
  // Falls from 0.16 at S = 0 towards 0.0035 as S grows.
  return 0.0035 + 0.1565 * std::pow(1.0 + std::pow(8.2 * S, 0.64), -3.6992481203007523);
}

}  // namespace

TEST(Visclaw3d, SimpleShearGivesTheViscosityOfTheLaw) {
  const double G[3][3] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
  GradientField f(G);
  double AMU = 1.0;
  VISCLAW3D(f.PJ, f.V, AMU, 3);
  // Unit shear has D12 = 0.5, so S = sqrt(0.5 * 2 * 0.25) = 0.5 and 8.2 S = 4.1.
  EXPECT_EQ(AMU, 0.0035 + 0.1565 * std::pow(1.0 + std::pow(4.1, 0.64), -3.6992481203007523));
  EXPECT_NEAR(AMU, 0.0050742, 1e-7);
}

TEST(Visclaw3d, RigidRotationAndRestLeaveTheViscosity) {
  // Antisymmetric, so its strain rate vanishes just as at rest.
  const double rotation[3][3] = {{0, 2, -1}, {-2, 0, 3}, {1, -3, 0}};
  const double rest[3][3] = {};
  for (const auto* G : {rotation, rest}) {
    GradientField f(G);
    double AMU = 0.04;
    VISCLAW3D(f.PJ, f.V, AMU, 3);
    EXPECT_EQ(AMU, 0.04);
  }
}

TEST(Visclaw3d, StrainRateUsesAllSixComponents) {
  // Extension plus shear in every plane: S^2 = 0.5 (1 + 4 + 9 + 2 (0.25 + 1 + 2.25)).
  const double G[3][3] = {{1, 0.5, 0}, {0, -2, 3}, {2, 1, 3}};
  GradientField f(G);
  double AMU = 0;
  VISCLAW3D(f.PJ, f.V, AMU, 3);
  // The shear terms are squared half-sums of opposite entries: 0.25, 1 and 2 give 0.0625, 1 and 4.
  EXPECT_NEAR(AMU, law(std::sqrt(0.5 * (1 + 4 + 9 + 2 * (0.0625 + 1 + 4)))), 1e-15);
}

TEST(Visclaw3d, LimitsAtSmallAndLargeRates) {
  for (double rate : {2e-8, 1e6}) {
    const double G[3][3] = {{0, rate, 0}, {0, 0, 0}, {0, 0, 0}};
    GradientField f(G);
    double AMU = -1;
    VISCLAW3D(f.PJ, f.V, AMU, 3);
    EXPECT_NEAR(AMU, rate < 1 ? 0.16 : 0.0035, 1e-4);
  }
  // Just below the threshold S = 1.0E-8 (shear rate 2 S) nothing changes.
  const double G[3][3] = {{0, 1.9e-8, 0}, {0, 0, 0}, {0, 0, 0}};
  GradientField f(G);
  // The law cannot yield a negative value, so -1 shows that AMU was not written.
  double AMU = -1;
  VISCLAW3D(f.PJ, f.V, AMU, 3);
  EXPECT_EQ(AMU, -1.0);
}

class Viscasson : public testing::Test {
 protected:
  void SetUp() override {
    // The first test sets no N and relies on this reset.
    reset_records();
    attach_output(kUnit, trace);
  }
  // Detaches the unit before the stream member is destroyed.
  void TearDown() override { close_chan(kUnit); }
  static constexpr int kUnit = 62;
  std::ostringstream trace;
};

TEST_F(Viscasson, WithoutANodeCountNothingChangesAndNothingIsWritten) {
  // These velocities have nonzero gradients, so only the missing N can keep AMI unchanged.
  const double DX[2] = {1, 0}, DY[2] = {0, 1}, V[4] = {3, 0, 0, 5};
  VISC2D.IUNIT = kUnit;
  VISC2D.AMI = 0.25;
  VISCASSON(DX, DY, V);
  EXPECT_EQ(VISC2D.AMI, 0.25);
  EXPECT_EQ(trace.str(), "");
}

TEST_F(Viscasson, ShearRateSetsTheViscosityAndTracesIt) {
  // Two nodes: du/dy = 4 only, so D12 = 2 and gamma = 2 sqrt(0.5 * 8) = 4.
  const double DX[2] = {1, 0}, DY[2] = {0, 1}, V[4] = {0, 4, 0, 0};
  VISC2D.N = 2;
  VISC2D.IUNIT = kUnit;
  VISCASSON(DX, DY, V);
  // sqrt(gamma) = 2, giving 0.9605^2 / 4, about 0.2306.
  const double expected = std::pow(0.6125 + 0.174 * 2.0, 2) / 4.0;
  EXPECT_DOUBLE_EQ(VISC2D.AMI, expected);
  const std::string line = trace.str();
  // Searching backwards from position 0 matches only at the start of the line.
  EXPECT_EQ(line.rfind(" GAMA= ", 0), 0u) << line;
  EXPECT_NE(line.find(" AMI= "), std::string::npos);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}
