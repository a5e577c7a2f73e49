// The fifth node of 5-node tetrahedral rows: at its element's centroid and of
// that element alone, or the row is found (off its place, or shared).
#include "input/bubble_nodes.h"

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
  std::function<Mesh()> mesh;
  int INDFL;
  int element, node, other;  // what is found (element 0: nothing)
};

const Case kCases[] = {
    {"AtTheCentroids", [] { return two_tetrahedra(); }, 1, 0, 0, 0},
    {"TinyAndFarAway", [] { return two_tetrahedra(1.0e-3, 1.0e3); }, 1, 0, 0, 0},
    // Node cards written to four digits (1P,E10.3) round the centroid by
    // 5.0E-4 of its coordinate.
    {"RoundedToFourDigits",
     [] {
       Mesh m = two_tetrahedra(0.1234567, 3.0);
       for (double& x : m.CORD) x = four_digits(x);
       return m;
     },
     1, 0, 0, 0},
    {"AtTheOrigin",
     [] {
       Mesh m = two_tetrahedra(1.0, 2.0);
       m.CORD[3 * 6 + 0] = m.CORD[3 * 6 + 1] = m.CORD[3 * 6 + 2] = 0.0;  // node 7
       return m;
     },
     1, 2, 7, 0},
    {"OffByAHundredthOfAnEdge",
     [] {
       Mesh m = two_tetrahedra();
       m.CORD[3 * 5] += 0.01;  // node 6
       return m;
     },
     1, 1, 6, 0},
    {"SharedByTwoRows",
     [] {
       Mesh m = two_tetrahedra();
       m.NEL[6 + 4] = 6;  // row 2 takes the centroid node of row 1
       return m;
     },
     1, 1, 6, 2},
    {"ACornerOfTheOtherRow",
     [] {
       Mesh m = two_tetrahedra();
       m.NEL[6 + 3] = 6;  // row 2 has node 6 as a corner
       return m;
     },
     1, 1, 6, 2},
    // A solid row of a fluid-solid run takes its corners alone.
    {"SolidRowOffItsCentroid",
     [] {
       Mesh m = two_tetrahedra();
       m.NEL[6 + 5] = 2;
       m.CORD[3 * 6] += 0.5;  // node 7
       return m;
     },
     3, 0, 0, 0},
};

class BubbleNodes : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { reset_records(); }
};

TEST_P(BubbleNodes, OffTheirCentroidOrSharedAreFound) {
  const Case& c = GetParam();
  ELCTL.INDFL = c.INDFL;
  const Mesh m = c.mesh();
  const BubbleFault f = find_bubble_fault(m.NEL.data(), m.NET, m.NP, m.CORD.data());
  EXPECT_EQ(f.element, c.element);
  EXPECT_EQ(f.node, c.node);
  EXPECT_EQ(f.other, c.other);
  if (c.element != 0 && c.other == 0) {
    EXPECT_GT(f.offset, 1.0e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BubbleNodes, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zirf
