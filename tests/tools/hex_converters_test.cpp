#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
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

// Three node layers of the half tube: NP = 348 on entry, and no two input
// nodes coincide, so the new nodes of hexahedron 1 are numbered from 349 on.
TEST_F(HexConverters, FirstCardsOfALayeredMesh) {
  Mesh m = layered_mesh(3);
  ASSERT_EQ(m.NP, 348);
  auto w = [&](int k) { return m.word(1, k); };
  int NP = 0;
  auto l = convert(HEX5TET10, m, NP);
  EXPECT_EQ(NP, 348 + 18 * 200);
  // E1..E12 are 349..360, F1..F6 361..366.
  EXPECT_EQ(section(l, "c tethra elements")[0],
            ints({1, w(1), w(3), w(8), w(4), 361, 366, 364, 352, 351, 360}, 10));
  l = convert(HEX6TET10, m, NP);
  EXPECT_EQ(NP, 348 + 19 * 200);
  EXPECT_EQ(section(l, "c tethra elements")[1],
            ints({2, w(2), w(4), w(3), w(5), 361, 351, 350, 365, 364, 367}, 5));
  // Face centroids shared by two tetrahedra of a hexahedron merge: (2,4,5)
  // of tetrahedra 1 and 2 is node 352 in both.
  l = convert(HEX6TET8, m, NP);
  const auto t8 = section(l, "c tethra elements");
  EXPECT_EQ(t8[0], ints({1, w(1), w(4), w(2), w(5), 349, 350, 351, 352}, 10));
  EXPECT_EQ(t8[1], ints({2, w(2), w(4), w(3), w(5), 353, 352, 354, 355}, 10));
  EXPECT_EQ(l.back(), t8.back());  // the run ends after the elements
  l = convert(HEX21GEN, m, NP);
  const auto h21 = section(l, "c 21-node elements");
  EXPECT_EQ(h21[0], ints({1, w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8)}, 5));
  EXPECT_EQ(h21[1], ints({349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361}, 5));
  // The first node layer at pressure 1.0, the last at 0.0.
  const auto p = section(l, "C numzad pressure");
  ASSERT_EQ(p.size(), 232u);
  EXPECT_EQ(p[0], "    1    4    1    1.0000");
  EXPECT_EQ(p[116], "  348    4    1    0.0000");
  EXPECT_EQ(p[231], "  233    4    1    0.0000");
  // The faces w5-w8 of the first element layer lie on the first node layer,
  // the faces w1-w4 of the last on the last.
  const auto f = section(l, "C boundary conditions pressure");
  ASSERT_EQ(f.size(), 200u);
  EXPECT_EQ(f[0], ints({1, w(5), w(6), w(7), w(8)}, 5));
  EXPECT_EQ(f[100], ints({101, m.word(101, 1), m.word(101, 2), m.word(101, 3), m.word(101, 4)}, 5));
  for (size_t i = 0; i < 200; ++i)
    for (int k = 1; k <= 4; ++k) {
      const int n = int_fields(f[i], 5)[size_t(k)];
      EXPECT_TRUE(i < 100 ? n <= 116 : n > 232) << f[i];
    }
}

// The node cards of the "C NODES" section by node number.
std::map<int, std::string> cards_by_number(const std::vector<std::string>& lines, int width) {
  std::map<int, std::string> c;
  for (const std::string& l : section(lines, "C NODES"))
    c[std::stoi(l.substr(0, size_t(width)))] = l;
  return c;
}

Point card_point(const std::string& card, size_t start, size_t width) {
  return {std::stod(card.substr(start, width)), std::stod(card.substr(start + width, width)),
          std::stod(card.substr(start + 2 * width, width))};
}

