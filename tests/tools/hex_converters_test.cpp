#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/hex_converters.h"
#include "tools/hex_refine.h"
#include "tools/hex_splits.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class HexConverters : public ToolDir {
 protected:
  // Runs CONVERTER on M (NP may change) and returns the lines of MERGE.DAT.
  std::vector<std::string> convert(void (*converter)(const double*, const int32_t*, int, int&, int,
                                                     const int32_t*),
                                   Mesh& m, int& NP) {
    NP = m.NP;
    EXPECT_EQ(run([&] { converter(m.CORD.data(), m.NEL.data(), m.NDIM, NP, m.NET, m.ID.data()); }),
              0);
    return lines("MERGE.DAT");
  }
};

std::string ints(const std::vector<int>& v, int width) {
  std::string s;
  for (int x : v) {
    const std::string t = std::to_string(x);
    s += std::string(size_t(width) - t.size(), ' ') + t;
  }
  return s;
}

// A 3 x 5 x 9 block: NP = 240 on entry; hexahedron 1 has the corners
// w1..w8 = 1, 2, 6, 5, 25, 26, 30, 29.
TEST_F(HexConverters, FirstCardsOfAMeshOf240Nodes) {
  Mesh m = block(3, 5, 9);
  ASSERT_EQ(m.NP, 240);
  int NP = 0;
  auto l = convert(HEX5TET10, m, NP);
  EXPECT_EQ(NP, 240 + 18 * 135);
  EXPECT_EQ(section(l, "c tethra elements")[0],
            ints({1, 1, 6, 29, 5, 253, 258, 256, 244, 243, 252}, 10));
  l = convert(HEX6TET10, m, NP);
  EXPECT_EQ(NP, 240 + 19 * 135);
  EXPECT_EQ(section(l, "c tethra elements")[1],
            ints({2, 2, 5, 6, 25, 253, 243, 242, 257, 256, 259}, 5));
  // Face centroids shared by two tetrahedra of a hexahedron merge: (2,4,5)
  // of tetrahedra 1 and 2 is node 244 in both.
  l = convert(HEX6TET8, m, NP);
  const auto t8 = section(l, "c tethra elements");
  EXPECT_EQ(t8[0], ints({1, 1, 5, 2, 25, 241, 242, 243, 244}, 10));
  EXPECT_EQ(t8[1], ints({2, 2, 5, 6, 25, 245, 244, 246, 247}, 10));
  EXPECT_EQ(l.back(), t8.back());  // the run ends after the elements
  l = convert(HEX21GEN, m, NP);
  const auto h21 = section(l, "c 21-node elements");
  EXPECT_EQ(h21[0], ints({1, 1, 2, 6, 5, 25, 26, 30, 29}, 5));
  EXPECT_EQ(h21[1], ints({241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253}, 5));
  const auto p = section(l, "C numzad pressure");
  ASSERT_EQ(p.size(), 232u);
  EXPECT_EQ(p[0], "    1    4    1    1.0000");
  EXPECT_EQ(p[116], "  240    4    1    0.0000");
  EXPECT_EQ(p[231], "  125    4    1    0.0000");
  const auto f = section(l, "C boundary conditions pressure");
  ASSERT_EQ(f.size(), 200u);
  EXPECT_EQ(f[0], ints({1, 25, 26, 30, 29}, 5));
  EXPECT_EQ(f[100], ints({36, m.word(36, 1), m.word(36, 2), m.word(36, 3), m.word(36, 4)}, 5));
}

// The Z velocity of the free nodes of the plane Z = 0, in card order: nodes
// 1 and 2 take free codes from nodes 117 and 118, every other node is held.
// The edge and face nodes next to them are free; hexahedron 2's edge node on
// the face it shares with hexahedron 1 merges and gets no card.
TEST_F(HexConverters, VelocityCardsOfTheFreeNodesOfThePlaneZ0) {
  Mesh m = block(3, 5, 9);
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) m.id(k, n) = (n == 117 || n == 118) ? 7 : 0;
  int NP = 0;
  const auto l = convert(HEX6TET11, m, NP);
  EXPECT_EQ(section(l, "C boundary conditions velocity"),
            (std::vector<std::string>{"    1    3    1    1.0000", "    2    3    1    1.0000",
                                      "  241    3    1    1.0000", "  242    3    1    1.0000",
                                      "  244    3    1    1.0000", "  253    3    1    1.0000",
                                      "  266    3    1    1.0000", "  274    3    1    1.0000"}));
  // The first node layer takes the codes of the second and a held pressure.
  const auto nodes = section(l, "C NODES");
  EXPECT_EQ(nodes[0].substr(0, 35), ints({1, 0, 0, 0, 1, 1}, 5).insert(0, 5, ' '));
  EXPECT_EQ(nodes[1].substr(0, 35), ints({2, 0, 0, 0, 1, 1}, 5).insert(0, 5, ' '));
  EXPECT_EQ(nodes[2].substr(0, 35), ints({3, 1, 1, 1, 1, 1}, 5).insert(0, 5, ' '));
}

