#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/hex_splits.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class HexSplits : public ToolDir {};

// Two hexahedra with the node words 11-18 and 21-28, domain words 1 and 2.
Mesh two_rows() {
  Mesh m;
  m.add_row({11, 12, 13, 14, 15, 16, 17, 18});
  m.add_row({21, 22, 23, 24, 25, 26, 27, 28}, 2);
  return m;
}

TEST_F(HexSplits, CardsOfTwoRows) {
  const Mesh m = two_rows();
  // Connectivity cards of 4-node tetrahedra: the domain word of the hexahedron.
  EXPECT_EQ(run([&] { HEX5TET4(m.NEL.data(), 8, 0, m.NET); }), 0);
  EXPECT_EQ(read("MERGE.DAT"),
            " c tethra4 elements\n"
            "         1        11        13        18        14         1\n"
            "         2        11        12        16        13         1\n"
            "         3        11        15        18        16         1\n"
            "         4        11        13        16        18         1\n"
            "         5        13        16        18        17         1\n"
            "         6        21        23        28        24         2\n"
            "         7        21        22        26        23         2\n"
            "         8        21        25        28        26         2\n"
            "         9        21        23        26        28         2\n"
            "        10        23        26        28        27         2\n");
  EXPECT_EQ(run([&] { HEX5BRICK(m.NEL.data(), 8, 0, m.NET); }), 0);
  const auto brick = lines("MERGE.DAT");
  ASSERT_EQ(brick.size(), 11u);
  EXPECT_EQ(brick[1], "    1   11   13   18   18   14   14   14   14");
  EXPECT_EQ(brick[10], "   10   23   26   28   28   27   27   27   27");
  // Written after the five-split: only the six-split's sections are left.
  EXPECT_EQ(run([&] { HEX6TET41(m.NEL.data(), 8, 500, m.NET); }), 0);
  std::string expected = " c nodes\n";
  for (int n = 501; n <= 512; ++n)
    expected +=
        "  " + std::to_string(n) + "    1    1    1    0    1    0.0000    0.0000    0.0000\n";
  expected +=
      " c tethra41 elements\n"
      "    1   11   12   14   15  501\n"
      "    2   12   13   14   15  502\n"
      "    3   12   15   16   17  503\n"
      "    4   14   15   17   18  504\n"
      "    5   12   13   15   17  505\n"
      "    6   13   14   15   17  506\n"
      "    7   21   22   24   25  507\n"
      "    8   22   23   24   25  508\n"
      "    9   22   25   26   27  509\n"
      "   10   24   25   27   28  510\n"
      "   11   22   23   25   27  511\n"
      "   12   23   24   25   27  512\n";
  EXPECT_EQ(read("MERGE.DAT"), expected);
  EXPECT_EQ(run([&] { HEX5TET41(m.NEL.data(), 8, 500, m.NET); }), 0);
  const auto five41 = lines("MERGE.DAT");
  ASSERT_EQ(five41.size(), 1u + 10 + 1 + 10);
  EXPECT_EQ(five41[12], "    1   11   13   18   14  501");
  EXPECT_EQ(five41[21], "   10   23   26   28   27  510");
}

TEST_F(HexSplits, EmptyMeshLeavesTheCommentCards) {
  const Mesh m;
  EXPECT_EQ(run([&] { HEX5TET4(m.NEL.data(), 8, 0, 0); }), 0);
  EXPECT_EQ(read("MERGE.DAT"), " c tethra4 elements\n");
  EXPECT_EQ(run([&] { HEX6TET41(m.NEL.data(), 8, 7, 0); }), 0);
  EXPECT_EQ(read("MERGE.DAT"), " c nodes\n c tethra41 elements\n");
}

