#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/half_mesh.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class HalfMesh : public ToolDir {
 protected:
  std::vector<std::string> cut(Mesh& m) {
    W.assign(2 * size_t(m.NP), -1);
    EXPECT_EQ(run([&] {
                HALFMESH(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET, m.ID.data(), W.data(),
                         m.NZAD.data(), m.ZADVR.data(), m.NUMZAD(), codes);
              }),
              -1);
    return lines("OGRANIC.DAT");
  }
  std::vector<int32_t> W;
  HalfMeshCodes codes;
};

std::string collapsed(const std::string& s) {
  std::istringstream in(s);
  std::string w, out;
  while (in >> w) out += (out.empty() ? "" : " ") + w;
  return out;
}

void set_id(Mesh& m, int n, std::vector<int> words) {
  for (int k = 1; k <= 5; ++k) m.id(k, n) = words[size_t(k - 1)];
}

// One hexahedron with node 1 (word 1) below the plane and seven at or above
// it: node 1 moves onto the plane, to the mean of its neighbours in the
// cycle of node words (words 8 and 2), and is written free in the plane and
// held across it. Loose nodes show the plane tests; a negative ID word
// repeats the code of the node written before (0 at the start of the run).
TEST_F(HalfMesh, FlattensARowWithSevenNodesAbove) {
  Mesh m;
  for (Point p : {Point{0, 0, -1}, Point{1, 0, 0}, Point{1, 1, 0}, Point{0, 1, 0}, Point{0, 0, 1},
                  Point{1, 0, 1}, Point{1, 1, 1}, Point{0, 1, 1}, Point{5, 5, 0.00005},
                  Point{5, 5, 0.0002}, Point{5, 5, -0.000001}, Point{5, 5, -2}})
    m.add_node(p);
  m.add_row({1, 2, 3, 4, 5, 6, 7, 8});
  set_id(m, 1, {5, 6, -1, 7, -1});
  set_id(m, 2, {0, 0, 0, 0, 0});
  set_id(m, 3, {0, 2, 3, 0, 5});
  set_id(m, 4, {-1, -1, -1, -1, -1});
  set_id(m, 5, {1, 0, 2, 0, 3});
  set_id(m, 6, {0, 0, 0, 0, 0});
  set_id(m, 7, {1, 1, 1, 1, 1});
  set_id(m, 8, {-1, 4, -1, 0, -1});
  for (int n = 9; n <= 12; ++n) set_id(m, n, {3, 3, 3, 3, 3});
  m.add_value(2, 3, 1, 1.5);
  m.add_value(11, 3, 1, 2.0);  // Z < 0: dropped though the node is kept
  m.add_value(12, 1, 1, 3.0);
  m.add_value(1, 3, 1, 0.25);  // flattened onto the plane: kept
  const auto l = cut(m);
  const std::vector<std::string> expected = {
      "    1    0    0    1    0    0 0.5000000 0.5000000 0.0000000",
      "    2    1    1    1    1    1 1.0000000 0.0000000 0.0000000",
      "    3    1    0    1    1    0 1.0000000 1.0000000 0.0000000",
      "    4    1    0    1    1    0 0.0000000 1.0000000 0.0000000",
      "    5    0    1    0    1    0 0.0000000 0.0000000 1.0000000",
      "    6    1    1    1    1    1 1.0000000 0.0000000 1.0000000",
      "    7    0    0    0    0    0 1.0000000 1.0000000 1.0000000",
      "    8    0    0    0    1    0 0.0000000 1.0000000 1.0000000",
      "    9    0    0    1    0    0 5.0000000 5.0000000 0.0000500",
      "   10    0    0    0    0    0 5.0000000 5.0000000 0.0002000",
      "   11    0    0    1    0    0 5.0000000 5.0000000-0.0000010",
      "C NODES 11",
      "    1    1    2    3    4    5    6    7    8    1",
      "C ELEMENTS 1",
      "    2    3    1 1.5000000",
      "    1    3    1 0.2500000",
      "C PRESCRIBED VELOCITY 2",
  };
  ASSERT_EQ(l.size(), expected.size());
  for (size_t i = 0; i < l.size(); ++i)
    EXPECT_EQ(l[i][1] == 'C' ? collapsed(l[i]) : l[i], expected[i]) << "record " << i + 1;
  EXPECT_EQ(m.id(1, 1), 1);
  EXPECT_EQ(m.id(2, 1), 1);
  EXPECT_EQ(W[0], 2);    // node 1 flattened
  EXPECT_EQ(W[22], 0);   // node 12 dropped
  EXPECT_EQ(W[21], 11);  // node 11's new number
  // The codes are carried into the next call.
  EXPECT_EQ((std::vector<int>(codes.OUT, codes.OUT + 5)), (std::vector<int>{0, 0, 1, 0, 0}));
}

