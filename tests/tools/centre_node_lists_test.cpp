#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/channels.h"
#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/centre_node_lists.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class CentreNodeLists : public ToolDir {};

// Element 1 a fluid unit cube on nodes 1-8, element 2 a fluid cube on nodes
// 113-120, element 3 a solid one on node 100 and nodes 121-127.
Mesh three_cubes() {
  Mesh m;
  const Point cube[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (const Point& p : cube) m.add_node(p);
  while (m.NP < 127) m.add_node({10.0 + m.NP, 0, 0});
  m.add_row({1, 2, 3, 4, 5, 6, 7, 8}, 1);
  m.add_row({113, 114, 115, 116, 117, 118, 119, 120}, 1);
  m.add_row({100, 121, 122, 123, 124, 125, 126, 127}, 2);
  return m;  // ID words all 0: codes free
}

TEST_F(CentreNodeLists, SixTetrahedraWithCentroidNodes) {
  Mesh m = three_cubes();
  const int NP = m.NP;
  EXPECT_EQ(run([&] { HEXTET5(m.CORD.data(), NP, m.ID.data(), m.NEL.data(), 8, m.NET); }), 0);
  const auto nodes = lines("NODES.TXT");
  ASSERT_EQ(nodes.size(), size_t(NP + 18 + 1 + 12));
  EXPECT_EQ(nodes[115].substr(0, 50), "       116    0    0    0    1    1    0    0    0");
  EXPECT_EQ(nodes[116].substr(0, 50), "       117    0    0    0    0    1    0    0    0");
  const char* centroids[6] = {
      "   0.25000E+00  0.25000E+00  0.75000E+00", "   0.50000E+00  0.50000E+00  0.75000E+00",
      "   0.75000E+00  0.25000E+00  0.25000E+00", "   0.25000E+00  0.75000E+00  0.25000E+00",
      "   0.75000E+00  0.50000E+00  0.50000E+00", "   0.50000E+00  0.75000E+00  0.50000E+00"};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(nodes[size_t(NP + k)], "       " + std::to_string(NP + k + 1) +
                                         "    0    0    0    1    1    1    1    1" + centroids[k]);
  EXPECT_EQ(nodes[size_t(NP + 12)].substr(0, 50),
            "       140    1    1    1    1    1    1    1    1");
  EXPECT_EQ(nodes[size_t(NP + 18)], " NUMZAD");
  EXPECT_EQ(nodes[size_t(NP + 19)], "         1    4    2  0.10000E+01");
  EXPECT_EQ(nodes.back(), "       116    4    2  0.10000E+01");  // 1-8 and 113-116, not 100
  const auto rows = lines("ELEMENTS.TXT");
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows[0], "         1         5         6         8         1       128         1");
  EXPECT_EQ(rows[5], "         6         7         8         1         3       133         1");
  EXPECT_EQ(rows[17], "        18       126       127       100       122       145         2");
  for (int k = 0; k < 6; ++k) {
    const std::vector<int> f = int_fields(rows[size_t(k)], 10);
    EXPECT_NEAR(std::fabs(triple(m.node(f[1]), m.node(f[2]), m.node(f[3]), m.node(f[4]))) / 6.0,
                1.0 / 6.0, 1e-15);
  }
  EXPECT_EQ(m.id(11, 117), 1);
  EXPECT_EQ(m.id(11, 100), 0);
  // The pressure cards address nodes 1-116: a smaller mesh is refused.
  EXPECT_EQ(run([&] { HEXTET5(m.CORD.data(), 115, m.ID.data(), m.NEL.data(), 8, 1); }), 2);
  EXPECT_NE(console_text().find(" HEXTET5: needs 116 nodes, 115 given"), std::string::npos);
}

// The layered mesh's own 101 x 116 nodes, with 100 centre nodes after each
// of the first 100 layers; another unit than 45 leaves "INPUT.DAT" alone.
TEST_F(CentreNodeLists, LayeredNodesWithCentreNodes) {
  Mesh m;
  for (int n = 1; n <= 101 * 116; ++n) m.add_node({0.5, 0.25, 0.125 * n});
  for (int n = 1; n <= m.NP; ++n) m.id(2, n) = 4;
  m.add_row({1, 2, 3, 4, 117, 118, 119, 120});
  write("INPUT.DAT", "keep\n");
  open_tool_file(47, "list.txt");
  EXPECT_EQ(run([&] { CVORLIST(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, 1, 47); }), 0);
  EXPECT_EQ(read("INPUT.DAT"), "keep\n");
  const auto l = lines("list.txt");
  ASSERT_EQ(l.size(), 1u + 11716 + 10000 + 1 + 1);
  EXPECT_EQ(l[0], " CVOROVI");
  EXPECT_EQ(l[116], "       116    1    0    1    1    1  0.50000E+00  0.25000E+00  0.14500E+02");
  EXPECT_EQ(l[117], "     11717    1    1    1    0    1  0.00000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(l[217].substr(0, 10), "       117");
  EXPECT_EQ(l[11716 + 10000].substr(0, 10), "     11716");
  EXPECT_EQ(l[11716 + 10001], " ELEMENTS");
  EXPECT_EQ(l.back(),
            "         1         1         2         3         4       117       118       119      "
            " 120     11717");
  // On unit 45 the records go to "INPUT.DAT".
  EXPECT_EQ(run([&] { CVORLIST(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, 1, 45); }), 0);
  EXPECT_EQ(read("INPUT.DAT"), read("list.txt"));
  EXPECT_EQ(run([&] { CVORLIST(m.CORD.data(), 11715, m.ID.data(), m.NEL.data(), 8, 1, 45); }), 2);
  EXPECT_NE(console_text().find(" CVORLIST: needs 11716 nodes, 11715 given"), std::string::npos);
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
