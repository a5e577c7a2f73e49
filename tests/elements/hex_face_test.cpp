#include "elements/hex_face.h"
#include "elements/hex_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace zirf;

namespace {

// Two elements of NDIM node words plus the domain word; element 2 has the
// nodes 101..108 in its first eight words.
std::vector<int32_t> rows(int NDIM, const int32_t second[8]) {
  std::vector<int32_t> nel(2 * (NDIM + 1), 0);
  for (int i = 0; i < 8; ++i) {
    nel[i] = 1 + i;
    nel[NDIM + 1 + i] = second[i];
  }
  for (int i = 8; i < NDIM; ++i) nel[NDIM + 1 + i] = 500 + i;  // mid-side nodes, never read
  return nel;
}

constexpr int32_t kNodes[8] = {101, 102, 103, 104, 105, 106, 107, 108};

}  // namespace

TEST(Hexface, EveryOrderOfEveryFaceIsFound) {
  for (int NDIM : {8, 9, 21}) {
    const auto nel = rows(NDIM, kNodes);
    for (int face = 1; face <= 6; ++face) {
      int order[4] = {0, 1, 2, 3};
      int permutations = 0;
      do {
        int32_t rec[5] = {2};
        for (int k = 0; k < 4; ++k) rec[1 + k] = kNodes[HEX_FACES[face - 1][order[k]] - 1];
        int KFACE = -1;
        HEXFACE(nel.data(), NDIM, rec, KFACE);
        EXPECT_EQ(KFACE, face) << "NDIM " << NDIM;
        ++permutations;
      } while (std::next_permutation(order, order + 4));
      EXPECT_EQ(permutations, 24);
    }
  }
  const auto nel = rows(8, kNodes);
  const int32_t listed[5] = {2, 108, 105, 106, 107};
  int KFACE = 0;
  HEXFACE(nel.data(), 8, listed, KFACE);
  EXPECT_EQ(KFACE, 6);
}

// On the reference cube (corner k at HEX_CORNER): each face lies on its
// coordinate plane, r = +1 first, its corners go round it (each next corner
// one edge away) and the cross product of its diagonals points out.
TEST(HexFaces, EachFaceLiesOnItsPlaneAndGoesRoundItOutward) {
  auto at = [](int corner, int axis) { return HEX_CORNER[axis][corner - 1]; };
  for (int f = 0; f < 6; ++f) {
    const int axis = f / 2, side = f % 2 == 0 ? 1 : -1;
    int d1[3], d2[3];
    for (int a = 0; a < 3; ++a) {
      for (int k = 0; k < 4 && a == axis; ++k)
        EXPECT_EQ(at(HEX_FACES[f][k], a), side) << "face " << f;
      d1[a] = at(HEX_FACES[f][2], a) - at(HEX_FACES[f][0], a);
      d2[a] = at(HEX_FACES[f][3], a) - at(HEX_FACES[f][1], a);
    }
    for (int k = 0; k < 4; ++k) {
      int differ = 0;
      for (int a = 0; a < 3; ++a)
        differ += at(HEX_FACES[f][k], a) != at(HEX_FACES[f][(k + 1) % 4], a);
      EXPECT_EQ(differ, 1) << "face " << f << ", corner " << k;
    }
    const int normal[3] = {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
                           d1[0] * d2[1] - d1[1] * d2[0]};
    for (int a = 0; a < 3; ++a)
      EXPECT_EQ(normal[a] > 0 ? 1 : normal[a] < 0 ? -1 : 0, a == axis ? side : 0);
  }
}

