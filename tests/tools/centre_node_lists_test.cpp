#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/channels.h"
#include "hex_mesh.h"
#include "support/card_fields.h"
#include "tool_fixture.h"
#include "tools/centre_node_lists.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class CentreNodeLists : public ToolDir {};

// Two node layers of the half tube, the five hexahedra of its first band
// (nodes 1-6 of layer 1, 117-122 of layer 2 and the next line's) solid. Nodes
// 1-5 (and 117-121) lie in solid hexahedra only, node 6 also in core cell 5.
Mesh tube_with_solid_band() {
  Mesh m = layered_mesh(2);
  for (int e = 1; e <= 5; ++e) m.NEL[9 * size_t(e - 1) + 8] = 2;
  for (int32_t& id : m.ID) id = 0;  // codes free
  return m;
}

TEST_F(CentreNodeLists, SixTetrahedraWithCentroidNodes) {
  Mesh m = tube_with_solid_band();
  const int NP = m.NP;
  EXPECT_EQ(run([&] { HEXTET5(m.CORD.data(), NP, m.ID.data(), m.NEL.data(), 8, m.NET); }), 0);
  const auto nodes = lines("NODES.TXT");
  // Nodes, six centroid nodes a hexahedron, the section line, the pressures of
  // the fluid nodes of the first layer (6-116).
  ASSERT_EQ(nodes.size(), size_t(NP + 600 + 1 + 111));
  // The pressure is held on the first layer and where only solid lies.
  EXPECT_EQ(nodes[115].substr(0, 50), "       116    0    0    0    1    1    0    0    0");
  EXPECT_EQ(nodes[116].substr(0, 50), "       117    0    0    0    1    1    0    0    0");
  EXPECT_EQ(nodes[121].substr(0, 50), "       122    0    0    0    0    1    0    0    0");
  EXPECT_EQ(nodes[size_t(NP + 600)], " NUMZAD");
  EXPECT_EQ(nodes[size_t(NP + 601)], "         6    4    2  0.10000E+01");
  EXPECT_EQ(nodes.back(), "       116    4    2  0.10000E+01");
  const auto rows = lines("ELEMENTS.TXT");
  ASSERT_EQ(rows.size(), 600u);
  static constexpr int kTets[6][4] = {{5, 6, 8, 1}, {6, 7, 8, 1}, {6, 1, 2, 3},
                                      {8, 1, 3, 4}, {6, 7, 1, 3}, {7, 8, 1, 3}};
  // Hexahedron 1 keeps its row; others may be cut from their turned row
  // (read from the next corner of each face), so that neighbours cut their
  // shared faces alike.
  EXPECT_EQ(unmatched_faces(m, tetrahedra_of(rows, 10)), std::vector<std::string>{});
  for (int e : {1, 6, 100}) {
    const int domain = e <= 5 ? 2 : 1;
    static constexpr int kNext[9] = {0, 2, 3, 4, 1, 6, 7, 8, 5};
    const bool turned = int_fields(rows[size_t(6 * (e - 1))], 10)[1] != m.word(e, kTets[0][0]);
    EXPECT_TRUE(e != 1 || !turned);
    auto w = [&](int k) { return m.word(e, turned ? kNext[k] : k); };
    double volume = 0.0;
    for (int k = 0; k < 6; ++k) {
      const int a = NP + 6 * (e - 1) + k + 1;
      const std::vector<int> f = int_fields(rows[size_t(6 * (e - 1) + k)], 10);
      const std::vector<int> want = {6 * (e - 1) + k + 1,
                                     w(kTets[k][0]),
                                     w(kTets[k][1]),
                                     w(kTets[k][2]),
                                     w(kTets[k][3]),
                                     a,
                                     domain};
      EXPECT_EQ(f, want) << "element " << e;
      volume += std::fabs(triple(m.node(f[1]), m.node(f[2]), m.node(f[3]), m.node(f[4]))) / 6.0;
      // The centroid node: the corners' mean, its velocities free in fluid.
      const std::string card = nodes[size_t(a - 1)];
      EXPECT_EQ(card.substr(0, 50), testsupport::printf_text("%10d", a) +
                                        (domain == 1 ? "    0    0    0" : "    1    1    1") +
                                        "    1    1    1    1    1");
      for (int j = 0; j < 3; ++j) {
        double c = 0.0;
        for (int i = 1; i <= 4; ++i) c += 0.25 * m.node(f[size_t(i)])[size_t(j)];
        EXPECT_NEAR(std::stod(card.substr(size_t(51 + 13 * j), 13)), c, 5e-5) << card;
      }
    }
    EXPECT_NEAR(volume, hex_volume(m, e), 1e-12) << "element " << e;
  }
  EXPECT_EQ(m.id(11, 117), 0);  // in solid hexahedra only
  EXPECT_EQ(m.id(11, 122), 1);
}

