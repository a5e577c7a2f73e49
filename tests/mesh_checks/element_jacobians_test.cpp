// The map of each row from its reference element, sampled at the loops'
// integration points and at the row's nodes: rows folded between the two
// (which the points alone pass) are found, curved and graded rows with a
// positive map are not.
#include "mesh_checks/element_jacobians.h"

#include <functional>

#include "tools/hex_mesh.h"

namespace zirf {
namespace {

using tooltest::Mesh;
using tooltest::Point;

// One row of N nodes on the unit element of its kind, placed at the natural
// coordinates of its nodes; EDIT moves nodes (1-based) before the check.
Mesh unit_quadrilateral(int N) {
  static constexpr double kAt[9][2] = {{1, 1},   {0, 1},   {0, 0},   {1, 0},    {0.5, 1},
                                       {0, 0.5}, {0.5, 0}, {1, 0.5}, {0.5, 0.5}};
  Mesh m;
  m.NDIM = N;
  std::vector<int32_t> row;
  for (int k = 0; k < N; ++k) {
    m.add_node({kAt[k][0], kAt[k][1], 0.0});
    row.push_back(k + 1);
  }
  m.add_row(row);
  return m;
}

Mesh unit_hexahedron() {
  Mesh m = tooltest::block(1, 1, 1);
  // The block's rows list w1-w4 at z = 0; the connectivity card's corner
  // order has them on the face t = 1 above w5-w8.
  std::vector<int32_t> row(8);
  for (int k = 0; k < 8; ++k) row[size_t(k)] = m.word(1, (k + 4) % 8 + 1);
  m.NEL.clear();
  m.NET = 0;
  m.add_row(row);
  return m;
}

// A tetrahedron of 10 or 11 nodes, corners (0,0,0), (1,0,0), (0,1,0), (0,0,1)
// in row order FLIP ? 1 3 2 4 : 1 2 3 4, edge nodes at the edges' middles,
// the eleventh at the centroid.
Mesh unit_tetrahedron(int N, bool flip = false) {
  const Point corner[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int order[4] = {0, flip ? 2 : 1, flip ? 1 : 2, 3};
  Mesh m;
  m.NDIM = N;
  auto mean = [&](std::initializer_list<int> words) {
    Point p{0, 0, 0};
    for (int w : words)
      for (int c = 0; c < 3; ++c)
        p[size_t(c)] += corner[order[w - 1]][size_t(c)] / double(words.size());
    return p;
  };
  for (int w = 1; w <= 4; ++w) m.add_node(mean({w}));
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}})
    m.add_node(mean({a, b}));
  if (N == 11) m.add_node(mean({1, 2, 3, 4}));
  std::vector<int32_t> row;
  for (int k = 1; k <= N; ++k) row.push_back(k);
  m.add_row(row);
  return m;
}

void move(Mesh& m, int node, Point to) {
  for (int c = 0; c < 3; ++c) m.CORD[3 * size_t(node - 1) + size_t(c)] = to[size_t(c)];
}
// Node N moved the fraction F of the way to node T.
void toward(Mesh& m, int node, int target, double f) {
  const Point a = m.node(node), b = m.node(target);
  move(m, node, {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])});
}

struct Case {
  const char* name;
  std::function<Mesh()> mesh;
  int NETIP;
  bool found;
  int node;          // the node word found (0: an integration point)
  double det_below;  // the determinant found is below this
};