// Word 8 below: its neighbours are words 7 and 1. A row with four nodes
// above is neither flattened nor written, and its lower nodes are dropped.
TEST_F(HalfMesh, CyclicNeighboursAndRowsCutInHalf) {
  Mesh m = block(1, 1, 1, {{2, 0, 0}, {0, 4, 0}, {0, 0, 1}});
  m.CORD[3 * 7 + 2] = -1.0;  // node 8 (word 7 of the block's row 1, 2, 4, 3, 5, 6, 8, 7)
  auto l = cut(m);
  // Word 7 (node 8) lies between words 6 (node 6: 2, 0) and 8 (node 7: 0, 4).
  EXPECT_EQ(l[7], "    8    0    0    1    0    0 1.0000000 2.0000000 0.0000000");
  Mesh n = block(1, 1, 1);
  n.CORD[3 * 6 + 2] = -1.0;  // node 7 is word 8: words 7 (node 8: 1, 1) and 1 (node 1: 0, 0)
  l = cut(n);
  EXPECT_EQ(l[6], "    7    0    0    1    0    0 0.5000000 0.5000000 0.0000000");

  Mesh half = block(1, 1, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 2}}, {0, 0, -1});
  half.add_value(1, 1, 1, 1.0);
  l = cut(half);
  ASSERT_EQ(l.size(), 4u + 3);
  EXPECT_EQ(l[0], "    1    0    0    0    0    0 0.0000000 0.0000000 1.0000000");
  EXPECT_EQ(collapsed(l[4]), "C NODES 4");
  EXPECT_EQ(collapsed(l[5]), "C ELEMENTS 0");
  EXPECT_EQ(collapsed(l[6]), "C PRESCRIBED VELOCITY 0");
}

// A mesh above the plane is written whole; one below leaves the counts only.
TEST_F(HalfMesh, WholeMeshAboveOrBelow) {
  Mesh up = block(2, 1, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 3});
  up.add_value(4, 2, 1, 0.5);
  auto l = cut(up);
  ASSERT_EQ(l.size(), 12u + 1 + 2 + 1 + 1 + 1);
  EXPECT_EQ(collapsed(l[12]), "C NODES 12");
  EXPECT_EQ(l[13], "    1    1    2    5    4    7    8   11   10    1");
  EXPECT_EQ(collapsed(l[15]), "C ELEMENTS 2");
  EXPECT_EQ(l[16], "    4    2    1 0.5000000");
  Mesh down = block(2, 1, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, -3});
  down.add_value(4, 2, 1, 0.5);
  l = cut(down);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(collapsed(l[0]), "C NODES 0");
  EXPECT_EQ(collapsed(l[2]), "C PRESCRIBED VELOCITY 0");
}

TEST_F(HalfMesh, RefusesRowsOtherThanEightNodes) {
  Mesh m;
  m.NDIM = 9;
  for (int i = 0; i < 9; ++i) m.add_node({0, 0, double(i)});
  m.add_row({1, 2, 3, 4, 5, 6, 7, 8, 9});
  W.assign(18, 0);
  EXPECT_EQ(run([&] {
              HALFMESH(m.CORD.data(), m.NEL.data(), 9, 9, 1, m.ID.data(), W.data(), nullptr,
                       nullptr, 0, codes);
            }),
            2);
  EXPECT_NE(console_text().find(" HALFMESH: needs element rows of 8 node words, 9 given"),
            std::string::npos);
}

}  // namespace