// HEX6TETP addresses nodes 1-116 and hexahedra 1-100 as the first layers of
// a layered mesh; other meshes and rows without eight node words are refused
// before the file is touched.
TEST_F(HexSplits, RefusesMeshesItCannotServe) {
  write("MERGE.DAT", "old\n");
  const Mesh b = block(5, 5, 4);
  EXPECT_EQ(run([&] { HEX6TETP(b.NEL.data(), 8, b.NP, b.NET); }), 2);
  EXPECT_NE(console_text().find(" HEX6TETP: needs node layers of 116, every corner w1-w4 of a "
                                "hexahedron 116 node numbers above the corner w5-w8 it is joined "
                                "to; hexahedron 1 has w1-w4 1, 2, 8, 7 and w5-w8 37, 38, 44, 43"),
            std::string::npos)
      << console_text();
  Mesh tets;
  tets.NDIM = 4;
  tets.add_row({1, 2, 3, 4});
  EXPECT_EQ(run([&] { HEX5TET4(tets.NEL.data(), 4, 4, 1); }), 2);
  EXPECT_NE(console_text().find(" HEX5TET4: needs 8 node words per element row, 4 given"),
            std::string::npos);
  EXPECT_EQ(read("MERGE.DAT"), "old\n");
}

TEST_F(HexSplits, SixSplitWithPressuresAndEndFaces) {
  const Mesh m = layered_mesh(3);
  EXPECT_EQ(run([&] { HEX6TETP(m.NEL.data(), 8, m.NP, m.NET); }), 0);
  const auto l = lines("MERGE.DAT");
  const auto p = section(l, "C numzad pressure");
  ASSERT_EQ(p.size(), 116u);
  EXPECT_EQ(p[0], "    1    4    1    1.0000");
  EXPECT_EQ(p[115], "  116    4    1    1.0000");
  // The face w5-w8 of each hexahedron of the first layer, cut along w5-w7:
  // the two triangles lie on the first node layer and cover the face.
  const auto f = section(l, "C boundary conditions pressure");
  ASSERT_EQ(f.size(), 200u);
  for (int e = 1; e <= 100; ++e) {
    const std::vector<int> a = int_fields(f[size_t(2 * e - 2)], 5);
    const std::vector<int> b = int_fields(f[size_t(2 * e - 1)], 5);
    EXPECT_EQ(a, (std::vector<int>{6 * e - 3, m.word(e, 6), m.word(e, 5), m.word(e, 7)}));
    EXPECT_EQ(b, (std::vector<int>{6 * e - 2, m.word(e, 7), m.word(e, 5), m.word(e, 8)}));
    for (int n : {a[1], a[2], a[3], b[1], b[2], b[3]}) EXPECT_LE(n, 116);
  }
}

// ---------------------------------------------------------------- geometry

struct Writer {
  const char* name;
  std::function<void(const Mesh&)> run;
  const char* comment;
  int per_hex;  // tetrahedra per hexahedron
  bool brick;   // corners in words 1, 2, 3, 5 (a, b, c, c, d, ...)
  int width;    // of the card's fields
  double sign;  // of every triple product
};

