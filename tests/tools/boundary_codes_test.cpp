/*
 * Runs the routines that write boundary-code cards on small meshes and compares the cards in
 * OGRANIC.DAT with text worked out by hand. Most tests build a mesh, pass a routine to the
 * fixture's helper and index the returned lines by node number minus one. The routines decide a
 * node's codes from unmatched faces, from the number of elements that share the node, or from
 * prescribed values, and the meshes are chosen so that one of these changes at a time. The last
 * test feeds rows and meshes that must be refused with status 2 and no card file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/boundary_codes.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class BoundaryCodes : public ToolDir {
 protected:
  // Per-node scratch array that the routines fill: a 0 or 1 flag from OGRFACE, the number of
  // elements at the node from OGRHEX8S. It needs one entry per node of the mesh in use.
  std::vector<int32_t> work;
  // Sizes the scratch array for the mesh, runs the routine and returns its cards. The assignment
  // can move the buffer, so a callback has to ask for work.data() when it is called, as the
  // lambdas here do, and not capture the pointer beforehand.
  template <class F>
  std::vector<std::string> cards(const Mesh& m, F f) {
    // Neither a flag nor a count can be -1, so an entry the routine failed to set would show up.
    work.assign(size_t(m.NP), -1);
    // OGRTEMP ends with 0 instead of -1, which is why its test calls run directly.
    EXPECT_EQ(run([&] { f(m); }), -1);
    return lines("OGRANIC.DAT");
  }
};

// The 2 x 2 x 2 block: every face of the outside is unmatched, every inner
// face matched, so every node but the centre is flagged.
TEST_F(BoundaryCodes, UnmatchedFacesOfA2x2x2Block) {
  const Mesh m = block(2, 2, 2);
  cards(m,
        [&](const Mesh& x) { OGRFACE(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data()); });
  // Nodes are numbered along X, then Y, then Z, so the centre (1, 1, 1) is 1 + 1 + 3 + 9 = 14. It
  // alone has zeros for its first three codes and its flag.
  EXPECT_EQ(read("OGRANIC.DAT"),
            "    1    1    1    1    1    1 0.0000000 0.0000000 0.0000000    1\n"
            "    2    1    1    1    1    1 1.0000000 0.0000000 0.0000000    1\n"
            "    3    1    1    1    1    1 2.0000000 0.0000000 0.0000000    1\n"
            "    4    1    1    1    1    1 0.0000000 1.0000000 0.0000000    1\n"
            "    5    1    1    1    1    1 1.0000000 1.0000000 0.0000000    1\n"
            "    6    1    1    1    1    1 2.0000000 1.0000000 0.0000000    1\n"
            "    7    1    1    1    1    1 0.0000000 2.0000000 0.0000000    1\n"
            "    8    1    1    1    1    1 1.0000000 2.0000000 0.0000000    1\n"
            "    9    1    1    1    1    1 2.0000000 2.0000000 0.0000000    1\n"
            "   10    1    1    1    1    1 0.0000000 0.0000000 1.0000000    1\n"
            "   11    1    1    1    1    1 1.0000000 0.0000000 1.0000000    1\n"
            "   12    1    1    1    1    1 2.0000000 0.0000000 1.0000000    1\n"
            "   13    1    1    1    1    1 0.0000000 1.0000000 1.0000000    1\n"
            "   14    0    0    0    1    1 1.0000000 1.0000000 1.0000000    0\n"
            "   15    1    1    1    1    1 2.0000000 1.0000000 1.0000000    1\n"
            "   16    1    1    1    1    1 0.0000000 2.0000000 1.0000000    1\n"
            "   17    1    1    1    1    1 1.0000000 2.0000000 1.0000000    1\n"
            "   18    1    1    1    1    1 2.0000000 2.0000000 1.0000000    1\n"
            "   19    1    1    1    1    1 0.0000000 0.0000000 2.0000000    1\n"
            "   20    1    1    1    1    1 1.0000000 0.0000000 2.0000000    1\n"
            "   21    1    1    1    1    1 2.0000000 0.0000000 2.0000000    1\n"
            "   22    1    1    1    1    1 0.0000000 1.0000000 2.0000000    1\n"
            "   23    1    1    1    1    1 1.0000000 1.0000000 2.0000000    1\n"
            "   24    1    1    1    1    1 2.0000000 1.0000000 2.0000000    1\n"
            "   25    1    1    1    1    1 0.0000000 2.0000000 2.0000000    1\n"
            "   26    1    1    1    1    1 1.0000000 2.0000000 2.0000000    1\n"
            "   27    1    1    1    1    1 2.0000000 2.0000000 2.0000000    1\n");
  EXPECT_EQ(work[13], 0);
  EXPECT_EQ(work[0], 1);
  // One hexahedron: all six faces unmatched.
  const Mesh one = block(1, 1, 1);
  const auto l = cards(one, [&](const Mesh& x) {
    OGRFACE(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data());
  });
  ASSERT_EQ(l.size(), 8u);
  // Characters 5 to 29 hold the five codes and those from 60 on the flag. Leaving out the node
  // number and coordinates lets one string serve all eight cards.
  for (const std::string& c : l)
    EXPECT_EQ(c.substr(5, 25) + c.substr(60), "    1    1    1    1    1    1");
}

// A node in nine elements (the centre of the block, with element 1 given
// twice): OGRHEX8Z frees nothing there (count other than 8), the others test
// a count below 8.
TEST_F(BoundaryCodes, CountedMembersOnANodeOfNineElements) {
  Mesh m = block(2, 2, 2);
  std::vector<int32_t> first(m.NEL.begin(), m.NEL.begin() + 8);
  // The repeated row raises the centre from 8 elements to 9 and node 1 from 1 to 2, which the last
  // column of the cards shows.
  m.add_row(first);
  const auto z = cards(m, [&](const Mesh& x) {
    // The final 0 is the number of prescribed values, so the count alone decides the codes here.
    OGRHEX8Z(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data(), x.NZAD.data(),
             x.ZADVR.data(), 0);
  });
  EXPECT_EQ(z[13], "   14    1    1    1    1    1 1.0000000 1.0000000 1.0000000    9");
  EXPECT_EQ(z[0], "    1    1    1    1    1    1 0.0000000 0.0000000 0.0000000    2");
  // OGRHEX8T heats the last 1594 nodes of its mesh: nodes of no element fill it up.
  Mesh heated = m;
  while (heated.NP < 1594) heated.add_node({0.0, 0.0, 0.0});
  const auto t = cards(heated, [&](const Mesh& x) {
    OGRHEX8T(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data());
  });
  // With 9 elements the centre is not below 8 and its velocities stay free. The card has five
  // decimals, and Y is written tenfold: 1.0 becomes 10.00000.
  EXPECT_EQ(t[13], "   14    0    0    0    1    1   1.00000  10.00000   1.00000    9");
  // A filler node belongs to no element; its count of 0 is below 8, so its velocities are held.
  EXPECT_EQ(t[1593], " 1594    1    1    1    1    1   0.00000   0.00000   0.00000    0");
  const auto s = cards(m, [&](const Mesh& x) {
    OGRHEX8S(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data());
  });
  // OGRHEX8S writes the coordinates times three, so the centre's 1.0 becomes 3.0 and the far
  // corner's 2.0 becomes 6.0.
  EXPECT_EQ(s[13], "   14    0    0    0    1    0 3.0000000 3.0000000 3.0000000    9");
  EXPECT_EQ(s[26], "   27    1    1    1    1    0 6.0000000 6.0000000 6.0000000    1");
  EXPECT_EQ(work[13], 9);
}

// A prescribed value above 1.0 (strictly) at a boundary node frees its velocities.
TEST_F(BoundaryCodes, PrescribedValueAboveOneFreesABoundaryNode) {
  Mesh m = block(1, 1, 1);
  // Every node of a single hexahedron has a count of 1, so nodes 1 and 2 can differ only through
  // their values: exactly 1.0 must not free a node, 1.0000001 must.
  m.add_value(1, 3, 1, 1.0);
  m.add_value(2, 1, 1, 1.0000001);
  const auto z = cards(m, [&](const Mesh& x) {
    OGRHEX8Z(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data(), x.NZAD.data(),
             x.ZADVR.data(), x.NUMZAD());
  });
  EXPECT_EQ(z[0].substr(0, 30), "    1    1    1    1    1    1");
  // One value of kind 1 clears all three velocity codes, not just the first.
  EXPECT_EQ(z[1].substr(0, 30), "    2    0    0    0    1    1");
}

// The last 1594 nodes hold the temperature: with 2000 nodes, 407 and up.
TEST_F(BoundaryCodes, HeatedNodesAreTheLast1594) {
  Mesh m;
  for (int i = 0; i < 2000; ++i) m.add_node({0.0, 0.0, 0.0});
  const auto t = cards(
      m, [&](const Mesh& x) { OGRHEX8T(x.CORD.data(), x.NEL.data(), 8, x.NP, 0, work.data()); });
  // 2000 - 1594 = 406, so node 406 is the last with a fifth code of 0. Without elements every
  // count is 0, which keeps the first three codes at 1 on both sides of the limit.
  EXPECT_EQ(t[405].substr(0, 30), "  406    1    1    1    1    0");
  EXPECT_EQ(t[406].substr(0, 30), "  407    1    1    1    1    1");
  EXPECT_EQ(t[1999].substr(0, 30), " 2000    1    1    1    1    1");
}

// A scaled coordinate of 120.0 does not fit F10.7: asterisks, counted.
TEST_F(BoundaryCodes, ScaledCoordinateOverflows) {
  Mesh m = block(1, 1, 1, {{40, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  const auto s = cards(m, [&](const Mesh& x) {
    OGRHEX8S(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET, work.data());
  });
  EXPECT_EQ(s[1], "    2    1    1    1    1    0********** 0.0000000 0.0000000    1");
  // 40 times three is 120.0000000, eleven characters for a field of ten. The four nodes at x = 40
  // each overflow once, while record and value belong to the first of them, node 2.
  EXPECT_EQ(tool_overflows().count, 4);
  EXPECT_EQ(tool_overflows().file, "OGRANIC.DAT");
  EXPECT_EQ(tool_overflows().record, 2);
  EXPECT_EQ(tool_overflows().value, "120");
}

TEST_F(BoundaryCodes, QuadrilateralsAndTemperatures) {
  // 2 x 2 quadrilaterals: the centre node lies in four.
  Mesh q;
  q.NDIM = 4;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) q.add_node({double(i), double(j), 0.0});
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      // Lower left node of the quadrilateral in rows of three nodes; i = j = 1 gives n = 5 and the
      // row 5, 6, 9, 8, counter-clockwise.
      const int n = 3 * j + i + 1;
      q.add_row({n, n + 1, n + 4, n + 3});
    }
  const auto l = cards(q, [&](const Mesh& x) {
    OGRQUAD4(x.CORD.data(), x.NEL.data(), 4, x.NP, x.NET, work.data());
  });
  // In the plane only the first two codes are freed at the inner node; the third stays 1.
  EXPECT_EQ(l[4], "    5    0    0    1    1    1   1.00000   1.00000   0.00000    4");
  EXPECT_EQ(l[0], "    1    1    1    1    1    1   0.00000   0.00000   0.00000    1");
  // A prescribed temperature (kind 5) holds the temperature; the card ends after Z.
  Mesh m = block(1, 1, 1);
  m.add_value(3, 5, 1, 20.0);
  m.add_value(4, 4, 1, 1.0);
  work.assign(8, -1);
  EXPECT_EQ(run([&] { OGRTEMP(m.CORD.data(), m.NP, work.data(), m.NZAD.data(), m.NUMZAD()); }), 0);
  const auto t = lines("OGRANIC.DAT");
  EXPECT_EQ(t[2], "    3    0    0    0    1    1 0.0000000 1.0000000 0.0000000");
  // A value of kind 4 leaves the fifth code at 0, so only kind 5 holds the temperature.
  EXPECT_EQ(t[3], "    4    0    0    0    1    0 1.0000000 1.0000000 0.0000000");
}

TEST_F(BoundaryCodes, RefusesRowsItCannotRead) {
  Mesh tets;
  tets.NDIM = 4;
  for (int i = 0; i < 4; ++i) tets.add_node({double(i), 0.0, 0.0});
  tets.add_row({1, 2, 3, 4});
  work.assign(4, 0);
  EXPECT_EQ(run([&] { OGRFACE(tets.CORD.data(), tets.NEL.data(), 4, 4, 1, work.data()); }), 2);
  EXPECT_NE(console_text().find(" OGRFACE: needs 8 node words per element row, 4 given"),
            std::string::npos);
  // Four words per row suit OGRQUAD4, so the call gets past the width check and stops at the third
  // word, 9, in a mesh of four nodes.
  tets.NEL[2] = 9;
  EXPECT_EQ(run([&] { OGRQUAD4(tets.CORD.data(), tets.NEL.data(), 4, 4, 1, work.data()); }), 2);
  EXPECT_NE(console_text().find(" OGRQUAD4: node word 3 of element 1 is 9, not a node 1..4"),
            std::string::npos);
  // Fewer nodes than the heated wall of OGRHEX8T's mesh.
  const Mesh small = block(2, 2, 2);
  work.assign(27, 0);
  EXPECT_EQ(run([&] {
              OGRHEX8T(small.CORD.data(), small.NEL.data(), 8, small.NP, small.NET, work.data());
            }),
            2);
  EXPECT_NE(console_text().find(" OGRHEX8T: needs 1594 nodes, 27 given"), std::string::npos);
  // None of the three refused calls has created the card file, so the checks come before it is
  // opened.
  EXPECT_FALSE(std::ifstream("OGRANIC.DAT").good());
}

}  // namespace
