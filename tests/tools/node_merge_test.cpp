/*
 * Checks NODMERGE, which drops nodes that coincide with an earlier node and renumbers the rest
 * without gaps. Each test builds a small mesh in memory, hands its arrays to the routine, then
 * compares the node count NP, the old-to-new table NEW and the cards of MERGE.DAT. NP and the
 * element rows are changed in place, so after a call they hold the new numbering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/node_merge.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class NodeMerge : public ToolDir {};

// Two hexahedra of eight nodes each sharing a face: 16 nodes become 12, the
// second row takes the first one's face nodes, and the two prescribed values
// of nodes that merge give two cards for one node.
TEST_F(NodeMerge, TwoHexahedraSharingAFace) {
  Mesh m;
  // The second pass shifts the cube by 1 in X, so nodes 9, 12, 13 and 16 fall on nodes 2, 3, 6 and
  // 7.
  for (double x0 : {0.0, 1.0})
    for (Point p : {Point{0, 0, 0}, Point{1, 0, 0}, Point{1, 1, 0}, Point{0, 1, 0}, Point{0, 0, 1},
                    Point{1, 0, 1}, Point{1, 1, 1}, Point{0, 1, 1}})
      m.add_node({p[0] + x0, p[1], p[2]});
  m.add_row({1, 2, 3, 4, 5, 6, 7, 8});
  m.add_row({9, 10, 11, 12, 13, 14, 15, 16});
  m.add_value(2, 1, 1, 0.5);
  m.add_value(9, 1, 1, 0.25);
  std::vector<int32_t> NEW(16);
  int NP = 16;
  EXPECT_EQ(run([&] {
              NODMERGE(m.CORD.data(), m.NEL.data(), 8, NP, 2, NEW.data(), m.NZAD.data(),
                       m.ZADVR.data(), 2);
            }),
            -1);
  EXPECT_EQ(NP, 12);
  // A positive entry is a survivor's new number; a negative one marks a dropped node and names the
  // node it joined. Node 10 becomes 9 because node 9 was dropped as -2.
  EXPECT_EQ(NEW, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, -2, 9, 10, -3, -6, 11, 12, -7}));
  EXPECT_EQ(read("MERGE.DAT"),
            " C NODES\n"
            "    1    1    1    1    1    1 0.0000000 0.0000000 0.0000000\n"
            "    2    1    1    1    1    1 1.0000000 0.0000000 0.0000000\n"
            "    3    1    1    1    1    1 1.0000000 1.0000000 0.0000000\n"
            "    4    1    1    1    1    1 0.0000000 1.0000000 0.0000000\n"
            "    5    1    1    1    1    1 0.0000000 0.0000000 1.0000000\n"
            "    6    1    1    1    1    1 1.0000000 0.0000000 1.0000000\n"
            "    7    1    1    1    1    1 1.0000000 1.0000000 1.0000000\n"
            "    8    1    1    1    1    1 0.0000000 1.0000000 1.0000000\n"
            "    9    1    1    1    1    1 2.0000000 0.0000000 0.0000000\n"
            "   10    1    1    1    1    1 2.0000000 1.0000000 0.0000000\n"
            "   11    1    1    1    1    1 2.0000000 0.0000000 1.0000000\n"
            "   12    1    1    1    1    1 2.0000000 1.0000000 1.0000000\n"
            " C ELEMENTS\n"
            "    1    1    2    3    4    5    6    7    8    1\n"
            "    2    2    9   10    3    6   11   12    7    1\n"
            " C VELOCITIES\n"
            "    2    1    1 0.5000000\n"
            "    2    1    1 0.2500000\n");
  EXPECT_EQ(m.word(2, 1), 2);
  // A row takes nine words, eight nodes and the domain, so index 17 is 9 * 1 + 8, the last word of
  // row 2.
  EXPECT_EQ(m.NEL[17], 1);  // the domain word stays
}

// Nodes 1 and 5 coincide; node 6 lies exactly 0.001 from node 1 in X and
// survives; a value at node 5 is written for node 1.
TEST_F(NodeMerge, CoincidentPairAndExactTolerance) {
  Mesh m;
  for (Point p : {Point{0, 0, 0}, Point{3, 0, 0}, Point{0, 3, 0}, Point{0, 0, 3},
                  Point{0.0005, 0, 0.0009}, Point{0.001, 0, 0}})
    m.add_node(p);
  m.add_value(5, 3, 2, -1.0);
  std::vector<int32_t> NEW(6);
  int NP = 6;
  EXPECT_EQ(run([&] {
              NODMERGE(m.CORD.data(), m.NEL.data(), 8, NP, 0, NEW.data(), m.NZAD.data(),
                       m.ZADVR.data(), 1);
            }),
            -1);
  EXPECT_EQ(NP, 5);
  // Node 5 is about 0.00103 from node 1 yet merges, as the tolerance applies to each coordinate
  // separately. Node 6 is within it of node 5, but a dropped node takes in no others.
  EXPECT_EQ(NEW, (std::vector<int32_t>{1, 2, 3, 4, -1, 5}));
  const auto l = lines("MERGE.DAT");
  // Heading and five node cards, the element heading even with no rows, then the value heading and
  // its card.
  ASSERT_EQ(l.size(), 1u + 5 + 1 + 1 + 1);
  EXPECT_EQ(l[5], "    5    1    1    1    1    1 0.0010000 0.0000000 0.0000000");
  // The minus sign fills the tenth column of the value field, so no blank separates it from the 2.
  EXPECT_EQ(l[8], "    1    3    2-1.0000000");
  // A single node keeps number 1.
  NP = 1;
  EXPECT_EQ(run([&] {
              NODMERGE(m.CORD.data(), m.NEL.data(), 8, NP, 0, NEW.data(), m.NZAD.data(),
                       m.ZADVR.data(), 0);
            }),
            -1);
  EXPECT_EQ(NP, 1);
  EXPECT_EQ(NEW[0], 1);
}

}  // namespace