TEST(ZOrder, EqualZKeepTheExchangeSortsOrder) {
  const std::vector<double> cordw = {0, 0, 1, 1, 0, 0, 2, 0, 1, 3, 0, 0};
  EXPECT_EQ(z_order(cordw, 4), (std::vector<int32_t>{2, 4, 3, 1}));
}

// Two unit cubes sharing a face: the shared face's four edge nodes and its
// centre node merge into the first cube's; a node within reach of two
// survivors takes the later one; exactly the tolerance does not merge.
TEST(HexRefine, MergeAndRenumber) {
  Mesh m = block(2, 1, 1);
  // Padding up to the 232 nodes the code step reads, far from the cubes.
  while (m.NP < 232) m.add_node({100.0 + m.NP, 0.0, 0.0});
  const int NP = m.NP;
  RefineRule rule{{}, 26, 2.5e-5, false};
  for (int k = 1; k <= 12; ++k) rule.points.push_back(edge_point(k));
  for (int k = 1; k <= 6; ++k) rule.points.push_back(face_point(k));
  const RefinedMesh r = refine_hexahedra(m.CORD.data(), m.NEL.data(), 8, NP, 2, m.ID.data(), rule);
  EXPECT_EQ(r.N, NP + 36);
  int highest = 0, survivors = 0;
  for (int i = NP + 1; i <= r.N; ++i) {
    highest = std::max(highest, r.new_of(i));
    survivors += r.new_of(i) > 0;
  }
  EXPECT_EQ(highest, NP + 31);
  EXPECT_EQ(survivors, 31);
  // The second cube's E4 (its w4-w1 edge) is the first cube's E2.
  EXPECT_EQ(r.row(2, 8 + 4), r.row(1, 8 + 2));
  EXPECT_EQ(r.new_of(NP + 18 + 4), -r.row(1, 8 + 2));

  // With a tolerance of 0.25: node 3 lies within reach of nodes 1 and 2,
  // which are apart, and takes the later one; nodes 4 and 5 lie exactly the
  // tolerance apart and both survive.
  Mesh c;
  for (double x : {0.0, 0.4, 0.2, 10.0, 10.25}) c.add_node({x, 1.0, 2.0});
  while (c.NP < 232) c.add_node({50.0 * c.NP, 0.0, 0.0});
  const RefinedMesh s = refine_hexahedra(c.CORD.data(), c.NEL.data(), 8, c.NP, 0, c.ID.data(),
                                         RefineRule{{}, 8, 0.25, false});
  EXPECT_EQ((std::vector<int>{s.new_of(1), s.new_of(2), s.new_of(3), s.new_of(4), s.new_of(5)}),
            (std::vector<int>{1, 2, -2, 3, 4}));
  EXPECT_EQ(s.new_of(232), 231);
}

