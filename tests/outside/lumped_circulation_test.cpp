// Lumped circulation: tube velocity from nodal velocities, the single ball
// integrating the tube flow, the two-ball pressure recursion and its markers.
#include "outside/heart/lumped_circulation.h"

#include <cmath>
#include <vector>

#include "common/fortran_format.h"
#include "heart/heart_fixture.h"

namespace zirf::testing {
namespace {

constexpr double kPi = 3.141592653589793;

// The model keeps its results in HRTLUMP, HRTLUMP2 and LUMPPTS, outside the argument lists, so
// they are cleared before each test. All nodes start at the origin and at rest; a test places only
// the nodes it needs.
class Lumped : public HeartCards {
 protected:
  void SetUp() override {
    HeartCards::SetUp();
    HRTLUMP = {};
    HRTLUMP2 = {};
    LUMPPTS = {};
    CORD_.assign(3 * NP_, 0.0);
    GNODE_.assign(22 * NP_, 0.0);
    XMOV_.assign(3 * NP_, 0.0);
  }
  // The two-ball model on this mesh with tube radii R1 and R2.
  LumpBall2Args two_balls(double R1, double R2, double DT) {
    // Node 586 stays at the origin, so the distance from it to node 588 is R1.
    cord(588, 0) = R1;
    cord(1137, 1) = R2;
    LumpBall2Args a;
    // The arguments point into the fixture's vectors, so later cord() and gnode() writes are seen
    // by the model, but the vectors must not be resized.
    a.GNODE = GNODE_.data();
    a.XMOV = XMOV_.data();
    a.CORD = CORD_.data();
    a.NP = NP_;
    a.DT = DT;
    a.IUNIT = 56;
    a.KOR = 1;
    return a;
  }
  double& cord(int n, int c) { return CORD_[3 * (n - 1) + c]; }
  // L is the time level (2 is the current one), K the kind and n the node, all counted from 1.
  double& gnode(int L, int K, int n) { return GNODE_[(L - 1) + 2 * (K - 1) + 22 * (n - 1)]; }
  int NP_ = 1400;
  std::vector<double> CORD_, GNODE_, XMOV_;
};

TEST_F(Lumped, TubeVelocityOfMovingNodes) {
  gnode(1, 2, 3) = 0.2, gnode(2, 2, 3) = 0.4;
  gnode(1, 2, 4) = 0.6, gnode(2, 2, 4) = 0.0;
  gnode(1, 2, 5) = 1.0, gnode(2, 2, 5) = 2.0;
  LUMPVAVG(GNODE_.data(), 3, 5);  // two nodes move now
  // Each node adds the mean of its two levels, but only nodes with a current velocity count in the
  // divisor. Node 4 is at rest now, so it adds 0.3 to the sum and the divisor is 2.
  EXPECT_DOUBLE_EQ(HRTLUMP.VSR, (0.3 + 0.3 + 1.5) / 2);
  LUMPVAVG(GNODE_.data(), 4, 4);  // none moves: the plain sum
  EXPECT_DOUBLE_EQ(HRTLUMP.VSR, 0.3);
  LUMPVAVG(GNODE_.data(), 6, 5);
  EXPECT_EQ(HRTLUMP.VSR, 0.0);
  LUMPVCTR(GNODE_.data(), 5);
  // Half of node 5's mean over the two levels: (1 + 2) / 2 / 2 = 0.75.
  EXPECT_DOUBLE_EQ(HRTLUMP.VSR, 0.75);
  cord(2, 0) = 1.0, cord(2, 1) = 2.0, cord(7, 2) = 2.0;
  EXPECT_DOUBLE_EQ(NODEDIST(2, 7, CORD_.data()), 3.0);
}

TEST_F(Lumped, BallVolumeIntegratesTheTubeFlow) {
  const double R = 0.004, A = kPi * R * R, V0 = 8.18E-8;
  // With the other nodes at the origin, this coordinate alone sets the tube radius.
  cord(1359, 0) = R;
  double errors[2];
  for (int pass = 0; pass < 2; ++pass) {
    const double DT = pass == 0 ? 0.02 : 0.01;
    // Rounding before the cast keeps 50 and 100 steps even if the quotient falls just below a
    // whole number.
    const int steps = static_cast<int>(std::lround(1.0 / DT));
    LumpBallArgs a;
    a.CORD = CORD_.data();
    a.NP = NP_;
    a.DT = DT;
    a.IUNIT = 56;
    for (int n = 1; n <= steps; ++n) {
      // KOR = 1 puts the volume back to its rest value, so the second pass does not continue from
      // the first.
      a.KOR = n;
      a.TIME = n * DT;
      // LUMPBALL takes the tube velocity from HRTLUMP, so it is set before each call.
      HRTLUMP.VSR = std::sin(a.TIME);
      LUMPBALL(a);
    }
    errors[pass] = std::fabs(HRTLUMP.VOLT - (V0 + A * (1.0 - std::cos(1.0))));
  }
  EXPECT_GT(errors[1], 0.0);
  // Halving DT halves the error: the integration is first order in time.
  EXPECT_NEAR(errors[0] / errors[1], 2.0, 0.1);

  // Pressures of the last step and its printed row; later iterations repeat
  // the tube pressure and print nothing.
  const double V = HRTLUMP.VOLT, t = 1.0;
  const double P = (V - V0) * 150.0 * 98.0 * (-1000000.0);
  const double B = (std::cos(1.2566370614359172 * t) - 1.0) * 122.5;
  EXPECT_DOUBLE_EQ(HRTLUMP.PBALL, P);
  EXPECT_DOUBLE_EQ(HRTLUMP.PBOX, B);
  EXPECT_DOUBLE_EQ(HRTLUMP.PTUBE, B - P);
  // Rows of both passes are in the echo, so only its end is compared.
  EXPECT_TRUE(echo().ends_with(
      fformat("(F10.3,7D13.5)", {t, P / 98.0, V * 1e6, std::sin(t) * A * 1e6, B / 98.0,
                                 (B - P) / 98.0, std::sin(t) * 100.0, A * 10000.0})))
      << echo();
  const std::string before = echo();
  LumpBallArgs again;
  again.CORD = CORD_.data();
  again.NP = NP_;
  again.ITER = 1;
  EXPECT_EQ(LUMPBALL(again), B - P);
  EXPECT_EQ(echo(), before);
}

TEST_F(Lumped, StartOfTheBallIsItsRestVolume) {
  cord(1359, 0) = 0.01;
  LumpBallArgs a;
  a.CORD = CORD_.data();
  a.NP = NP_;
  a.DT = 0.1;
  a.KOR = 1;
  a.IUNIT = 56;
  HRTLUMP.VSR = 3.0;
  // The tube velocity of 3 has no effect on the first step: the volume stays at rest and the
  // returned pressure is 0.
  EXPECT_EQ(LUMPBALL(a), 0.0);
  EXPECT_EQ(HRTLUMP.VOLT, 8.18E-8);
  EXPECT_EQ(HRTLUMP.PBALL, 0.0);
  EXPECT_NE(echo().find(" TIME      PBALL     VOLT          QSRPBOX        PTUBE,  VSR,  A\n"),
            std::string::npos);
}

TEST_F(Lumped, TwoBallPressuresHalveTowardsTheBox) {
  cord(305, 1) = 0.1;
  LumpBall2Args a = two_balls(0.01, 0.02, 0.05);
  LUMPBALL2(a);
  // The first step is half the box pressure at time 0: -2940 / 2 = -1470. The radii differ, yet
  // both balls get the same value.
  EXPECT_DOUBLE_EQ(HRTLUMP.PBALL, -1470.0);
  EXPECT_DOUBLE_EQ(HRTLUMP2.PBALL2, -1470.0);
  EXPECT_DOUBLE_EQ(HRTLUMP.VOLT, 0.0918);
  EXPECT_DOUBLE_EQ(HRTLUMP2.VOLT2, 0.0918);
  EXPECT_EQ(LUMPPTS.Y[3], 0.1);  // markers start at their nodes
  // Later steps: P_n = (P_{n-1} + B_n) / 2, the tube pressures staying 0.
  auto box = [](double t) { return (std::cos(1.2566370614359172 * t) - 1.0) * 1225.0 - 2940.0; };
  double closed = -1470.0;
  for (int n = 2; n <= 6; ++n) {
    a.KOR = n;
    // Step 1 is time 0, so step n runs at (n - 1) DT, as in the closed form below.
    a.TIME = (n - 1) * a.DT;
    LUMPBALL2(a);
    closed = 0.0;
    // The recursion written out: for n = 2 the sum is box(0) / 4 + box(DT) / 2.
    for (int k = 1; k <= n; ++k) closed += box((k - 1) * a.DT) / std::pow(2.0, n - k + 1);
    EXPECT_NEAR(HRTLUMP.PBALL, closed, 1e-9) << n;
    EXPECT_NEAR(HRTLUMP2.PBALL2, closed, 1e-9) << n;
  }
  EXPECT_NE(echo().find("POSITION OF POINT"), std::string::npos);
  const std::string before = echo();
  const HrtLump keep = HRTLUMP;
  a.ITER = 1;
  LUMPBALL2(a);
  EXPECT_EQ(echo(), before);
  EXPECT_EQ(HRTLUMP.PBALL, keep.PBALL);
}

TEST_F(Lumped, MarkersMoveWithTheirNearestNodeUntilTheirLimit) {
  // From 0.19, steps of 1.6 * 0.005 = 0.008 give 0.198 and then 0.206, crossing the limit of 0.2
  // on the second move.
  cord(5, 1) = 0.19;
  cord(5, 0) = 1.0;  // node 5 apart from the crowd at the origin
  gnode(2, 2, 5) = 1.6, gnode(2, 1, 5) = 0.5, gnode(2, 3, 5) = 2.0;
  LumpBall2Args a = two_balls(0.01, 0.02, 0.005);
  LUMPBALL2(a);
  // Every node moves with its velocity: XMOV of node 5.
  EXPECT_DOUBLE_EQ(XMOV_[3 * 4 + 1], 0.008);
  a.KOR = 2;
  LUMPBALL2(a);
  EXPECT_EQ(LUMPPTS.NODE[0], 5);
  EXPECT_DOUBLE_EQ(LUMPPTS.Y[0], 0.198);
  EXPECT_DOUBLE_EQ(LUMPPTS.X[0], 1.0025);
  EXPECT_DOUBLE_EQ(LUMPPTS.Z[0], 0.01);
  a.KOR = 3;
  LUMPBALL2(a);
  // Y passes 0.2: X and Y moved on the old Y, Z not on the new one.
  EXPECT_DOUBLE_EQ(LUMPPTS.Y[0], 0.206);
  EXPECT_DOUBLE_EQ(LUMPPTS.X[0], 1.005);
  EXPECT_DOUBLE_EQ(LUMPPTS.Z[0], 0.01);
  a.KOR = 4;
  LUMPBALL2(a);
  // The old Y is now past the limit, so X and Y stop as well.
  EXPECT_DOUBLE_EQ(LUMPPTS.Y[0], 0.206);
  EXPECT_DOUBLE_EQ(LUMPPTS.X[0], 1.005);
}

TEST_F(Lumped, RefusesMeshesStepsAndTubesTheyCannotServe) {
  LumpBallArgs one;
  one.CORD = CORD_.data();
  // Each case mends the previous fault and leaves the next, so the three checks are reached one
  // after another: node number, radius, time step.
  one.NP = 1358;
  one.DT = 0.1;
  one.IUNIT = 56;
  EXPECT_EQ(stop_status([&] { LUMPBALL(one); }), kStopInput);
  EXPECT_NE(console_text().find("the model names node 1359 of a mesh of 1358 nodes"),
            std::string::npos);
  one.NP = NP_;
  EXPECT_EQ(stop_status([&] { LUMPBALL(one); }), kStopInput);  // radius 0
  EXPECT_NE(console_text().find("the tube radius is zero"), std::string::npos);
  cord(1359, 0) = 0.01;
  one.DT = 0.0;
  EXPECT_EQ(stop_status([&] { LUMPBALL(one); }), kStopInput);
  EXPECT_NE(console_text().find("the time step DT = 0"), std::string::npos);

  LumpBall2Args two = two_balls(0.0, 0.0, 0.1);
  // Both faults are present here, and the message names the mesh size, so node numbers are checked
  // before distances.
  two.NP = 1000;
  EXPECT_EQ(stop_status([&] { LUMPBALL2(two); }), kStopInput);
  EXPECT_NE(console_text().find("node 1125 of a mesh of 1000 nodes"), std::string::npos);
  two.NP = NP_;
  EXPECT_EQ(stop_status([&] { LUMPBALL2(two); }), kStopInput);  // nodes 586, 588 coincide
}

}  // namespace
}  // namespace zirf::testing
