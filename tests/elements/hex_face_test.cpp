#include "elements/hex_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/records.h"
#include "elements/hex_shape.h"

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
        for (int k = 0; k < 4; ++k) rec[1 + k] = kNodes[HEX_FACE_NODES[face - 1][order[k]] - 1];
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

TEST(HexHelpers, DistancesPointsAndUpwindCriterion) {
  const double A[3] = {4, 6, 3}, B[3] = {1, 2, 3};
  EXPECT_EQ(DIST3(A, B), 5.0);
  double U[3];
  UNITVEC3(A, B, U);
  EXPECT_DOUBLE_EQ(U[0], 0.6);
  EXPECT_DOUBLE_EQ(U[1], 0.8);
  EXPECT_EQ(U[2], 0.0);

  reset_records();
  double X[63] = {};
  X[0] = 1, X[1] = 3, X[21] = 2, X[22] = 4, X[42 + 1] = 8;
  const double H[2] = {0.25, 0.75};
  double P[3] = {9, 9, 9};
  PNTXYZ(X, H, P);  // no node count: the point is the origin
  EXPECT_EQ(P[0] + P[1] + P[2], 0.0);
  VISC2D.N = 2;
  PNTXYZ(X, H, P);
  EXPECT_EQ(P[0], 2.5);
  EXPECT_EQ(P[1], 3.5);
  EXPECT_EQ(P[2], 6.0);

  const struct {
    double x, y;
  } cases[] = {{2.0, 0.5}, {1.0, 0.0}, {0.3, 0.0}, {-1.0, 0.0}, {-4.0, -0.75}};
  for (const auto& c : cases) EXPECT_EQ(UPWCRIT(c.x), c.y) << c.x;
}

TEST(Upwopt8, CentreDerivativesAndOptimalWeights) {
  // A box 2 x 1 x 0.5: nodes 1 and 8 differ by 1 in y and 0.5 in z.
  double X[63] = {};
  for (int i = 0; i < 8; ++i) {
    X[i] = 1.0 * HEX_CORNER[0][i];
    X[21 + i] = 0.5 * HEX_CORNER[1][i];
    X[42 + i] = 0.25 * HEX_CORNER[2][i];
  }
  double VN[24] = {};
  double W[8], PJ[24];
  for (int i = 0; i < 8; ++i) W[i] = 0.125;
  UPWOPT8(X, VN, W, PJ, 8, 1.0);
  HexPoint centre;
  const std::vector<double> rest(40, 0.0);
  const int32_t nel[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  ILANG = 1;
  HEXSHPUP(0, 0, 0, X, 0, rest.data(), 1, 1.0, 8, 6, 0, nel, centre);
  for (int k = 0; k < 24; ++k) EXPECT_NEAR(PJ[k], centre.PJ[k], 1e-15);
  for (double w : W) EXPECT_EQ(w, 0.125);  // at rest nothing changes

  // v = (0, 2, 1) everywhere. Diffusion-dominated: almost no change.
  // Convection-dominated: tau -> 0.5 (|v_y h_y| + |v_z h_z|) / |v|^2.
  for (int i = 0; i < 8; ++i) VN[8 + i] = 2, VN[16 + i] = 1;
  for (double ami : {1.0E6, 1.0E-9}) {
    for (int i = 0; i < 8; ++i) W[i] = 0.125;
    UPWOPT8(X, VN, W, PJ, 8, ami);
    const double tau = ami > 1 ? 0.0 : 0.5 * (2 * 1.0 + 1 * 0.5) / 5.0;
    double sum = 0.0;
    for (int i = 0; i < 8; ++i) {
      const double along = 2 * PJ[3 * i + 1] + PJ[3 * i + 2];
      EXPECT_NEAR(W[i] - 0.125, along * tau, 1e-6) << "AMI " << ami << " node " << i + 1;
      sum += W[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-14);
  }
}