// The Z velocity of the free nodes of the plane Z = 0: nodes 1 and 2 take
// free codes from nodes 117 and 118, every other node is held. The new nodes
// on the plane next to them are free too (a code is held only where every
// corner holds it): the edge nodes of 1-2, 1-7, 2-8 and 2-3 and the face
// centres of hexahedra 1 and 2; hexahedron 2's node of edge 2-8, which it
// shares with hexahedron 1, merges and gets no card of its own.
TEST_F(HexConverters, VelocityCardsOfTheFreeNodesOfThePlaneZ0) {
  Mesh m = layered_mesh(2);
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) m.id(k, n) = (n == 117 || n == 118) ? 7 : 0;
  int NP = 0;
  const auto l = convert(HEX6TET11, m, NP);
  const auto cards = cards_by_number(l, 10);
  std::vector<Point> at;
  for (const std::string& v : section(l, "C boundary conditions velocity")) {
    const std::vector<int> f = int_fields(v.substr(0, 15), 5);
    EXPECT_EQ(v.substr(5), "    3    1    1.0000");
    at.push_back(card_point(cards.at(f[0]), 35, 11));
  }
  auto mid = [&](std::initializer_list<int> nodes) {
    Point c{0, 0, 0};
    for (int n : nodes)
      for (int j = 0; j < 3; ++j) c[size_t(j)] += m.node(n)[size_t(j)] / double(nodes.size());
    return c;
  };
  const std::vector<Point> expected = {m.node(1),         m.node(2),        mid({1, 2}),
                                       mid({1, 7}),       mid({2, 8}),      mid({2, 3}),
                                       mid({1, 7, 8, 2}), mid({2, 8, 9, 3})};
  ASSERT_EQ(at.size(), expected.size());
  for (const Point& e : expected)
    EXPECT_EQ(std::count_if(at.begin(), at.end(),
                            [&](const Point& p) {
                              return std::fabs(p[0] - e[0]) < 5e-3 &&
                                     std::fabs(p[1] - e[1]) < 5e-3 && p[2] == 0.0;
                            }),
              1)
        << e[0] << " " << e[1];
  // The first node layer takes the codes of the second and a held pressure.
  EXPECT_EQ(cards.at(1).substr(0, 35), ints({1, 0, 0, 0, 1, 1}, 5).insert(0, 5, ' '));
  EXPECT_EQ(cards.at(2).substr(0, 35), ints({2, 0, 0, 0, 1, 1}, 5).insert(0, 5, ' '));
  EXPECT_EQ(cards.at(3).substr(0, 35), ints({3, 1, 1, 1, 1, 1}, 5).insert(0, 5, ' '));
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