// On a layered mesh whose section is two odd rings no choice of turns cuts
// the shared faces alike: each hexahedron is cut into six tetrahedra from
// its smallest corner, oriented as the list's, filling it and matching
// across every face, each with its centroid node.
TEST_F(CentreNodeLists, OddRingsAreCutFromTheSmallestCorners) {
  Mesh m = layered_rings(2);
  const int NP = m.NP;
  ASSERT_EQ(run([&] { HEXTET5(m.CORD.data(), NP, m.ID.data(), m.NEL.data(), 8, m.NET); }), 0);
  EXPECT_NE(console_text().find(" HEXTET5: no choice of hexahedra to turn cuts every shared face"),
            std::string::npos)
      << console_text();
  const auto rows = lines("ELEMENTS.TXT");
  const auto tets = tetrahedra_of(rows, 10);
  expect_each_filled(m, tets, 6, 1.0);
  EXPECT_EQ(unmatched_faces(m, tets), std::vector<std::string>{});
  const auto nodes = lines("NODES.TXT");
  for (size_t j = 0; j < rows.size(); ++j) {
    const std::vector<int> f = int_fields(rows[j], 10);
    EXPECT_EQ(f[0], int(j) + 1);
    EXPECT_EQ(f[5], NP + int(j) + 1);
    const std::string& card = nodes[size_t(f[5] - 1)];
    for (int c = 0; c < 3; ++c) {
      double x = 0.0;
      for (int i = 1; i <= 4; ++i) x += 0.25 * m.node(f[size_t(i)])[size_t(c)];
      // E13.5: five digits.
      EXPECT_NEAR(std::stod(card.substr(size_t(51 + 13 * c), 13)), x,
                  5e-5 * std::max(1.0, std::fabs(x)))
          << card;
    }
  }
}

// The pressure cards address the first node layer, the pressure codes the
// fluid and solid rows: other layouts and domain words are refused before a
// file is opened.
TEST_F(CentreNodeLists, RefusesMeshesOfAnotherLayout) {
  Mesh blocky = block(3, 5, 9);  // 24 nodes a layer
  EXPECT_EQ(run([&] {
              HEXTET5(blocky.CORD.data(), blocky.NP, blocky.ID.data(), blocky.NEL.data(), 8,
                      blocky.NET);
            }),
            2);
  EXPECT_NE(console_text().find(" HEXTET5: needs node layers of 116"), std::string::npos);
  Mesh three = tube_with_solid_band();
  three.NEL[9 * 41 + 8] = 3;
  EXPECT_EQ(run([&] {
              HEXTET5(three.CORD.data(), three.NP, three.ID.data(), three.NEL.data(), 8, three.NET);
            }),
            2);
  EXPECT_NE(
      console_text().find(" HEXTET5: needs domain words 1 (fluid) and 2 (solid); element 42 has 3"),
      std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("NODES.TXT"));
}

// The tube's own 101 x 116 nodes, with 100 centre nodes after each of the
// first 100 layers; another unit than 45 leaves "INPUT.DAT" alone.
TEST_F(CentreNodeLists, LayeredNodesWithCentreNodes) {
  Mesh m = tube_mesh();
  for (int n = 1; n <= m.NP; ++n) m.id(2, n) = 4;
  write("INPUT.DAT", "keep\n");
  open_tool_file(47, "list.txt");
  EXPECT_EQ(run([&] { CVORLIST(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, m.NET, 47); }),
            0);
  EXPECT_EQ(read("INPUT.DAT"), "keep\n");
  const auto l = lines("list.txt");
  ASSERT_EQ(l.size(), 1u + 11716 + 10000 + 1 + 10000);
  EXPECT_EQ(l[0], " CVOROVI");
  EXPECT_EQ(l[116], "       116    1    0    1    1    1  0.40000E-01  0.16000E+00  0.00000E+00");
  EXPECT_EQ(l[117], "     11717    1    1    1    0    1  0.00000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(l[217].substr(0, 10), "       117");
  EXPECT_EQ(l[11716 + 10000].substr(0, 10), "     11716");
  EXPECT_EQ(l[11716 + 10001], " ELEMENTS");
  // Element J takes the centre node NP + J, written after its element layer's nodes.
  std::string last = testsupport::printf_text("%10d", 10000);
  for (int k = 1; k <= 8; ++k) last += testsupport::printf_text("%10d", m.word(10000, k));
  EXPECT_EQ(l.back(), last + "     21716");
  // On unit 45 the records go to "INPUT.DAT".
  EXPECT_EQ(run([&] { CVORLIST(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, m.NET, 45); }),
            0);
  EXPECT_EQ(read("INPUT.DAT"), read("list.txt"));
  // One element layer short of the tube.
  EXPECT_EQ(
      run([&] { CVORLIST(m.CORD.data(), m.NP - 116, m.ID.data(), m.NEL.data(), 8, 9900, 45); }), 2);
  EXPECT_NE(console_text().find(" CVORLIST: needs 100 layers of 100 hexahedra, 10000; 9900 given"),
            std::string::npos);
}

TEST_F(CentreNodeLists, TetrahedraWithABubbleNode) {
  Mesh m;
  m.NDIM = 4;
  for (Point p : {Point{0, 0, 0}, Point{1, 0, 0}, Point{0, 2, 0}, Point{0, 0, 4}}) m.add_node(p);
  m.add_row({1, 2, 3, 4});
  open_tool_file(47, "bubble.txt");
  EXPECT_EQ(run([&] { TETBUBBLE(m.CORD.data(), 4, m.NEL.data(), 4, 1, 47); }), 0);
  EXPECT_EQ(read("bubble.txt"),
            " elements\n"
            "         1         1         2         3         4         5\n"
            " nodes\n"
            "         5    0    0    0    1    1  0.25000E+00  0.50000E+00  0.10000E+01\n");
  Mesh tri;
  tri.NDIM = 3;
  EXPECT_EQ(run([&] { TETBUBBLE(tri.CORD.data(), 0, tri.NEL.data(), 3, 0, 47); }), 2);
  EXPECT_NE(console_text().find(" TETBUBBLE: needs 4 node words per element row, 3 given"),
            std::string::npos);
}

}  // namespace