const Case kCases[] = {
    // Valid rows: straight, curved with a positive map, tiny and far away,
    // a tetrahedron listed the other way round.
    {"NineNodeSquare", [] { return unit_quadrilateral(9); }, 2, false, 0, 0},
    {"NineNodeWithBulgedSides",
     [] {
       Mesh m = unit_quadrilateral(9);
       move(m, 5, {0.5, 1.2, 0});
       move(m, 8, {1.15, 0.5, 0});
       move(m, 9, {0.55, 0.55, 0});
       return m;
     },
     2, false, 0, 0},
    {"FourNodeTinyFarAway",
     [] {
       Mesh m = unit_quadrilateral(4);
       for (double& x : m.CORD) x = 1.0e6 + 1.0e-6 * x;
       return m;
     },
     2, false, 0, 0},
    // Triangles written as quadrilaterals: corners 3 and 4 (and the mid-side
    // node between them) on one node, the map zero there by their making.
    {"FourNodeTriangle",
     [] {
       Mesh m = unit_quadrilateral(4);
       m.NEL[3] = 3;
       return m;
     },
     2, false, 0, 0},
    {"NineNodeTriangle",
     [] {
       Mesh m = unit_quadrilateral(9);
       m.NEL[3] = m.NEL[6] = 3;
       move(m, 8, {0.5, 0.5, 0});
       move(m, 9, {0.25, 0.5, 0});
       return m;
     },
     2, false, 0, 0},
    {"TenNodeStraight", [] { return unit_tetrahedron(10); }, 3, false, 0, 0},
    {"TenNodeOtherOrientation", [] { return unit_tetrahedron(10, true); }, 3, false, 0, 0},
    {"TenNodeCurvedEdge",
     [] {
       Mesh m = unit_tetrahedron(10);
       move(m, 5, {0.5, -0.08, -0.08});
       return m;
     },
     3, false, 0, 0},
    {"ElevenNode", [] { return unit_tetrahedron(11); }, 3, false, 0, 0},
    {"EightNodeCube", [] { return unit_hexahedron(); }, 3, false, 0, 0},
    // Folded between the points and the sides: the points all pass, a node
    // does not (the centre 60 % of the way to a corner folds the sides beside
    // it, a mid-side node 70 % of the way to the centre its own side, a corner
    // pushed in across the diagonal its corner).
    {"NineNodeCentreTowardsACorner",
     [] {
       Mesh m = unit_quadrilateral(9);
       toward(m, 9, 1, 0.6);
       return m;
     },
     2, true, 5, -0.01},
    {"NineNodeMidSideTowardsTheCentre",
     [] {
       Mesh m = unit_quadrilateral(9);
       toward(m, 5, 9, 0.7);
       return m;
     },
     2, true, 5, -0.001},
    {"FourNodeNotConvex",
     [] {
       Mesh m = unit_quadrilateral(4);
       move(m, 1, {0.45, 0.45, 0});
       return m;
     },
     2, true, 1, 0.0},
    {"EightNodeCornerPushedIn",
     [] {
       Mesh m = unit_hexahedron();
       // Corner 1 at (0, 0, 1), 80 % of the way to the centre.
       move(m, m.word(1, 1), {0.4, 0.4, 0.6});
       return m;
     },
     3, true, 1, 0.0},
    // Flat at a node: the centre half way to a corner, an edge node of a
    // tetrahedron at the centroid of its corners.
    {"NineNodeCentreHalfWay",
     [] {
       Mesh m = unit_quadrilateral(9);
       toward(m, 9, 1, 0.5);
       return m;
     },
     2, true, 5, 1.0e-12},
    {"TenNodeEdgeNodeAtTheCentroid",
     [] {
       Mesh m = unit_tetrahedron(10, true);
       move(m, 5, {0.25, 0.25, 0.25});
       return m;
     },
     3, true, 1, 1.0e-12},
};

class RowFolds : public ::testing::TestWithParam<Case> {};

// Alike wherever the row lies: moved by 1E3 and 1E6 along every axis.
TEST_P(RowFolds, AreFoundAtTheNodeWhereTheMapFoldsWhereverTheRowLies) {
  const Case& c = GetParam();
  for (double shift : {0.0, 1.0e3, 1.0e6}) {
    SCOPED_TRACE(shift);
    Mesh m = c.mesh();
    for (double& x : m.CORD) x += shift;
    const RowFold f = row_fold(m.NEL.data(), c.NETIP, m.NDIM, m.CORD.data());
    EXPECT_EQ(f.found, c.found) << "det " << f.det << " at node word " << f.node;
    if (!c.found) continue;
    EXPECT_EQ(f.node, c.node);
    EXPECT_LT(f.det, c.det_below);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RowFolds, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The refusal names the element, its nodes, the node where the map folds and
// the determinant there; a mesh whose rows all pass has no fault, and the
// element found is the first of the group in element order.
TEST(JacobianFault, NamesTheElementAndTheNodeWhereItsMapFolds) {
  Mesh m = unit_quadrilateral(9);
  m.add_row({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(find_jacobian_fault(m.NEL.data(), m.NET, 2, 9, false, m.CORD.data()).element, 0);
  // Element 2 gets a centre node of its own, moved towards its corner 1.
  m.add_node(m.node(9));
  m.NEL[size_t(10 + 8)] = m.NP;
  toward(m, m.NP, 1, 0.6);
  const JacobianFault f = find_jacobian_fault(m.NEL.data(), m.NET, 2, 9, false, m.CORD.data());
  EXPECT_EQ(f.element, 2);
  for (const char* part :
       {"element 2 (nodes 1 2 3 4 5 6 7 8 10) has the Jacobian determinant -",
        " at its node 5 (node word 5, (r, s) = (0, 1)): its map from the reference element is "
        "folded there",
        "centre node near the middle"})
    EXPECT_NE(f.what.find(part), std::string::npos) << f.what;
}

}  // namespace
}  // namespace zirf