// A mesh of another layout is refused before "MERGE.DAT" is touched: a
// block of 24 nodes a layer, its w1-w4 below w5-w8; the half tube with the
// face w1-w4 below, which the converters that write faces refuse and HEX6TET8
// takes; an empty corner word.
TEST_F(HexConverters, RefusesMeshesTheyCannotServe) {
  write("MERGE.DAT", "old\n");
  using Conv = void (*)(const double*, const int32_t*, int, int&, int, const int32_t*);
  const struct {
    const char* name;
    Conv run;
  } converters[] = {{"HEX5TET10", HEX5TET10}, {"HEX21GEN", HEX21GEN}, {"HEX6TET10", HEX6TET10},
                    {"HEX6TET5", HEX6TET5},   {"HEX5TET5", HEX5TET5}, {"HEX6TET8", HEX6TET8},
                    {"HEX6TET11", HEX6TET11}};
  Mesh blocky = block(3, 5, 9);
  Mesh upside_down = layered_mesh(2);
  for (int e = 1; e <= upside_down.NET; ++e)
    for (int k = 0; k < 4; ++k)
      std::swap(upside_down.NEL[9 * size_t(e - 1) + size_t(k)],
                upside_down.NEL[9 * size_t(e - 1) + size_t(k + 4)]);
  for (const auto& c : converters) {
    SCOPED_TRACE(c.name);
    int NP = blocky.NP;
    EXPECT_EQ(run([&] {
                c.run(blocky.CORD.data(), blocky.NEL.data(), 8, NP, blocky.NET, blocky.ID.data());
              }),
              2);
    EXPECT_NE(console_text().find(" " + std::string(c.name) + ": needs node layers of 116"),
              std::string::npos);
    NP = upside_down.NP;
    const int status = run([&] {
      c.run(upside_down.CORD.data(), upside_down.NEL.data(), 8, NP, upside_down.NET,
            upside_down.ID.data());
    });
    EXPECT_EQ(status, c.run == HEX6TET8 ? 0 : 2);
    if (c.run == HEX6TET8) write("MERGE.DAT", "old\n");
  }
  EXPECT_NE(console_text().find(" HEX6TET11: needs node layers of 116, every corner w1-w4 of a "
                                "hexahedron 116 node numbers above the corner w5-w8"),
            std::string::npos);
  // Around odd rings no choice of turns serves, and a converter's nodes and
  // face cards belong to its list: every splitting converter refuses, saying
  // what serves; the 21-node hexahedra need no split.
  Mesh rings = layered_rings(2);
  for (const auto& c : converters) {
    SCOPED_TRACE(c.name);
    int NP = rings.NP;
    const int status =
        run([&] { c.run(rings.CORD.data(), rings.NEL.data(), 8, NP, rings.NET, rings.ID.data()); });
    if (c.run == HEX21GEN) {
      EXPECT_EQ(status, 0);
      write("MERGE.DAT", "old\n");
      continue;
    }
    EXPECT_EQ(status, 2);
    EXPECT_NE(console_text().find(" " + std::string(c.name) +
                                  ": no choice of hexahedra to turn cuts every shared face along "
                                  "one diagonal on both sides: face "),
              std::string::npos);
    EXPECT_NE(console_text().find("however they are turned (as around a ring of an odd number of "
                                  "hexahedra: an even number of hexahedra around serves); "
                                  "nothing is written\n"),
              std::string::npos)
        << console_text();
  }
  Mesh empty = layered_mesh(2);
  empty.NEL[3] = 0;  // an empty corner word of element 1
  int NP = empty.NP;
  EXPECT_EQ(run([&] {
              HEX6TET8(empty.CORD.data(), empty.NEL.data(), 8, NP, empty.NET, empty.ID.data());
            }),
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

// The midside node of the tetrahedron edge between the corners P and Q of
// hexahedron E: the midpoint of a hexahedron edge; on a face diagonal the
// face's centre, on a body diagonal the hexahedron's (the mean of its
// corners; the diagonal's midpoint only on a parallelogram).
Point midside_point(const Mesh& m, int e, int P, int Q) {
  static constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                       {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  auto in = [&](const int(&face)[4], int n) {
    return std::any_of(std::begin(face), std::end(face), [&](int k) { return m.word(e, k) == n; });
  };
  std::vector<int> corners = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const auto& face : kFaces)
    if (in(face, P) && in(face, Q)) corners.assign(std::begin(face), std::end(face));
  // A hexahedron edge joins two corners that share two faces.
  int shared = 0;
  for (const auto& face : kFaces) shared += in(face, P) && in(face, Q);
  if (shared == 2) return mean({m.node(P), m.node(Q)});
  Point c{0, 0, 0};
  for (int k : corners)
    for (int j = 0; j < 3; ++j)
      c[size_t(j)] += m.node(m.word(e, k))[size_t(j)] / double(corners.size());
  return c;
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

// Every tetrahedron of every converter on three layers of the half tube, in
// the corner order of the connectivity card: one sign per mesh (positive for
// both splits used), volumes that fill each hexahedron once, extra nodes at
// their points (to the digits of the card), and no two node cards at one
// point: coincident nodes carry one number.
TEST_F(HexConverters, TetrahedraAndTheirNodesAsGeometry) {
  Mesh m = layered_mesh(3);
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
    // E10.3 keeps four digits: coordinates up to 3 agree within 0.002.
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
        EXPECT_GT(v, 1e-12) << "element " << f[0];
        sum += v / 6.0;
        tets.push_back(t);
        auto at = [&](int i) {
          EXPECT_EQ(nodes.at.count(f[size_t(i)]), 1u) << "node " << f[size_t(i)];
          return nodes.at.count(f[size_t(i)]) ? nodes.at.at(f[size_t(i)]) : Point{};
        };
        const Point a = t[0], b = t[1], cc = t[2], d = t[3];
        std::vector<Point> expected;
        if (c.extra == 6 || c.extra == 7)
          for (const auto& [p, q] : {std::pair{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}})
            expected.push_back(midside_point(m, e, f[size_t(p)], f[size_t(q)]));
        if (c.extra == 1 || c.extra == 7) expected.push_back(mean({a, b, cc, d}));
        if (c.extra == 4)
          expected = {mean({a, b, cc}), mean({a, b, d}), mean({a, cc, d}), mean({b, cc, d})};
        for (size_t i = 0; i < expected.size(); ++i)
          EXPECT_LT(distance(at(int(5 + i)), expected[i]), tol)
              << "element " << f[0] << " extra node " << i + 1;
      }
      EXPECT_NEAR(sum, hex_volume(m, e), 1e-12);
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

// The splitting converters on the half tube, its rows as built and listed
// from a corner of the face w1-w4 chosen at random (each row turned about
// the layer axis): every face of the tetrahedra is met by two of them or
// lies on the boundary, and the nodes they add on a shared face or edge
// carry one number on both sides: a tetrahedron edge has one midside node, a
// triangle one face-centroid node.
TEST_F(HexConverters, EveryFaceIsSharedOrOnTheBoundary) {
  Mesh turned = layered_mesh(3);
  std::mt19937 gen(11);
  for (int e = 1; e <= turned.NET; ++e) {
    int32_t* w = turned.NEL.data() + 9 * size_t(e - 1);
    const int k = int(gen() % 4);
    std::rotate(w, w + k, w + 4);
    std::rotate(w + 4, w + 4 + k, w + 8);
  }
  const struct {
    const char* name;
    Mesh mesh;
  } meshes[] = {{"half tube", layered_mesh(3)}, {"turned rows", turned}};
  const Converter converters[] = {
      {"HEX5TET10", HEX5TET10, 5, 10, 10, 11, 6}, {"HEX6TET10", HEX6TET10, 6, 5, 5, 10, 6},
      {"HEX6TET5", HEX6TET5, 6, 10, 10, 14, 1},   {"HEX5TET5", HEX5TET5, 5, 5, 5, 10, 1},
      {"HEX6TET8", HEX6TET8, 6, 10, 10, 14, 4},   {"HEX6TET11", HEX6TET11, 6, 10, 10, 11, 7},
  };
  for (const auto& mesh : meshes)
    for (const Converter& c : converters) {
      SCOPED_TRACE(std::string(mesh.name) + ", " + c.name);
      Mesh m = mesh.mesh;
      int NP = 0;
      const auto cards = section(convert(c.run, m, NP), "c tethra elements");
      ASSERT_EQ(cards.size(), size_t(c.per_hex * m.NET));
      EXPECT_EQ(unmatched_faces(m, tetrahedra_of(cards, c.width)), std::vector<std::string>{});
      std::map<std::set<int>, int> added;  // corners -> the node added there
      for (const std::string& card : cards) {
        const std::vector<int> f = int_fields(card, c.width);
        std::vector<std::pair<std::set<int>, int>> nodes;
        if (c.extra == 6 || c.extra == 7)
          for (const auto& [p, q] : {std::pair{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}})
            nodes.push_back({{f[size_t(p)], f[size_t(q)]}, f[size_t(4 + nodes.size() + 1)]});
        if (c.extra == 4)
          for (int skip = 4; skip >= 1; --skip) {
            std::set<int> tri{f[1], f[2], f[3], f[4]};
            tri.erase(f[size_t(skip)]);
            nodes.push_back({tri, f[size_t(9 - skip)]});
          }
        for (const auto& [at, node] : nodes)
          EXPECT_EQ(added.insert({at, node}).first->second, node) << card;
      }
    }
}

// The 21-node hexahedra: edge midpoints and the centre.
TEST_F(HexConverters, TwentyOneNodeHexahedraAsGeometry) {
  Mesh m = layered_mesh(3);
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
