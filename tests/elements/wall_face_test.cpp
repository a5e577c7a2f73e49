#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "elements/tet_face.h"
#include "elements/wall_face_counts.h"
#include "elements/wall_face_shear.h"

using namespace zirf;

namespace {

// Unit tetrahedron (nodes 1-4) and a fifth node above its slanted face.
const double kCord[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};

// Input codes, 11 per node; `walls` lists the nodes whose velocities are all
// prescribed (code 1).
std::vector<int32_t> codes(int np, std::initializer_list<int> walls) {
  std::vector<int32_t> c(11 * np, 0);
  for (int n : walls)
    for (int k = 0; k < 3; ++k) c[11 * (n - 1) + k] = 1;
  return c;
}

// 21 x 3 coordinates of the element row's nodes.
std::array<double, 63> element_x(const int32_t* row, const double* cord) {
  std::array<double, 63> X{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) X[i + 21 * j] = cord[3 * (row[i] - 1) + j];
  return X;
}

TEST(WallFaceCounts, TetrahedralCountsOnTwoElements) {
  const int32_t NEL[] = {1, 2, 3, 4, 1, 2, 3, 4, 5, 1};
  int32_t W[5] = {9, 9, 9, 9, 9};
  // All of element 1 is wall: three faces at each corner; element 2 adds its
  // face 2-3-4 only, node 5 having a free velocity.
  auto c = codes(5, {1, 2, 3, 4});
  TETFCLR(NEL, W, 2, 5, 4, c.data());
  EXPECT_EQ(std::vector<int32_t>(W, W + 5), (std::vector<int32_t>{3, 4, 4, 4, 0}));
  // A code other than 1 is not a prescribed velocity.
  c[11 * 0 + 1] = 2;
  TETFCLR(NEL, W, 2, 5, 4, c.data());
  EXPECT_EQ(std::vector<int32_t>(W, W + 5), (std::vector<int32_t>{0, 2, 2, 2, 0}));
}

TEST(WallFaceCounts, HexahedralCountsSkipTetrahedronRows) {
  // Two hexahedra sharing the face 5-6-7-8, and a tetrahedron in an 8-word row
  // (fifth word 0) on nodes 1-4.
  const int32_t NEL[] = {1,  2,  3,  4, 5, 6, 7, 8, 1, 5, 6, 7, 8, 9,
                         10, 11, 12, 1, 1, 2, 3, 4, 0, 0, 0, 0, 1};
  std::vector<int32_t> ID(11 * 12, 0);  // every node without velocity equations
  std::vector<int32_t> W(12, 7);
  LOCVEC(NEL, W.data(), 3, 12, 8, ID.data());
  // Every corner lies in three faces of its hexahedron; 5-8 in both.
  EXPECT_EQ(W, (std::vector<int32_t>{3, 3, 3, 3, 6, 6, 6, 6, 3, 3, 3, 3}));

  // With velocity equations at nodes 9-12 the first hexahedron keeps its six
  // wall faces and the second only the shared one.
  for (int n = 9; n <= 12; ++n) ID[11 * (n - 1) + 1] = n;
  LOCVEC(NEL, W.data(), 3, 12, 8, ID.data());
  EXPECT_EQ(W, (std::vector<int32_t>{3, 3, 3, 3, 4, 4, 4, 4, 0, 0, 0, 0}));
  // Node words beyond a shorter row count as non-wall: of a 4-word row only the
  // face 1-2-3-4 can be a wall face.
  LOCVEC(NEL, W.data(), 1, 12, 4, ID.data());
  EXPECT_EQ(W, (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(WallFaceCounts, PlanarSidesCountTheirCornersAndMidSideNodes) {
  // Two squares side by side on the grid n = 1 + i + 5 j (i = 0..4, j =
  // 0..2), the wall j = 0 and the inlet i = 0 held:
  //   11 12 13 14 15
  //    6  7  8  9 10
  //    1  2  3  4  5
  // Local nodes 1 (+,+), 2 (-,+), 3 (-,-), 4 (+,-), mid-sides of 1-2, 2-3,
  // 3-4, 4-1, centre.
  const int32_t quad9[] = {13, 11, 1, 3, 12, 6, 2, 8, 7, 1, 15, 13, 3, 5, 14, 8, 4, 10, 9, 1};
  const int32_t quad4[] = {13, 11, 1, 3, 1, 15, 13, 3, 5, 1};
  std::vector<int32_t> ID(11 * 15, 5);
  for (int n : {1, 2, 3, 4, 5, 6, 11}) ID[11 * (n - 1)] = ID[11 * (n - 1) + 1] = 0;
  std::vector<int32_t> W(15, 9);
  // The wall sides 3-4 of both squares and the inlet side 2-3 of the left one.
  count_quad_wall_sides(quad9, W.data(), 2, 15, 9, ID.data());
  EXPECT_EQ(W, (std::vector<int32_t>{2, 1, 2, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  // 4-node rows count their corners alone.
  count_quad_wall_sides(quad4, W.data(), 2, 15, 4, ID.data());
  EXPECT_EQ(W, (std::vector<int32_t>{2, 0, 2, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

// One wall face of the unit tetrahedron at a time: the face's nodes at rest,
// the opposite corner moving tangentially with VT, at distance h from the face.
struct FaceCase {
  int face;  // FN number
  double vt[3];
  double h;
};

TEST(WallShearTet, EveryFaceGivesTheShearOnTheWallWithOneSign) {
  // The shear that the fluid exerts on the wall is AMI VT / h along VT, whatever
  // the face: taking normals in FN order would flip it on faces 1 and 3.
  const FaceCase cases[] = {
      {1, {0, 0.5, -0.2}, 1.0},
      {2, {0.3, 0, 0.4}, 1.0},
      {3, {1.0, 0, 0}, 1.0},
      {4, {1.0, -1.0, 0}, 1.0 / std::sqrt(3.0)},
  };
  const int32_t NEL[] = {1, 2, 3, 4, 1};
  const auto X = element_x(NEL, kCord);
  const double AMI = 0.035;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    const int* f = FN[c.face - 1];
    auto code = codes(4, {f[0], f[1], f[2]});
    const int32_t W[4] = {1, 1, 1, 1};
    double V[16] = {};
    const int opp = FN_OPPOSITE[c.face - 1];
    for (int a = 0; a < 3; ++a) V[4 * a + opp - 1] = c.vt[a];
    std::vector<double> VNOD3(12, 0.0);
    double H[5], HP[4], PJ[12];
    TetDetReport rep;
    WALLSHRTET(NEL, 4, code.data(), X.data(), PJ, H, HP, V, AMI, VNOD3.data(), W, 1, kCord, rep);
    for (int n = 1; n <= 4; ++n)
      for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(VNOD3[3 * (n - 1) + a], n == opp ? 0.0 : AMI * c.vt[a] / c.h, 1e-14)
            << "node " << n << " component " << a;
  }
}

TEST(WallShearTet, RigidTranslationAlongTheWallGivesNoShear) {
  const int32_t NEL[] = {1, 2, 3, 4, 1};
  const auto X = element_x(NEL, kCord);
  auto code = codes(4, {1, 2, 3});
  const int32_t W[4] = {1, 1, 1, 1};
  double V[16] = {};
  for (int i = 0; i < 4; ++i) {
    V[i] = 1.0;
    V[4 + i] = 2.0;
  }
  std::vector<double> VNOD3(12, 0.0);
  double H[5], HP[4], PJ[12];
  TetDetReport rep;
  WALLSHRTET(NEL, 4, code.data(), X.data(), PJ, H, HP, V, 1.0, VNOD3.data(), W, 1, kCord, rep);
  for (double v : VNOD3) EXPECT_NEAR(v, 0.0, 1e-15);
}

TEST(WallShearTet, WallNodesReceiveTheMeanOverTheirWallFaces) {
  // Element 1 is all wall (four faces), element 2 adds face 2-3-4 once more.
  const int32_t NEL[] = {1, 2, 3, 4, 1, 2, 3, 4, 5, 1};
  auto code = codes(5, {1, 2, 3, 4});
  int32_t W[5];
  TETFCLR(NEL, W, 2, 5, 4, code.data());
  double V1[16], V2[16];
  for (int i = 0; i < 16; ++i) {
    V1[i] = std::sin(1.0 + i);
    V2[i] = std::cos(2.0 * i);
  }
  const auto X1 = element_x(NEL, kCord);
  const auto X2 = element_x(NEL + 5, kCord);
  double H[5], HP[4], PJ[12];
  TetDetReport rep;
  std::vector<double> VNOD3(15, 0.0);
  WALLSHRTET(NEL, 4, code.data(), X1.data(), PJ, H, HP, V1, 0.5, VNOD3.data(), W, 1, kCord, rep);
  WALLSHRTET(NEL, 4, code.data(), X2.data(), PJ, H, HP, V2, 0.5, VNOD3.data(), W, 2, kCord, rep);

  // Each face's own value: the same element with only that face's nodes wall
  // and counts of 1.
  std::vector<double> sum(15, 0.0);
  const int32_t ones[5] = {1, 1, 1, 1, 1};
  for (int e = 1; e <= 2; ++e)
    for (const auto& f : FN) {
      const int32_t* row = NEL + 5 * (e - 1);
      auto only = codes(5, {row[f[0] - 1], row[f[1] - 1], row[f[2] - 1]});
      if (e == 2 && row[f[0] - 1] + row[f[1] - 1] + row[f[2] - 1] != 9) continue;
      WALLSHRTET(NEL, 4, only.data(), e == 1 ? X1.data() : X2.data(), PJ, H, HP, e == 1 ? V1 : V2,
                 0.5, sum.data(), ones, e, kCord, rep);
    }
  for (int n = 1; n <= 5; ++n)
    for (int a = 0; a < 3; ++a) {
      const int m = 3 * (n - 1) + a;
      EXPECT_NEAR(VNOD3[m], W[n - 1] ? sum[m] / W[n - 1] : 0.0, 1e-14) << n << a;
    }
  EXPECT_EQ(W[1], 4);
  EXPECT_NE(VNOD3[3], 0.0);
}

TEST(WallShearTet, ElementWithoutWallFaceLeavesEverythingAsItWas) {
  const int32_t NEL[] = {1, 2, 3, 4, 1};
  const auto X = element_x(NEL, kCord);
  auto code = codes(4, {1, 2});
  const int32_t W[4] = {1, 1, 1, 1};
  double V[16];
  for (int i = 0; i < 16; ++i) V[i] = i;
  std::vector<double> VNOD3(12, 3.0);
  double H[5] = {8, 8, 8, 8, 8}, HP[4] = {8, 8, 8, 8}, PJ[12];
  std::fill_n(PJ, 12, 8.0);
  TetDetReport rep;
  WALLSHRTET(NEL, 4, code.data(), X.data(), PJ, H, HP, V, 1.0, VNOD3.data(), W, 1, kCord, rep);
  for (double v : VNOD3) EXPECT_EQ(v, 3.0);
  for (double v : H) EXPECT_EQ(v, 8.0);
  for (double v : PJ) EXPECT_EQ(v, 8.0);

  // With a wall face, H and HP hold point 3 of the last wall face (face 4).
  code = codes(4, {1, 2, 3, 4});
  WALLSHRTET(NEL, 4, code.data(), X.data(), PJ, H, HP, V, 1.0, VNOD3.data(), W, 1, kCord, rep);
  EXPECT_NEAR(H[0], 0.0, 1e-15);
  EXPECT_EQ(H[1], 0.1666666666666667);
  EXPECT_EQ(H[2], 0.6666666666666667);
  EXPECT_EQ(H[4], 0.0);
  EXPECT_EQ(HP[1], H[1]);
  EXPECT_EQ(PJ[0], -1.0);
}

TEST(WallShearTet, DegenerateElementAddsNothingAndIsNamedOnce) {
  const double flat[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  // Element 2 of the rows is the flat one.
  const int32_t NEL[] = {1, 2, 3, 4, 1, 1, 2, 3, 4, 1};
  const auto X = element_x(NEL, flat);
  auto code = codes(4, {1, 2, 3, 4});
  const int32_t W[4] = {3, 3, 3, 3};
  double V[16];
  for (int i = 0; i < 16; ++i) V[i] = i;
  std::vector<double> VNOD3(12, 0.0);
  double H[5], HP[4], PJ[12];
  TetDetReport rep;
  std::ostringstream con;
  set_console(&con);
  WALLSHRTET(NEL, 4, code.data(), X.data(), PJ, H, HP, V, 1.0, VNOD3.data(), W, 2, flat, rep);
  WALLSHRTET(NEL, 4, code.data(), X.data(), PJ, H, HP, V, 1.0, VNOD3.data(), W, 2, flat, rep);
  set_console(nullptr);
  for (double v : VNOD3) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(con.str(), " determinante less then zero for element           2\n");
}

}  // namespace