// The readings of the table that the files keep: hex_face_from_low starts at
// the corner of the lowest free coordinates and steps along the later free
// axis first, so that its corners have the free coordinates (-, -), (-, +),
// (+, +), (+, -); hex_face_by_edges has (-, -), (-, +), (+, -), (+, +).
// Both and hex_face(F, FROM, INWARD) list the face's own four corners.
TEST(HexFaces, ReadingsFollowTheirRule) {
  auto at = [](int corner, int axis) { return HEX_CORNER[axis][corner - 1]; };
  const int low[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const int edges[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (int f = 0; f < 6; ++f) {
    const int first = f / 2 == 0 ? 1 : 0, later = f / 2 == 2 ? 1 : 2;
    const std::array<int, 4> a = hex_face_from_low(f), b = hex_face_by_edges(f);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(at(a[k], first), low[k][0]) << "face " << f;
      EXPECT_EQ(at(a[k], later), low[k][1]) << "face " << f;
      EXPECT_EQ(at(b[k], first), edges[k][0]) << "face " << f;
      EXPECT_EQ(at(b[k], later), edges[k][1]) << "face " << f;
    }
    for (int from = 0; from < 4; ++from)
      for (bool inward : {false, true}) {
        const std::array<int, 4> c = hex_face(f, from, inward);
        EXPECT_EQ(c[0], HEX_FACES[f][from]);
        // Inward, the next corner is the previous one of the table.
        EXPECT_EQ(c[1], HEX_FACES[f][(from + (inward ? 3 : 1)) % 4]);
        std::array<int, 4> sorted = c,
                           own{HEX_FACES[f][0], HEX_FACES[f][1], HEX_FACES[f][2], HEX_FACES[f][3]};
        std::sort(sorted.begin(), sorted.end());
        std::sort(own.begin(), own.end());
        EXPECT_EQ(sorted, own);
      }
  }
}

TEST(Hexface, RecordsThatAreNoFaceLeaveThePreviousValue) {
  const auto nel = rows(8, kNodes);
  const int32_t records[][5] = {
      {2, 101, 104, 108, 102},  // three nodes of face 1 and one elsewhere
      {1, 101, 104, 108, 105},  // face 1 of element 2, but element 1 named
  };
  for (const auto& rec : records) {
    int KFACE = 7;
    HEXFACE(nel.data(), 8, rec, KFACE);
    EXPECT_EQ(KFACE, 7);
  }
}

TEST(Hexface, DegenerateElementsCountPairs) {
  // Node 5 repeats node 1: the record (1, 6, 2, 2) counts five pairs on face
  // 3 (1, 2, 5, 6) and matches nothing.
  const int32_t repeated[8] = {101, 102, 103, 104, 101, 106, 107, 108};
  auto nel = rows(8, repeated);
  const int32_t twice[5] = {2, 101, 106, 102, 102};
  int KFACE = 0;
  HEXFACE(nel.data(), 8, twice, KFACE);
  EXPECT_EQ(KFACE, 0);
  // A flattened element (nodes 5..8 equal to 1..4): every face counts four
  // pairs for the record 1..4, and the last one wins.
  const int32_t flat[8] = {101, 102, 103, 104, 101, 102, 103, 104};
  nel = rows(8, flat);
  const int32_t top[5] = {2, 101, 102, 103, 104};
  HEXFACE(nel.data(), 8, top, KFACE);
  EXPECT_EQ(KFACE, 6);
}

TEST(Tangproj, TangentialPartsOfNodalVelocities) {
  const double n[3] = {0.0, 0.6, 0.8};
  // Node 1 normal to the face, node 2 in the face plane, node 3 general.
  const double v1[3] = {0, 3, 4}, v2[3] = {2, -0.8, 0.6}, v3[3] = {1, 1, 1};
  const double V[9] = {v1[0], v2[0], v3[0], v1[1], v2[1], v3[1], v1[2], v2[2], v3[2]};
  double VT[9];
  for (double& x : VT) x = 99;
  TANGPROJ(n, V, VT, 3);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(VT[c], 0.0, 1e-15);
    EXPECT_NEAR(VT[3 + c], v2[c], 1e-15);
    EXPECT_NEAR(VT[6 + c], v3[c] - 1.4 * n[c], 1e-15);
  }
  double untouched[3] = {5, 5, 5};
  TANGPROJ(n, V, untouched, 0);
  EXPECT_EQ(untouched[0], 5.0);
}
