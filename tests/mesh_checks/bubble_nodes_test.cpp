// The fifth node of 5-node tetrahedral rows: at its element's centroid and of
// that element alone, or the row is found (off its place, or shared), fluid
// and solid rows alike, and alike wherever the mesh lies; the centre node of a
// 9-node hexahedron is of its row alone.
#include "mesh_checks/bubble_nodes.h"

#include <cstdio>
#include <functional>

#include "common/records.h"
#include "tools/hex_mesh.h"

namespace zirf {
namespace {

using tooltest::Mesh;
using tooltest::Point;

// Two tetrahedra on the face (2, 3, 4): corners 1-4 and 2, 3, 4, 5, each with
// a node of its own at its centroid (nodes 6 and 7), the whole shifted by
// SHIFT and scaled by SCALE.
Mesh two_tetrahedra(double scale = 1.0, double shift = 0.0) {
  Mesh m;
  m.NDIM = 5;
  for (const Point& p : {Point{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}})
    m.add_node({shift + scale * p[0], shift + scale * p[1], shift + scale * p[2]});
  const std::vector<std::vector<int32_t>> rows{{1, 2, 3, 4}, {2, 3, 4, 5}};
  for (const auto& r : rows) {
    Point g{0, 0, 0};
    for (int n : r)
      for (int c = 0; c < 3; ++c) g[size_t(c)] += m.node(n)[size_t(c)] / 4;
    m.add_node(g);
    std::vector<int32_t> w = r;
    w.push_back(m.NP);
    m.add_row(w);
  }
  return m;
}

// X as a node card of (1P,E10.3) gives it.
double four_digits(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3E", x);
  return std::stod(text);
}

struct Case {
  const char* name;
  std::function<Mesh(double shift)> mesh;  // the mesh moved by SHIFT along each axis
  int INDFL;
  int element, node, other;  // what is found (element 0: nothing)
};

const Case kCases[] = {
    {"AtTheCentroids", [](double shift) { return two_tetrahedra(1.0, shift); }, 1, 0, 0, 0},
    {"Tiny", [](double shift) { return two_tetrahedra(1.0e-3, shift); }, 1, 0, 0, 0},
    // Node cards written to four digits (1P,E10.3) round the centroid by
    // 5.0E-4 of its coordinate: elements the size of their coordinates pass.
    {"RoundedToFourDigits",
     [](double shift) {
       Mesh m = two_tetrahedra(0.1234567, 0.0);
       for (double& x : m.CORD) x = shift + four_digits(x);
       return m;
     },
     1, 0, 0, 0},
    {"AtAnotherPlace",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift + 2.0);
       m.CORD[3 * 6 + 0] = m.CORD[3 * 6 + 1] = m.CORD[3 * 6 + 2] = shift;  // node 7
       return m;
     },
     1, 2, 7, 0},
    {"OffByAHundredthOfAnEdge",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift);
       m.CORD[3 * 5] += 0.01;  // node 6
       return m;
     },
     1, 1, 6, 0},
    {"OffByAFiftiethOfAnEdge",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift);
       m.CORD[3 * 5 + 1] += 0.02;  // node 6
       return m;
     },
     1, 1, 6, 0},
    {"SharedByTwoRows",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift);
       m.NEL[6 + 4] = 6;  // row 2 takes the centroid node of row 1
       return m;
     },
     1, 1, 6, 2},
    {"ACornerOfTheOtherRow",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift);
       m.NEL[6 + 3] = 6;  // row 2 has node 6 as a corner
       return m;
     },
     1, 1, 6, 2},
    // A solid row of a fluid-solid run is checked as a fluid row is: the
    // solid moves its fifth node back to the centroid.
    {"SolidRowOffItsCentroid",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift);
       m.NEL[6 + 5] = 2;
       m.CORD[3 * 6] += 0.05;  // node 7
       return m;
     },
     3, 2, 7, 0},
    {"SolidRowAtItsCentroid",
     [](double shift) {
       Mesh m = two_tetrahedra(1.0, shift);
       m.NEL[6 + 5] = 2;
       return m;
     },
     3, 0, 0, 0},
};

class BubbleNodes : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { reset_records(); }
};

TEST_P(BubbleNodes, OffTheirCentroidOrSharedAreFoundWhereverTheMeshLies) {
  const Case& c = GetParam();
  ELCTL.INDFL = c.INDFL;
  for (double shift : {0.0, 1.0e3, 1.0e6}) {
    SCOPED_TRACE(shift);
    const Mesh m = c.mesh(shift);
    const BubbleFault f = find_bubble_fault(m.NEL.data(), m.NET, m.NP, m.CORD.data());
    EXPECT_EQ(f.element, c.element);
    EXPECT_EQ(f.node, c.node);
    EXPECT_EQ(f.other, c.other);
    if (c.element != 0 && c.other == 0) {
      EXPECT_GT(f.offset, kBubbleOffset);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BubbleNodes, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Two 9-node hexahedra side by side, each with its centre node: a centre node
// named by the other row, as its centre or as a corner, is found with both rows.
TEST(CentreNodes, OfANineNodeHexahedronBelongToItsRowAlone) {
  const struct {
    const char* name;
    int word;  // the word of row 2 that takes row 1's centre node (0: none)
    int element, other;
  } cases[] = {{"own centres", 0, 0, 0}, {"one centre node", 9, 1, 2}, {"a corner", 8, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nodes 1-12: the corners of two unit cubes along x; 13, 14 their centres.
    std::vector<int32_t> nel{2, 1, 4, 5, 8, 7, 10, 11, 13, 1, 3, 2, 5, 6, 9, 8, 11, 12, 14, 1};
    if (c.word != 0) nel[size_t(10 + c.word - 1)] = 13;
    const SharedCentre f = find_shared_centre(nel.data(), 2, 14);
    EXPECT_EQ(f.element, c.element);
    EXPECT_EQ(f.node, c.element != 0 ? 13 : 0);
    EXPECT_EQ(f.other, c.other);
  }
}

}  // namespace
}  // namespace zirf