// Codes of new nodes: a code is 1 only where every corner named has it.
TEST(HexRefine, CodesOfNewNodesAndEndLayers) {
  Mesh m = block(3, 5, 9);  // 240 nodes
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) m.id(k, n) = 0;
  m.id(2, 2) = 5;  // node 2 free in Y: codes 1, 0, 1
  // Nodes 1-116 take the codes of 117-232: free node 118 frees node 2 in Y.
  m.id(2, 118) = 9;
  RefineRule rule{{edge_point(1)}, 9, 2.5e-5, false};
  const RefinedMesh r =
      refine_hexahedra(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET, m.ID.data(), rule);
  const int e1 = m.NP + 1;  // E1 of hexahedron 1: between nodes 1 and 2
  EXPECT_EQ((std::vector<int>{r.kod(1, e1), r.kod(2, e1), r.kod(3, e1), r.kod(4, e1)}),
            (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(r.kod(4, 117), 0);  // not an end layer
  EXPECT_EQ(r.kod(4, 116), 1);
  EXPECT_EQ(r.kod(4, 240 - 115), 1);  // the last layer of 116
  EXPECT_EQ(r.kod(4, 240 - 116), 0);
  EXPECT_EQ(r.kod(2, 118), 0);
}

TEST_F(HexConverters, RefusesMeshesTheyCannotServe) {
  write("MERGE.DAT", "old\n");
  Mesh small = block(2, 2, 2);
  int NP = small.NP;
  EXPECT_EQ(run([&] {
              HEX5TET10(small.CORD.data(), small.NEL.data(), 8, NP, small.NET, small.ID.data());
            }),
            2);
  EXPECT_NE(console_text().find(" HEX5TET10: needs 232 nodes, 27 given"), std::string::npos);
  Mesh few = block(20, 1, 1);  // 84 nodes... padded to 232, 20 hexahedra
  while (few.NP < 232) few.add_node({100.0 + few.NP, 0.0, 0.0});
  NP = few.NP;
  EXPECT_EQ(run([&] { HEX6TET5(few.CORD.data(), few.NEL.data(), 8, NP, few.NET, few.ID.data()); }),
            2);
  EXPECT_NE(console_text().find(" HEX6TET5: needs 100 hexahedra, 20 given"), std::string::npos);
  few.NEL[3] = 0;  // an empty corner word of element 1
  EXPECT_EQ(run([&] { HEX6TET8(few.CORD.data(), few.NEL.data(), 8, NP, few.NET, few.ID.data()); }),
            2);
  EXPECT_NE(console_text().find(" HEX6TET8: node word 4 of element 1 is 0, not a node 1..232"),
            std::string::npos);
  EXPECT_EQ(read("MERGE.DAT"), "old\n");
}

// ---------------------------------------------------------------- geometry

struct NodeCards {
  std::map<int, Point> at;
};

// The node cards of the "C NODES" section: the number in the first field
// (10 or 5 columns), X, Y, Z in the last three fields.
NodeCards node_cards(const std::vector<std::string>& lines, int number_width, int coord_width) {
  NodeCards c;
  for (const std::string& l : section(lines, "C NODES")) {
    const int n = std::stoi(l.substr(0, size_t(number_width)));
    const size_t start = size_t(number_width + 25);
    Point p{};
    for (int j = 0; j < 3; ++j)
      p[size_t(j)] = std::stod(l.substr(start + size_t(j * coord_width), size_t(coord_width)));
    EXPECT_EQ(c.at.count(n), 0u) << "node " << n << " written twice";
    c.at[n] = p;
  }
  return c;
}

double distance(Point a, Point b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

Point mean(std::initializer_list<Point> ps) {
  Point s{0, 0, 0};
  for (const Point& p : ps)
    for (int j = 0; j < 3; ++j) s[size_t(j)] += p[size_t(j)] / double(ps.size());
  return s;
}

struct Converter {
  const char* name;
  void (*run)(const double*, const int32_t*, int, int&, int, const int32_t*);
  int per_hex;       // tetrahedra per hexahedron
  int width;         // of the element card fields
  int number_width;  // of the node card's number
  int coord_width;   // of a node card's coordinate field (blank included)
  int extra;         // extra nodes per tetrahedron: 6 midside, 1 centroid, 4 face centroids, 7
};

// Every tetrahedron of every converter on a sheared block: one sign per mesh
// (negative for both splits used), volumes that fill each hexahedron once,
// extra nodes at their points (to the digits of the card), and no two node
// cards at one point: coincident nodes carry one number.
TEST_F(HexConverters, TetrahedraAndTheirNodesAsGeometry) {
  Mesh m = sheared_block(5, 5, 6);
  ASSERT_GE(m.NP, 232);
  const Converter converters[] = {
      {"HEX5TET10", HEX5TET10, 5, 10, 10, 11, 6}, {"HEX6TET10", HEX6TET10, 6, 5, 5, 10, 6},
      {"HEX6TET5", HEX6TET5, 6, 10, 10, 14, 1},   {"HEX5TET5", HEX5TET5, 5, 5, 5, 10, 1},
      {"HEX6TET8", HEX6TET8, 6, 10, 10, 14, 4},   {"HEX6TET11", HEX6TET11, 6, 10, 10, 11, 7},
  };
  for (const Converter& c : converters) {
    SCOPED_TRACE(c.name);
    int NP = 0;
    const auto l = convert(c.run, m, NP);
    const NodeCards nodes = node_cards(l, c.number_width, c.coord_width);
    // E10.3 keeps four digits: coordinates up to 11.25 agree within 0.005.
    const double tol = c.coord_width == 14 ? 1e-4 : 1e-2;
    const auto cards = section(l, "c tethra elements");
    ASSERT_EQ(cards.size(), size_t(c.per_hex * m.NET));
    for (int e = 1; e <= m.NET; ++e) {
      double sum = 0.0;
      std::vector<std::array<Point, 4>> tets;
      for (int k = 1; k <= c.per_hex; ++k) {
        const std::vector<int> f = int_fields(cards[size_t(c.per_hex * (e - 1) + k - 1)], c.width);
        ASSERT_EQ(f[0], c.per_hex * (e - 1) + k);
        // Corners are input nodes: their exact coordinates.
        const std::array<Point, 4> t{m.node(f[1]), m.node(f[2]), m.node(f[3]), m.node(f[4])};
        const double v = triple(t[0], t[1], t[2], t[3]);
        EXPECT_LT(v, -1e-12) << "element " << f[0];
        sum -= v / 6.0;
        tets.push_back(t);
        auto at = [&](int i) {
          EXPECT_EQ(nodes.at.count(f[size_t(i)]), 1u) << "node " << f[size_t(i)];
          return nodes.at.count(f[size_t(i)]) ? nodes.at.at(f[size_t(i)]) : Point{};
        };
        const Point a = t[0], b = t[1], cc = t[2], d = t[3];
        std::vector<Point> expected;
        if (c.extra == 6 || c.extra == 7)
          expected = {mean({a, b}), mean({b, cc}), mean({a, cc}),
                      mean({a, d}), mean({b, d}),  mean({cc, d})};
        if (c.extra == 1 || c.extra == 7) expected.push_back(mean({a, b, cc, d}));
        if (c.extra == 4)
          expected = {mean({a, b, cc}), mean({a, b, d}), mean({a, cc, d}), mean({b, cc, d})};
        for (size_t i = 0; i < expected.size(); ++i)
          EXPECT_LT(distance(at(int(5 + i)), expected[i]), tol)
              << "element " << f[0] << " extra node " << i + 1;
      }
      EXPECT_NEAR(sum, 1.5, 1e-12);
      expect_fills_once(m, e, tets, 20);
    }
    // Distinct points, one number each.
    std::vector<Point> pts;
    for (const auto& [n, p] : nodes.at) pts.push_back(p);
    std::sort(pts.begin(), pts.end());
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      for (size_t j = i + 1; j < pts.size() && pts[j][0] - pts[i][0] < tol; ++j)
        EXPECT_GT(distance(pts[i], pts[j]), tol) << "two node cards at one point";
  }
}

// The 21-node hexahedra: edge midpoints and the centre.
TEST_F(HexConverters, TwentyOneNodeHexahedraAsGeometry) {
  Mesh m = sheared_block(5, 5, 6);
  int NP = 0;
  const auto l = convert(HEX21GEN, m, NP);
  const NodeCards nodes = node_cards(l, 5, 10);
  const auto cards = section(l, "c 21-node elements");
  ASSERT_EQ(cards.size(), size_t(2 * m.NET));
  static constexpr int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                        {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
  for (int e = 1; e <= m.NET; ++e) {
    const std::vector<int> first = int_fields(cards[size_t(2 * e - 2)], 5);
    const std::vector<int> second = int_fields(cards[size_t(2 * e - 1)], 5);
    ASSERT_EQ(first.size(), 9u);
    ASSERT_EQ(second.size(), 13u);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(first[size_t(k)], m.word(e, k));
    for (int k = 0; k < 12; ++k)
      EXPECT_LT(distance(nodes.at.at(second[size_t(k)]),
                         mean({m.node(m.word(e, kEdges[k][0])), m.node(m.word(e, kEdges[k][1]))})),
                1e-2);
    Point centre{0, 0, 0};
    for (int k = 1; k <= 8; ++k)
      for (int j = 0; j < 3; ++j) centre[size_t(j)] += m.node(m.word(e, k))[size_t(j)] / 8.0;
    EXPECT_LT(distance(nodes.at.at(second[12]), centre), 1e-2);
  }
}

}  // namespace
