#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <span>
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
  EXPECT_EQ(run([&] { HEX5TET4(m.CORD.data(), m.NEL.data(), 8, 0, m.NET); }), 0);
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
  EXPECT_EQ(run([&] { HEX5BRICK(m.CORD.data(), m.NEL.data(), 8, 0, m.NET); }), 0);
  const auto brick = lines("MERGE.DAT");
  ASSERT_EQ(brick.size(), 11u);
  EXPECT_EQ(brick[1], "    1   11   13   18   18   14   14   14   14");
  EXPECT_EQ(brick[10], "   10   23   26   28   28   27   27   27   27");
  // Written after the five-split: only the six-split's sections are left.
  EXPECT_EQ(run([&] { HEX6TET41(m.CORD.data(), m.NEL.data(), 8, 500, m.NET); }), 0);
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
  EXPECT_EQ(run([&] { HEX5TET41(m.CORD.data(), m.NEL.data(), 8, 500, m.NET); }), 0);
  const auto five41 = lines("MERGE.DAT");
  ASSERT_EQ(five41.size(), 1u + 10 + 1 + 10);
  EXPECT_EQ(five41[12], "    1   11   13   18   14  501");
  EXPECT_EQ(five41[21], "   10   23   26   28   27  510");
}

TEST_F(HexSplits, EmptyMeshLeavesTheCommentCards) {
  const Mesh m;
  EXPECT_EQ(run([&] { HEX5TET4(m.CORD.data(), m.NEL.data(), 8, 0, 0); }), 0);
  EXPECT_EQ(read("MERGE.DAT"), " c tethra4 elements\n");
  EXPECT_EQ(run([&] { HEX6TET41(m.CORD.data(), m.NEL.data(), 8, 7, 0); }), 0);
  EXPECT_EQ(read("MERGE.DAT"), " c nodes\n c tethra41 elements\n");
}

// HEX6TETP addresses nodes 1-116 and hexahedra 1-100 as the first layers of
// a layered mesh; other meshes and rows without eight node words are refused
// before the file is touched.
TEST_F(HexSplits, RefusesMeshesItCannotServe) {
  write("MERGE.DAT", "old\n");
  const Mesh b = block(5, 5, 4);
  EXPECT_EQ(run([&] { HEX6TETP(b.CORD.data(), b.NEL.data(), 8, b.NP, b.NET); }), 2);
  EXPECT_NE(console_text().find(" HEX6TETP: needs node layers of 116, every corner w1-w4 of a "
                                "hexahedron 116 node numbers above the corner w5-w8 it is joined "
                                "to; hexahedron 1 has w1-w4 1, 2, 8, 7 and w5-w8 37, 38, 44, 43"),
            std::string::npos)
      << console_text();
  Mesh tets;
  tets.NDIM = 4;
  tets.add_row({1, 2, 3, 4});
  EXPECT_EQ(run([&] { HEX5TET4(tets.CORD.data(), tets.NEL.data(), 4, 4, 1); }), 2);
  EXPECT_NE(console_text().find(" HEX5TET4: needs 8 node words per element row, 4 given"),
            std::string::npos);
  EXPECT_EQ(read("MERGE.DAT"), "old\n");
}