// The tetrahedra of every writer on two layers of the half tube, in the
// corner order of the connectivity card: one sign per split (the five-split
// positive, the six-split negative), volumes that add up to the hexahedron's,
// no point of a hexahedron inside two of its tetrahedra, and every point
// inside one.
TEST_F(HexSplits, TetrahedraFillEachHexahedronOnce) {
  const Mesh m = layered_mesh(3);
  const Writer writers[] = {
      {"HEX5BRICK", [](const Mesh& x) { HEX5BRICK(x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra4 elements", 5, true, 5, 1},
      {"HEX5TET4", [](const Mesh& x) { HEX5TET4(x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra4 elements", 5, false, 10, 1},
      {"HEX6TETP", [](const Mesh& x) { HEX6TETP(x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra4 elements", 6, false, 5, -1},
      {"HEX6TET41", [](const Mesh& x) { HEX6TET41(x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra41 elements", 6, false, 5, -1},
      {"HEX5TET41", [](const Mesh& x) { HEX5TET41(x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra41 elements", 5, false, 5, 1},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    ASSERT_EQ(run([&] { w.run(m); }), 0);
    const auto cards = section(lines("MERGE.DAT"), w.comment);
    ASSERT_EQ(cards.size(), size_t(w.per_hex * m.NET));
    for (int e = 1; e <= m.NET; ++e) {
      std::vector<std::array<Point, 4>> tets;
      double sum = 0.0;
      for (int k = 1; k <= w.per_hex; ++k) {
        const std::vector<int> f = int_fields(cards[size_t(w.per_hex * (e - 1) + k - 1)], w.width);
        ASSERT_EQ(f[0], w.per_hex * (e - 1) + k);
        const int d = w.brick ? f[5] : f[4];
        const std::array<Point, 4> t{m.node(f[1]), m.node(f[2]), m.node(f[3]), m.node(d)};
        const double v = triple(t[0], t[1], t[2], t[3]);
        EXPECT_GT(v * w.sign, 1e-12) << "element " << f[0];
        sum += std::fabs(v) / 6.0;
        tets.push_back(t);
      }
      EXPECT_NEAR(sum, hex_volume(m, e), 1e-12);
      expect_fills_once(m, e, tets, 50);
    }
  }
}

// The diagonal along which a hexahedron's tetrahedra cut the face of the four
// NODES: the two nodes shared by the two triangles that lie on it.
std::set<int> face_diagonal(const std::vector<std::vector<int>>& tets, const std::set<int>& nodes) {
  std::vector<std::set<int>> triangles;
  for (const auto& t : tets)
    for (int skip = 0; skip < 4; ++skip) {
      std::set<int> tri;
      for (int i = 0; i < 4; ++i)
        if (i != skip) tri.insert(t[size_t(i)]);
      if (std::includes(nodes.begin(), nodes.end(), tri.begin(), tri.end()))
        triangles.push_back(tri);
    }
  EXPECT_EQ(triangles.size(), 2u);
  if (triangles.size() != 2) return {};
  std::set<int> common;
  std::set_intersection(triangles[0].begin(), triangles[0].end(), triangles[1].begin(),
                        triangles[1].end(), std::inserter(common, common.end()));
  return common;
}

// Neighbours in X, Y and Z cut their shared face along different diagonals:
// every hexahedron is split by the same list, whatever its neighbours.
TEST_F(HexSplits, NeighboursCutTheirSharedFaceAlongOtherDiagonals) {
  const Mesh m = block(2, 2, 2);
  struct Split {
    const char* name;
    std::function<void()> run;
    int per_hex;
  } splits[] = {{"five", [&] { HEX5TET4(m.NEL.data(), 8, m.NP, m.NET); }, 5},
                {"six", [&] { HEX6TET41(m.NEL.data(), 8, m.NP, m.NET); }, 6}};
  for (const Split& s : splits) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(run(s.run), 0);
    const auto l = lines("MERGE.DAT");
    const auto cards = section(l, s.per_hex == 5 ? "c tethra4 elements" : "c tethra41 elements");
    auto tets_of = [&](int e) {
      std::vector<std::vector<int>> t;
      for (int k = 1; k <= s.per_hex; ++k) {
        auto f = int_fields(cards[size_t(s.per_hex * (e - 1) + k - 1)], s.per_hex == 5 ? 10 : 5);
        t.push_back({f[1], f[2], f[3], f[4]});
      }
      return t;
    };
    // Element 1 and its neighbours 2 (X), 3 (Y), 5 (Z), sharing the faces
    // w2 w3 w7 w6, w4 w3 w7 w8 and w5 w6 w7 w8 of element 1.
    const int faces[3][4] = {{2, 3, 7, 6}, {4, 3, 7, 8}, {5, 6, 7, 8}};
    const int neighbour[3] = {2, 3, 5};
    for (int d = 0; d < 3; ++d) {
      std::set<int> face;
      for (int k : faces[d]) face.insert(m.word(1, k));
      const std::set<int> mine = face_diagonal(tets_of(1), face);
      const std::set<int> theirs = face_diagonal(tets_of(neighbour[d]), face);
      EXPECT_EQ(mine.size(), 2u);
      EXPECT_EQ(theirs.size(), 2u);
      EXPECT_NE(mine, theirs) << "direction " << d;
    }
  }
}

}  // namespace
