#include "control/pulsatile_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/node_rows.h"
#include "common/records.h"

using namespace zirf;

namespace {

// Five nodes: 1 all velocities held, 2 one free velocity, 3 held with a
// prescribed entry on its pressure, 4 held, 5 held with a prescribed entry on
// its second velocity.
struct Model {
  std::vector<double> cord = {1, 2, 3, -1, 0, 2, 0.5, 0.5, 0.5, 4, 0, -2, 2, -3, 1};
  std::vector<double> ccord = std::vector<double>(15, -9.0);
  std::vector<double> vmesh = std::vector<double>(15, -9.0);
  std::vector<double> gnode = std::vector<double>(5 * 22, 7.0);
  std::vector<int32_t> id = std::vector<int32_t>(5 * 11, 0);
  std::vector<int32_t> nzad = {3, 4, 1, 5, 2, 1};
  Model() {
    reset_records();
    IDROW(id.data(), 2, 2) = 5;
  }
  void run(double T) {
    PULSFLOW(gnode.data(), cord.data(), ccord.data(), vmesh.data(), id.data(), T, 5, nzad.data(),
             2);
  }
};

TEST(Pulsflow, NoMotionCodeTouchesNothing) {
  Model m;
  MOVBND.MOTPER = 1.0;
  MOVBND.MOTVOL = 0.5;
  m.run(0.3);
  EXPECT_EQ(m.ccord, std::vector<double>(15, -9.0));
  EXPECT_EQ(m.vmesh, std::vector<double>(15, -9.0));
  EXPECT_EQ(m.gnode, std::vector<double>(110, 7.0));
}

TEST(Pulsflow, BreathingWallScalesTheMeshAndMovesTheHeldVelocitiesWithIt) {
  Model m;
  MOVBND.MOTCODE = 3;
  MOVBND.MOTPER = 2.0;
  MOVBND.MOTVOL = 0.331;  // 1 + a = 1.1^3
  const double k = (1.1 - 1.0) / (1.1 + 1.0), w = 6.283185307179586 / 2.0;
  const double T = 1.2, phase = (T - 0.5) * w;
  const double f = 1.0 + k * std::sin(phase), fdot = w * k * std::cos(phase);
  m.run(T);
  // Every node: the scaled position and the law's velocity as its mesh's.
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_DOUBLE_EQ(XYZ(m.ccord.data(), j, i), f * XYZ(m.cord.data(), j, i));
      EXPECT_DOUBLE_EQ(XYZ(m.vmesh.data(), j, i), fdot * XYZ(m.cord.data(), j, i));
    }
  // The held velocities move with the wall but the prescribed one (node 5's
  // second); a held pressure or temperature does not keep the wall back.
  for (int j = 1; j <= 3; ++j) {
    for (const int i : {1, 3, 4})
      EXPECT_DOUBLE_EQ(CURVAL(m.gnode.data(), j, i), fdot * XYZ(m.cord.data(), j, i)) << i;
    EXPECT_EQ(CURVAL(m.gnode.data(), j, 2), 7.0);  // one free velocity
    if (j != 2) {
      EXPECT_DOUBLE_EQ(CURVAL(m.gnode.data(), j, 5), fdot * XYZ(m.cord.data(), j, 5));
    }
    EXPECT_EQ(PREVVAL(m.gnode.data(), j, 1), 7.0);
  }
  EXPECT_EQ(CURVAL(m.gnode.data(), 2, 5), 7.0);
  // The state follows the time alone: a second call gives the same result.
  const auto first = m.ccord;
  const auto mesh = m.vmesh;
  m.run(T);
  EXPECT_EQ(m.ccord, first);
  EXPECT_EQ(m.vmesh, mesh);
}

TEST(Pulsflow, NoVolumeChangeKeepsTheReferenceMeshAndStopsTheWall) {
  Model m;
  MOVBND.MOTCODE = 1;
  MOVBND.MOTPER = 1.0;
  MOVBND.MOTVOL = 0.0;
  m.run(0.7);
  EXPECT_EQ(m.ccord, m.cord);
  EXPECT_EQ(m.vmesh, std::vector<double>(15, 0.0));
  EXPECT_EQ(CURVAL(m.gnode.data(), 1, 1), 0.0);
}

TEST(NodeHelpers, CopyAndDerivativeTouchOnlyTheFirstMComponents) {
  const std::vector<double> xnew = {1, 2, 3, 4, 5, 6}, xold = {0, 0, 1, 2, 1, 0};
  std::vector<double> v(6, -1.0);
  DTDERIV(v.data(), xnew.data(), xold.data(), 2, 2, 0.5);
  EXPECT_EQ(v, (std::vector<double>{2, 4, -1, 4, 8, -1}));
  std::vector<double> dst(6, -1.0);
  NODCOPY(xnew.data(), dst.data(), 2, 3);
  EXPECT_EQ(dst, xnew);
  std::vector<double> dst2(6, -1.0);
  NODCOPY(xnew.data(), dst2.data(), 2, 2);
  EXPECT_EQ(dst2, (std::vector<double>{1, 2, -1, 4, 5, -1}));
}

}  // namespace