TEST_F(HexSplits, SixSplitWithPressuresAndEndFaces) {
  const Mesh m = layered_mesh(3);
  EXPECT_EQ(run([&] { HEX6TETP(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET); }), 0);
  const auto l = lines("MERGE.DAT");
  const auto p = section(l, "C numzad pressure");
  ASSERT_EQ(p.size(), 116u);
  EXPECT_EQ(p[0], "    1    4    1    1.0000");
  EXPECT_EQ(p[115], "  116    4    1    1.0000");
  // The face w5-w8 of each hexahedron of the first layer, cut along one
  // diagonal: the two triangles are faces of tetrahedra 3 and 4 of the
  // hexahedron, lie on the first node layer and cover the face.
  const auto tets = tetrahedra_of(section(l, "c tethra4 elements"), 5);
  const auto f = section(l, "C boundary conditions pressure");
  ASSERT_EQ(f.size(), 200u);
  for (int e = 1; e <= 100; ++e) {
    const std::vector<int> a = int_fields(f[size_t(2 * e - 2)], 5);
    const std::vector<int> b = int_fields(f[size_t(2 * e - 1)], 5);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(a[0], 6 * e - 3);
    EXPECT_EQ(b[0], 6 * e - 2);
    std::set<int> covered;
    for (const auto& card : {a, b}) {
      const auto& t = tets[size_t(card[0] - 1)];
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(std::find(t.begin(), t.end(), card[size_t(i)]), t.end()) << card[0];
        EXPECT_LE(card[size_t(i)], 116);
        covered.insert(card[size_t(i)]);
      }
    }
    EXPECT_EQ(covered, (std::set<int>{m.word(e, 5), m.word(e, 6), m.word(e, 7), m.word(e, 8)}));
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
      {"HEX5BRICK", [](const Mesh& x) { HEX5BRICK(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra4 elements", 5, true, 5, 1},
      {"HEX5TET4", [](const Mesh& x) { HEX5TET4(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra4 elements", 5, false, 10, 1},
      {"HEX6TETP", [](const Mesh& x) { HEX6TETP(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra4 elements", 6, false, 5, -1},
      {"HEX6TET41", [](const Mesh& x) { HEX6TET41(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
       "c tethra41 elements", 6, false, 5, -1},
      {"HEX5TET41", [](const Mesh& x) { HEX5TET41(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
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

// Cut by one corner list, neighbours that list their shared face alike cut
// it along crossing diagonals, with either list: the five-split cuts every
// face through the corners 1, 3, 6, 8 of its row, the six-split through 2,
// 4, 5, 7, and on a box of rows in one order the face w2-w3-w7-w6 of a
// hexahedron is the face w1-w4-w8-w5 of the next.
TEST(HexSplitLists, BothListsCutNeighboursAcross) {
  // The diagonal of FACE: the corners of both its triangles.
  auto cut_through = [](std::span<const TetCorners> split, const std::set<int>& face) {
    std::set<int> diagonal;
    for (int c : face) {
      int triangles = 0;
      for (const TetCorners& t : split) {
        std::set<int> tri;
        for (int k : t)
          if (face.count(k)) tri.insert(k);
        triangles += tri.size() == 3 && tri.count(c);
      }
      if (triangles == 2) diagonal.insert(c);
    }
    return diagonal;
  };
  for (auto split : {five_split(), six_split()}) {
    const std::set<int> right = cut_through(split, {2, 3, 7, 6});
    const std::set<int> left = cut_through(split, {1, 4, 8, 5});
    ASSERT_EQ(right.size(), 2u);
    ASSERT_EQ(left.size(), 2u);
    // The right face's corners 2, 3, 7, 6 are the next hexahedron's 1, 4, 8, 5.
    const std::map<int, int> next{{2, 1}, {3, 4}, {7, 8}, {6, 5}};
    std::set<int> mine;
    for (int c : right) mine.insert(next.at(c));
    EXPECT_NE(mine, left);
  }
}

struct SplitWriter {
  const char* name;
  std::function<void(const Mesh&)> run;
  const char* comment;
  int width;
  bool brick;
};

const SplitWriter kBoxWriters[] = {
    {"HEX5BRICK", [](const Mesh& x) { HEX5BRICK(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
     "c tethra4 elements", 5, true},
    {"HEX5TET4", [](const Mesh& x) { HEX5TET4(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
     "c tethra4 elements", 10, false},
    {"HEX6TET41", [](const Mesh& x) { HEX6TET41(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
     "c tethra41 elements", 5, false},
    {"HEX5TET41", [](const Mesh& x) { HEX5TET41(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
     "c tethra41 elements", 5, false},
};

// Every writer chooses for each hexahedron its row or the row turned, so
// that every face of the tetrahedra written is met by two of them or lies
// on the boundary of the mesh: boxes of several shapes, an L, a sheared
// block, a box whose rows start at corners chosen at random, and the
// layered half tube (HEX6TETP, which takes only that).
TEST_F(HexSplits, EveryFaceIsSharedOrOnTheBoundary) {
  const struct {
    const char* name;
    Mesh mesh;
  } meshes[] = {
      {"8 x 2 x 6", block(8, 2, 6)},          {"1 x 1 x 1", block(1, 1, 1)},
      {"3 x 3 x 3", block(3, 3, 3)},          {"L", l_shape()},
      {"sheared", sheared_block(2, 3, 2)},    {"relisted 3 x 3 x 3", relisted(block(3, 3, 3), 7)},
      {"relisted L", relisted(l_shape(), 3)}, {"half tube", layered_mesh(3)},
  };
  for (const auto& m : meshes) {
    std::vector<SplitWriter> writers(std::begin(kBoxWriters), std::end(kBoxWriters));
    if (m.mesh.NP % 116 == 0)
      writers.push_back(
          {"HEX6TETP", [](const Mesh& x) { HEX6TETP(x.CORD.data(), x.NEL.data(), 8, x.NP, x.NET); },
           "c tethra4 elements", 5, false});
    for (const SplitWriter& w : writers) {
      SCOPED_TRACE(std::string(m.name) + ", " + w.name);
      ASSERT_EQ(run([&] { w.run(m.mesh); }), 0) << console_text();
      const auto tets = tetrahedra_of(section(lines("MERGE.DAT"), w.comment), w.width, w.brick);
      ASSERT_TRUE(tets.size() == size_t(5 * m.mesh.NET) || tets.size() == size_t(6 * m.mesh.NET));
      EXPECT_EQ(unmatched_faces(m.mesh, tets), std::vector<std::string>{});
    }
  }
}

// Around a ring of an odd number of hexahedra the turns cannot alternate:
// every writer then cuts each face through its smallest node number and each
// hexahedron into six tetrahedra from its smallest corner, says so, and its
// tetrahedra (six per hexahedron, numbered on, each with its extra node
// where the writer adds one) fill every hexahedron with the orientation of
// the writer's own list, every face shared or on the boundary. Rings of 5, 7
// and 9, one hexahedron or 2 x 2 across. A ring of six keeps the lists.
TEST_F(HexSplits, OddRingsAreCutFromTheSmallestCorners) {
  // The sign of each writer's list: on the even ring, which it cuts by its list.
  std::map<std::string, double> sign;
  const Mesh six = ring(6);
  for (const SplitWriter& w : kBoxWriters) {
    ASSERT_EQ(run([&] { w.run(six); }), 0);
    EXPECT_EQ(console_text().find("smallest"), std::string::npos) << console_text();
    const auto t = tetrahedra_of(section(lines("MERGE.DAT"), w.comment), w.width, w.brick);
    const auto p = points_of(six, t);
    sign[w.name] = triple(p[0][0], p[0][1], p[0][2], p[0][3]) > 0 ? 1.0 : -1.0;
    expect_each_filled(six, t, t.size() == size_t(5 * six.NET) ? 5 : 6, sign[w.name]);
  }
  for (const int n : {5, 7, 9})
    for (const int across : {1, 2}) {
      const Mesh m = ring(n, across, across);
      for (const SplitWriter& w : kBoxWriters) {
        SCOPED_TRACE(std::string(w.name) + ", ring of " + std::to_string(n) + ", " +
                     std::to_string(across) + " across");
        ASSERT_EQ(run([&] { w.run(m); }), 0) << console_text();
        EXPECT_NE(console_text().find(" " + std::string(w.name) +
                                      ": no choice of hexahedra to turn cuts every shared face "
                                      "along one diagonal on both sides (face "),
                  std::string::npos)
            << console_text();
        EXPECT_NE(console_text().find(
                      ", as around a ring of an odd number of hexahedra): every face is cut "
                      "through its smallest node number instead, every hexahedron into six "
                      "tetrahedra from its smallest corner, " +
                      std::to_string(6 * m.NET) + " in all\n"),
                  std::string::npos)
            << console_text();
        const auto l = lines("MERGE.DAT");
        const auto cards = section(l, w.comment);
        const auto t = tetrahedra_of(cards, w.width, w.brick);
        expect_each_filled(m, t, 6, sign[w.name]);
        EXPECT_EQ(unmatched_faces(m, t), std::vector<std::string>{});
        for (size_t j = 0; j < cards.size(); ++j) {
          const std::vector<int> f = int_fields(cards[j], w.width);
          EXPECT_EQ(f[0], int(j) + 1);
          // The extra node of a tethra41 card, NP + its number, has a node card.
          if (std::string(w.comment) == "c tethra41 elements") {
            EXPECT_EQ(f[5], m.NP + int(j) + 1);
          }
        }
        if (std::string(w.comment) == "c tethra41 elements") {
          EXPECT_EQ(section(l, "c nodes").size(), cards.size());
        }
      }
    }
}

// Where a hexahedron does not admit the split from its smallest corner (a
// node given as two corners, or a flat one), the odd ring is refused as
// before, and the message says what serves; "MERGE.DAT" stays as it was.
TEST_F(HexSplits, OddRingWithoutTheSmallestCornerSplitIsRefused) {
  const struct {
    const char* name;
    bool collapsed;  // else flat
    const char* why;
  } cases[] = {
      {"collapsed", true, "hexahedron 6 has the node 23 twice, as its corners w3 and w4"},
      {"flat", false, "hexahedron 6, whose tetrahedron of the nodes 21, "},
  };
  write("MERGE.DAT", "old\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Beside the ring a hexahedron of its own, nodes 21-28: a unit cube (or
    // one of no height), w1-w4 above w5-w8, counter-clockwise seen from above.
    Mesh m = ring(5);
    for (int k = 0; k < 8; ++k)
      m.add_node(
          {5.0 + (k % 4 == 1 || k % 4 == 2), double(k % 4 >= 2), c.collapsed && k < 4 ? 1.0 : 0.0});
    std::vector<int32_t> row{21, 22, 23, 24, 25, 26, 27, 28};
    if (c.collapsed) {
      row[3] = row[2];
      row[7] = row[6];
    }
    m.add_row(row);
    for (const SplitWriter& w : kBoxWriters) {
      SCOPED_TRACE(w.name);
      EXPECT_EQ(run([&] { w.run(m); }), 2);
      EXPECT_NE(console_text().find(" " + std::string(w.name) +
                                    ": no choice of hexahedra to turn cuts every shared face along "
                                    "one diagonal on both sides: face w1-w2-w6-w5 of hexahedron 4 "
                                    "(nodes 17, 18, 8, 7), shared with hexahedron 3, which the "
                                    "hexahedra around it cut along crossing diagonals however they "
                                    "are turned (as around a ring of an odd number of hexahedra: "
                                    "an even number of hexahedra around serves), and the split of "
                                    "every hexahedron from its smallest corner does not serve: " +
                                    std::string(c.why)),
                std::string::npos)
          << console_text();
      EXPECT_NE(console_text().find("; nothing is written\n"), std::string::npos);
      EXPECT_EQ(read("MERGE.DAT"), "old\n");
    }
  }
}

// The layered writers on a layered mesh whose section is two odd rings:
// HEX6TETP cuts every hexahedron from its smallest corner, its tetrahedra
// fill them with the six-split's orientation and match across every face,
// and each face card of the first layer is a face of the tetrahedron it
// names, on the first node layer, facing down, the two of a hexahedron
// covering its face w5-w8.
TEST_F(HexSplits, LayeredOddRingsAreCutFromTheSmallestCorners) {
  const Mesh m = layered_rings(3);
  ASSERT_EQ(m.NP, 3 * 116);
  ASSERT_EQ(m.NET, 200);
  ASSERT_EQ(run([&] { HEX6TETP(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET); }), 0)
      << console_text();
  EXPECT_NE(console_text().find("tetrahedra from its smallest corner, 1200 in all"),
            std::string::npos)
      << console_text();
  const auto l = lines("MERGE.DAT");
  const auto tets = tetrahedra_of(section(l, "c tethra4 elements"), 5);
  expect_each_filled(m, tets, 6, -1.0);
  EXPECT_EQ(unmatched_faces(m, tets), std::vector<std::string>{});
  const auto f = section(l, "C boundary conditions pressure");
  ASSERT_EQ(f.size(), 200u);
  for (int e = 1; e <= 100; ++e) {
    std::set<int> covered;
    for (int half = 0; half < 2; ++half) {
      const std::vector<int> card = int_fields(f[size_t(2 * e - 2 + half)], 5);
      ASSERT_EQ(card.size(), 4u);
      EXPECT_GT(card[0], 6 * (e - 1));
      EXPECT_LE(card[0], 6 * e);
      const auto& t = tets[size_t(card[0] - 1)];
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(std::find(t.begin(), t.end(), card[size_t(i)]), t.end()) << card[0];
        EXPECT_LE(card[size_t(i)], 116);
        covered.insert(card[size_t(i)]);
      }
      const Point a = m.node(card[1]), b = m.node(card[2]), c = m.node(card[3]);
      const Point u = sub(b, a), v = sub(c, a);
      EXPECT_LT(u[0] * v[1] - u[1] * v[0], 0.0) << "face card of hexahedron " << e;
    }
    EXPECT_EQ(covered, (std::set<int>{m.word(e, 5), m.word(e, 6), m.word(e, 7), m.word(e, 8)}));
  }
}

}  // namespace
