/*
 * Runs the two tube layer writers on a tube mesh and compares the INPUT.DAT they leave card by
 * card. The tube has 101 node layers of 116 and 100 element layers of 100, and the checks pick
 * positions within those layers; the card of node n is line n, behind the section line. Calls go
 * through run(), which puts INPUT.DAT in place only when the run ends well, so it is read
 * afterwards and a refused mesh must leave none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/tube_layers.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class TubeLayers : public ToolDir {
 protected:
  // The tube's numbering with every velocity free.
  void SetUp() override {
    // This override replaces the base version, so it must call it to get the fresh folder and the
    // captured console.
    ToolDir::SetUp();
    m = tube_mesh();
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 11; ++k) m.id(k, n) = 1;
  }
  Mesh m;
};

// Eight codes of five columns each, behind the ten columns of the node number.
std::string codes(const std::string& card) { return card.substr(10, 40); }

TEST_F(TubeLayers, CodesCoordinatesAndDomainWords) {
  // Node 353 is 3 * 116 + 5, the fifth of the fourth layer. With these words zero its card shows 1
  // in the first three codes, where its free neighbour 354 shows 0.
  for (int k = 1; k <= 3; ++k) m.id(k, 353) = 0;
  EXPECT_EQ(run([&] { TUBELAY8(m.CORD.data(), m.ID.data(), m.NEL.data(), 8, m.NP, m.NET); }), 0);
  const auto l = lines("INPUT.DAT");
  ASSERT_EQ(l.size(), 1u + 11716 + 1 + 10000);
  EXPECT_EQ(l[0], " NODES");
  EXPECT_EQ(l[1],
            "         1    1    1    1    1    1    1    1    1   0.20000E+00   0.00000E+00   "
            "0.00000E+00");
  EXPECT_EQ(l[358],
            "       358    1    1    1    1    1    0    0    1   0.60000E+00   0.20000E+00   "
            "0.12000E-02");
  EXPECT_EQ(codes(l[353]), "    1    1    1    1    1    1    1    1");
  EXPECT_EQ(codes(l[354]), "    0    0    0    1    1    1    1    1");
  EXPECT_EQ(codes(l[351]),
            "    1    1    1    1    1    0    1    1");  // first line of six, not low
  EXPECT_EQ(codes(l[10557]), "    1    1    1    1    1    1    1    1");
  // Node 10558 = 91 * 116 + 2 is second in its layer, as is 11602 = 100 * 116 + 2 in the last
  // layer, but only the former has zeros in codes six and seven.
  EXPECT_EQ(codes(l[10558]), "    1    1    1    1    1    0    0    1");
  EXPECT_EQ(codes(l[11602]), "    1    1    1    1    1    1    1    1");
  EXPECT_EQ(l[11717], " ELEMENTS");
  // The domain word follows the element number and eight node words, 9 * 10 columns. Elements 80
  // and 9180 share a position in their layers but differ in this word.
  auto domain = [&](int J) { return l[size_t(11717 + J)].substr(90); };
  EXPECT_EQ(domain(5), "         1");
  EXPECT_EQ(domain(3), "         2");
  EXPECT_EQ(domain(80), "         1");
  EXPECT_EQ(domain(9180), "         2");
  EXPECT_EQ(l[11718],
            "         1         1         2         3         4       117       118       119      "
            " 120         2");
}

TEST_F(TubeLayers, NineNodeRowsWithCentreNodes) {
  EXPECT_EQ(run([&] { TUBELAY9(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, m.NET); }), 0);
  const auto l = lines("INPUT.DAT");
  ASSERT_EQ(l.size(), 1u + 11716 + 10000 + 1 + 10000);
  EXPECT_EQ(l[358],
            "       358    1    1    1    1    1    1    1    1   0.60000E+03   0.20000E+03   "
            "0.12000E+01");
  // Centre nodes: the mean of the input coordinates of the row's corners.
  EXPECT_EQ(l[11717],
            "     11717    1    1    1    1    1    1    1    1   0.25000E-01   0.00000E+00   "
            "0.62500E-01");
  // Centre node 11716 + J belongs to element J. Element 5, with domain word 1 above, gets a 0 as
  // fourth code; element 3, with domain word 2, keeps 1.
  EXPECT_EQ(codes(l[11716 + 5]), "    1    1    1    0    1    1    1    1");
  EXPECT_EQ(codes(l[11716 + 3]), "    1    1    1    1    1    1    1    1");
  EXPECT_EQ(l[21717], " ELEMENTS");
  EXPECT_EQ(l[21718],
            "         1         1         2         3         4       117       118       119      "
            " 120     11717         2");
  EXPECT_EQ(l.back().substr(0, 10), "     10000");
  EXPECT_EQ(l.back().substr(90), "     21716         2");
}

// The positions of the pattern are those of the tube's layers: a tube a
// layer short, a layer cut short, or a mesh of other layers is refused.
TEST_F(TubeLayers, RefusesAnotherMesh) {
  EXPECT_EQ(
      run([&] { TUBELAY8(m.CORD.data(), m.ID.data(), m.NEL.data(), 8, m.NP - 116, m.NET - 100); }),
      2);
  EXPECT_NE(console_text().find(" TUBELAY8: needs 100 layers of 100 hexahedra, 10000; 9900 given"),
            std::string::npos);
  EXPECT_EQ(run([&] { TUBELAY9(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, 9999); }), 2);
  EXPECT_NE(console_text().find(" TUBELAY9: needs whole layers of 100 hexahedra; 9999 given"),
            std::string::npos);
  const Mesh other = block(20, 4, 100);  // 105 nodes and 80 hexahedra a layer
  EXPECT_EQ(run([&] {
              TUBELAY8(other.CORD.data(), other.ID.data(), other.NEL.data(), 8, other.NP,
                       other.NET);
            }),
            2);
  EXPECT_NE(console_text().find(" TUBELAY8: needs node layers of 116, every corner w1-w4 of a "
                                "hexahedron 116 node numbers above or below the corner w5-w8 it is "
                                "joined to; hexahedron 1 has w1-w4 1, 2, 23, 22 and w5-w8 106, "
                                "107, 128, 127"),
            std::string::npos)
      << console_text();
  EXPECT_EQ(run([&] { TUBELAY9(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 4, m.NET); }), 2);
  EXPECT_NE(console_text().find(" TUBELAY9: needs 8 node words per element row, 4 given"),
            std::string::npos);
  // Holds for all four refusals at once, since they share this test's folder: status 2 makes run()
  // discard the output.
  EXPECT_FALSE(std::ifstream("INPUT.DAT").good());
}

}  // namespace
