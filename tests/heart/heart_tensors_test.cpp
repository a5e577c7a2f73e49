// Strain transformation to the material axes against the tensor rotation,
// and the 3 x 3 packing.
#include "heart/heart_tensors.h"

#include <cmath>
#include <random>
#include <vector>

namespace zirf::testing {
namespace {

// A random rotation (rows f, s, n) from a random unit quaternion.
void random_rotation(std::mt19937& gen, double R[3][3]) {
  std::normal_distribution<double> g;
  double q[4];
  double l = 0.0;
  for (double& c : q) {
    c = g(gen);
    l += c * c;
  }
  l = std::sqrt(l);
  for (double& c : q) c /= l;
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  const double M[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                          {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                          {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = M[i][j];
}

TEST(HeartTensors, StrainTransformIsTheTensorRotation) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    double R[3][3];
    random_rotation(gen, R);
    double TM[36];
    STRUCTEN(TM, R[0], R[1], R[2]);
    // Global strain vector (engineering shears) and its tensor.
    double e[6];
    for (double& v : e) v = u(gen);
    const double E[3][3] = {
        {e[0], e[3] / 2, e[5] / 2}, {e[3] / 2, e[1], e[4] / 2}, {e[5] / 2, e[4] / 2, e[2]}};
    double L[3][3] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) L[i][j] += R[i][k] * E[k][l] * R[j][l];
    const double want[6] = {L[0][0], L[1][1], L[2][2], 2 * L[0][1], 2 * L[1][2], 2 * L[0][2]};
    for (int r = 0; r < 6; ++r) {
      double v = 0.0;
      for (int c = 0; c < 6; ++c) v += TM[r + 6 * c] * e[c];
      EXPECT_NEAR(v, want[r], 1e-14) << trial << " row " << r;
    }
  }
}

TEST(HeartTensors, StrainTransformOfNamedFrames) {
  double TM[36];
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1}, mx[3] = {-1, 0, 0};
  STRUCTEN(TM, x, y, z);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(TM[i], i % 7 == 0 ? 1.0 : 0.0) << i;
  // f = y, s = -x: a pure xx strain is a pure ss strain, an engineering xy
  // shear g is an fs shear -g.
  STRUCTEN(TM, y, mx, z);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(TM[r + 6 * 0], r == 1 ? 1.0 : 0.0) << r;
    EXPECT_EQ(TM[r + 6 * 3], r == 3 ? -1.0 : 0.0) << r;
  }
}

TEST(HeartTensors, PackTakesTheScalarsRowByRow) {
  double M[9];
  PACK33(M, 1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(std::vector<double>(M, M + 9), (std::vector<double>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
}

}  // namespace
}  // namespace zirf::testing
