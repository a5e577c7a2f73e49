
#include "outside/tools/dense_blocks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

TEST(DenseBlocks, SkylineColumnsIntoRows) {
  // Three columns holding 2, 0 and 4 entries: ends at 2, 2, 6.
  const double S[] = {11, 12, 31, 32, 33, 34};
  const int32_t P[] = {2, 2, 6};
  struct Case {
    int NB, NS0;
    std::vector<double> rows;  // B row by row (3 rows of 5), -1 untouched
  };
  const Case cases[] = {
      // From the first stored entry, zeros up to NB.
      {4, 1, {11, 12, 0, 0, -1, 0, 0, 0, 0, -1, 31, 32, 33, 34, -1}},
      // NS0 = 3: copying starts at the third entry and the positions before it
      // stay, except that a column with fewer entries gets its zeros from h + 1.
      {3, 3, {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, 33, 34, 0}},
  };
  for (const Case& c : cases) {
    std::vector<double> B(15, -1.0);
    SKYUNPACK(S, P, B.data(), 3, c.NB, 1, c.NS0);
    for (int j = 0; j < 3; ++j)
      for (int m = 0; m < 5; ++m)
        EXPECT_EQ(B[3 * m + j], c.rows[5 * j + m]) << "row " << j + 1 << " pos " << m + 1;
  }
  std::vector<double> B(15, -1.0);
  expect_stop([&] { SKYUNPACK(S, P, B.data(), 2, 4, 2, 1); });
  EXPECT_EQ(B, std::vector<double>(15, -1.0));
}

TEST(DenseBlocks, ElementBlocksIntoTheNodeMatrix) {
  // Two elements of two nodes (rows of three words); element matrix 8 x 8 of
  // four blocks, entry (r, c) = 10 r + c.
  const int32_t NEL[] = {1, 3, 0, 3, 2, 0};
  const int R = 8, NEN = 2, LD = 3;
  std::vector<double> E(R * R);
  for (int r = 1; r <= R; ++r)
    for (int c = 1; c <= R; ++c) E[(c - 1) * R + r - 1] = 10 * r + c;
  std::vector<double> G(LD * LD, 0.0), G4(LD * LD, 0.0);
  ADDBLKG(G.data(), LD, E.data(), R, NEL, NEN, 2, 2);
  ADDBLK4(G4.data(), LD, E.data(), R, NEL, NEN, 2);
  EXPECT_EQ(G, G4);
  // Element 2 has nodes 3, 2: G(3,3) = E(7,7), G(3,2) = E(7,8), G(2,3) = E(8,7), G(2,2) = E(8,8).
  EXPECT_EQ(G[2 * LD + 2], 77);
  EXPECT_EQ(G[1 * LD + 2], 78);
  EXPECT_EQ(G[2 * LD + 1], 87);
  EXPECT_EQ(G[1 * LD + 1], 88);
  EXPECT_EQ(G[0], 0);
  ADDBLKG(G.data(), LD, E.data(), R, NEL, NEN, 1, -1);  // the first block
  EXPECT_EQ(G[0], 11);
  EXPECT_EQ(G[2 * LD + 2], 77 + 22);

  const std::vector<double> kept = G;
  expect_stop([&] { ADDBLKG(G.data(), 2, E.data(), R, NEL, NEN, 1, 0); });   // node 3 of LD 2
  expect_stop([&] { ADDBLKG(G.data(), LD, E.data(), 7, NEL, NEN, 1, 2); });  // block past R
  EXPECT_EQ(G, kept);
}

TEST(DenseBlocks, NodeKindsAndTheirBlocks) {
  // Kinds 0, 0, 0, 1, 1, 2: NF 3, NS 2, NI 1.
  std::vector<int32_t> ID(66, 0);
  const int kinds[] = {0, 0, 0, 1, 1, 2};
  for (int n = 0; n < 6; ++n) ID[11 * n + 10] = kinds[n];
  A.allocate(1000);
  int LMAX = 100, fluid[4], rest[6];
  PARTRES(ID.data(), 6, fluid, LMAX, 1000, 56, rest);
  EXPECT_EQ(NODKIND.NF, 3);
  EXPECT_EQ(NODKIND.NS, 2);
  EXPECT_EQ(NODKIND.NI, 1);
  const int sizes[] = {9, 3, 3, 6, 1, 1, 2, 2, 4, 4};
  int expect = 101;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(k < 4 ? fluid[k] : rest[k - 4], expect) << "block " << k;
    expect += 2 * sizes[k];
    expect += expect % 2 == 0;
  }
  // No node: ten empty blocks, each still making the top odd.
  LMAX = 200;
  PARTRES(ID.data(), 0, fluid, LMAX, 1000, 56, rest);
  EXPECT_EQ(NODKIND.NF + NODKIND.NS + NODKIND.NI, 0);
  EXPECT_EQ(fluid[0], 201);
  EXPECT_EQ(rest[5], 201);
  EXPECT_EQ(LMAX, 201);
  A.release();
}

TEST(DenseBlocks, InterfaceNodesInTheBox) {
  // Node 1 inside, 2 inside but fluid, 3 on the Z edge, 4 inside, 5 with X = 200.
  const double CORD[] = {10, 0, -200, 10, 0, -200, 10, 0, -180, 199, 124, -259, 200, 0, -200};
  std::vector<int32_t> ID(55, 0);
  for (int n : {0, 2, 3, 4}) ID[11 * n + 10] = 2;
  std::ostringstream out;
  attach_output(82, out);
  expect_stop([&] { IFCBOXLST(5, ID.data(), CORD); }, kStopNormal);
  close_chan(82);
  EXPECT_EQ(out.str(), "    1\n    4\n");
}
