// The checks of a group's mesh on small meshes of every family with faces
// (3 x 3 quadrilaterals of 4 and 9 nodes, 3 x 3 x 3 hexahedra of 8 and 9,
// the tetrahedra of 3 x 3 x 3 cubes as rows of 4, 5, 10 and 11 nodes), each
// placed in space three ways (cubes, graded and sheared, bent into a quarter
// ring so that 9- and 10-node rows are curved): the sound mesh and rows listed
// from another corner pass; an element given twice, a node duplicated on one
// side of a plane (a crack), a corner replaced by the node beyond it, a row
// given again with one corner of its own (three elements on a face) and a
// mid-side node of its own on a shared side are each found, naming what a
// message needs; the crack held as a wall on both sides (a baffle) passes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "mesh_checks/element_search.h"
#include "mesh_checks/lattice_mesh.h"
#include "mesh_checks/node_places.h"
#include "mesh_checks/twin_elements.h"
#include "mesh_checks/unmatched_faces.h"

using namespace zirf;
using namespace zirf::testing;

namespace {

using Kind = UnmatchedFace::Kind;

struct Expected {
  TwinElements twins;
  Crack crack;
  Kind face = Kind::NONE;
  int element = 0;  // of the face found; 0: the edited one, named or holding the point
  int other = 0;
  std::vector<char> walls;  // empty: none held
  // Nodes placed otherwise once the mesh is placed by PLACE.
  std::function<void(LatticeMesh&, const Place&)> moved;
};

struct Family {
  const char* name;
  LatticeMesh mesh;
  int corners;  // corner words of a row
};

// The element of the lowest corner at lattice point L (its centre cell).
int element_with_corner(const LatticeMesh& m, int corners, const Lattice& L) {
  for (int E = 1; E <= m.NET(); ++E)
    for (int k = 1; k <= corners; ++k)
      if (m.lattice[size_t(m.NEL[size_t((m.NDIM + 1) * (E - 1) + k - 1)] - 1)] == L) return E;
  return 0;
}

// The row's corners read from another corner (the same element): the
// quadrilateral from corner 2 (its mid-sides alike), the hexahedron from
// corner 2 on both faces, the tetrahedron from vertex 2 round the face 1-2-3
// (its mid-edge nodes alike).
std::vector<int32_t> turned(const LatticeMesh& m, int E) {
  const std::vector<int32_t> w = m.row(E);
  std::vector<int32_t> t = w;
  if (m.NETIP == 2) {
    for (int k = 0; k < 4; ++k) t[size_t(k)] = w[size_t((k + 1) % 4)];
    for (int k = 0; k < 4 && m.NDIM == 9; ++k) t[size_t(4 + k)] = w[size_t(4 + (k + 1) % 4)];
  } else if (m.NDIM == 8 || m.NDIM == 9) {
    for (int k = 0; k < 4; ++k) {
      t[size_t(k)] = w[size_t((k + 1) % 4)];
      t[size_t(4 + k)] = w[size_t(4 + (k + 1) % 4)];
    }
  } else {
    t[0] = w[1], t[1] = w[2], t[2] = w[0];
    if (m.NDIM >= 10) {
      // Edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4 of (v2, v3, v1, v4).
      const int from[6] = {5, 6, 4, 8, 9, 7};
      for (int k = 0; k < 6; ++k) t[size_t(4 + k)] = w[size_t(from[k])];
    }
  }
  return t;
}

// The edits, each on a fresh mesh of the family; returns what must be found.
using Edit = std::function<Expected(LatticeMesh&, int corners)>;

const Lattice kMiddle{4, 4, 4};  // the high corner of the middle cell

Lattice flat(const LatticeMesh& m, Lattice l) {
  if (m.NETIP == 2) l[2] = 0;
  return l;
}

// The node at the middle lattice point, taken by the elements on the side
// x > 2 cells as a copy of its own; returns the two.
std::pair<int32_t, int32_t> crack(LatticeMesh& m, int corners) {
  const int32_t n = m.node(flat(m, kMiddle)), c = m.copy(n);
  for (int E = 1; E <= m.NET(); ++E)
    for (int k = 1; k <= m.NDIM; ++k)
      if (m.word(E, k) == n && m.centre(E, corners)[0] > 4) m.word(E, k) = c;
  return {n, c};
}

// The node plane at the middle lattice point's x, duplicated for the
// elements beyond it, and the copies placed as if GAP cells further along x
// (across the plane wherever the mesh is bent); the plane's nodes and their
// copies held as walls where HELD.
Expected cut_apart(LatticeMesh& m, int corners, double gap, Kind found, bool held) {
  std::map<int32_t, int32_t> copies;
  for (int32_t N = 1; N <= m.NP(); ++N)
    if (m.lattice[size_t(N - 1)][0] == kMiddle[0]) copies[N] = 0;
  for (auto& [n, c] : copies) c = m.copy(n);
  for (int E = 1; E <= m.NET(); ++E)
    if (m.centre(E, corners)[0] > kMiddle[0])
      for (int k = 1; k <= m.NDIM; ++k) {
        const auto it = copies.find(m.word(E, k));
        if (it != copies.end()) m.word(E, k) = it->second;
      }
  Expected x;
  x.face = found;
  if (held) {
    x.walls.assign(size_t(m.NP()) + 1, 0);
    for (int32_t N = 1; N <= m.NP(); ++N)
      x.walls[size_t(N)] = m.lattice[size_t(N - 1)][0] == kMiddle[0];
  }
  x.moved = [copies, gap](LatticeMesh& l, const Place& place) {
    for (const auto& [n, c] : copies) {
      const Lattice& at = l.lattice[size_t(c - 1)];
      const MeshPoint p = place({at[0] / 2.0 + gap, at[1] / 2.0, at[2] / 2.0});
      std::copy(p.begin(), p.end(), l.CORD.begin() + 3 * (c - 1));
    }
  };
  return x;
}

const struct {
  const char* name;
  Edit edit;
} kEdits[] = {
    {"sound", [](LatticeMesh&, int) { return Expected{}; }},
    {"rows from another corner",
     [](LatticeMesh& m, int) {
       std::vector<int32_t> nel;
       for (int E = 1; E <= m.NET(); ++E) {
         std::vector<int32_t> t = turned(m, E);
         t.push_back(1);
         nel.insert(nel.end(), t.begin(), t.end());
       }
       m.NEL = nel;
       return Expected{};
     }},
    {"an element given twice",
     [](LatticeMesh& m, int corners) {
       const int E = element_with_corner(m, corners, flat(m, kMiddle));
       m.add_row(turned(m, E));
       Expected x;
       x.twins = {E, m.NET()};
       x.face = Kind::OVERLAP;
       x.element = m.NET();
       return x;
     }},
    {"a crack",
     [](LatticeMesh& m, int corners) {
       const auto [n, c] = crack(m, corners);
       Expected x;
       x.crack = {n, c};
       x.face = Kind::INSIDE;
       return x;
     }},
    {"a baffle: the crack held on both sides",
     [](LatticeMesh& m, int corners) {
       crack(m, corners);
       Expected x;
       x.walls.assign(size_t(m.NP()) + 1, 0);
       for (int32_t N = 1; N <= m.NP(); ++N) x.walls[size_t(N)] = m.lattice[size_t(N - 1)][0] == 4;
       return x;
     }},
    {"a corner replaced by the node beyond it",
     [](LatticeMesh& m, int corners) {
       const int E = element_with_corner(m, corners, flat(m, kMiddle));
       for (int k = 1; k <= corners; ++k)
         if (m.lattice[size_t(m.word(E, k) - 1)] == flat(m, kMiddle))
           m.word(E, k) = m.node(flat(m, {6, 6, 6}));
       Expected x;
       x.face = Kind::INSIDE;
       x.other = E;  // named or holding the point
       return x;
     }},
    {"a row given again with a corner of its own",
     [](LatticeMesh& m, int corners) {
       const int E = element_with_corner(m, corners, flat(m, kMiddle));
       std::vector<int32_t> w = m.row(E);
       const int32_t own = m.copy(w[0]);
       Expected x;
       x.crack = {w[0], own};
       w[0] = own;
       m.add_row(w);
       x.face = Kind::OVERLAP;
       x.element = m.NET();
       return x;
     }},
    // Cells are 1 across: gaps of a hundredth and a twentieth of an edge.
    {"two pieces a hundredth of an edge apart",
     [](LatticeMesh& m, int corners) { return cut_apart(m, corners, 0.01, Kind::GAP, false); }},
    {"two pieces a twentieth of an edge apart",
     [](LatticeMesh& m, int corners) { return cut_apart(m, corners, 0.05, Kind::GAP, false); }},
    {"a baffle of some thickness: the gap held on both sides",
     [](LatticeMesh& m, int corners) { return cut_apart(m, corners, 0.05, Kind::NONE, true); }},
    {"two pieces a third of an edge apart",
     [](LatticeMesh& m, int corners) { return cut_apart(m, corners, 0.3, Kind::NONE, false); }},
};

std::vector<Family> families() {
  return {{"4-node quadrilaterals", quadrilaterals(3, 4), 4},
          {"9-node quadrilaterals", quadrilaterals(3, 9), 4},
          {"8-node hexahedra", hexahedra(3, 8), 8},
          {"9-node hexahedra", hexahedra(3, 9), 8},
          {"4-node tetrahedra", tetrahedra(3, 4), 4},
          {"5-function tetrahedra", tetrahedra(3, 5), 4},
          {"10-node tetrahedra", tetrahedra(3, 10), 4},
          {"11-function tetrahedra", tetrahedra(3, 11), 4}};
}

const struct {
  const char* name;
  Place place;
} kPlaces[] = {
    {"cubes", [](const MeshPoint& p) { return p; }},
    {"graded and sheared",
     [](const MeshPoint& p) {
       return MeshPoint{p[0] + 0.15 * p[0] * p[0] + 0.3 * p[1], p[1] * (1.0 + 0.1 * p[0]),
                        p[2] + 0.1 * p[2] * p[2] + 0.2 * p[1]};
     }},
    {"a quarter ring",
     [](const MeshPoint& p) {
       const double r = 1.0 + p[0], a = p[1] * 3.141592653589793 / 6.0;
       return MeshPoint{r * std::cos(a), r * std::sin(a), p[2]};
     }},
};

// Each mesh is checked where it is placed and moved by 1E3 and 1E6 along
// every axis: the verdicts are the same.
TEST(MeshTopology, FaultsOfEveryFamilyAreFoundAndSoundMeshesPassWhereverTheyLie) {
  for (const Family& family : families())
    for (const auto& place : kPlaces)
      for (const auto& edit : kEdits)
        for (double shift : {0.0, 1.0e3, 1.0e6}) {
          SCOPED_TRACE(std::string(family.name) + ", " + place.name + ", " + edit.name +
                       ", moved by " + std::to_string(shift));
          LatticeMesh m = family.mesh;
          const Expected x = edit.edit(m, family.corners);
          m.place(place.place);
          if (x.moved) x.moved(m, place.place);
          for (double& c : m.CORD) c += shift;
          const MeshGroup g = m.group();
          std::vector<char> walls = x.walls;
          walls.resize(size_t(m.NP()) + 1, 0);

          const TwinElements twins = find_twin_elements(g);
          EXPECT_EQ(twins.first, x.twins.first);
          EXPECT_EQ(twins.second, x.twins.second);
          const NodePlaces places = find_node_places(g, m.NP());
          const Crack crack = find_crack(places, walls);
          EXPECT_EQ(crack.node, x.crack.node);
          EXPECT_EQ(crack.other, x.crack.other);
          const UnmatchedFace face = find_unmatched_face(g, places, walls);
          EXPECT_EQ(face.kind, x.face);
          if (x.element != 0) {
            EXPECT_EQ(face.element, x.element);
          }
          if (x.other != 0) {
            EXPECT_TRUE(face.element == x.other || face.other == x.other)
                << "found at element " << face.element << " and " << face.other;
          }
          if (face.kind == Kind::INSIDE) {
            EXPECT_TRUE(ElementSearch(g).holds(face.other, face.point));
          }
        }
}

// 9-node quadrilaterals that share the corners of a side but not its middle.
TEST(MeshTopology, SidesOfNineNodeRowsShareTheirMiddleNode) {
  LatticeMesh m = quadrilaterals(3, 9);
  const int E = element_with_corner(m, 4, {4, 4, 0}), F = E + 1;
  // Word 8 is the middle of side 4-1, at x = 2 cells: the side E shares with F.
  ASSERT_EQ(m.lattice[size_t(m.word(E, 8) - 1)], (Lattice{4, 3, 0}));
  const int32_t shared = m.word(E, 8);
  m.word(E, 8) = m.fresh({5, 3, 0});
  m.place([](const MeshPoint& p) { return p; });
  const UnmatchedFace face = find_unmatched_face(m.group(), find_node_places(m.group(), m.NP()),
                                                 std::vector<char>(size_t(m.NP()) + 1, 0));
  EXPECT_EQ(face.kind, Kind::MIDSIDE);
  EXPECT_EQ(face.element, F);
  EXPECT_EQ(face.other, E);
  EXPECT_EQ(face.mine, shared);
  EXPECT_EQ(face.theirs, m.word(E, 8));
}

// Nodes are at one place within 1E-6 of the shortest edge; a copy moved by a
// hundred times that is a node of its own, and the slit it leaves is found as
// faces that do not match.
TEST(MeshTopology, NodesAtOnePlaceByTheShortestEdge) {
  for (const auto& [shift, crack] : {std::pair{3.0e-7, true}, {1.0e-4, false}}) {
    SCOPED_TRACE(shift);
    LatticeMesh m = hexahedra(2, 8);
    const int32_t n = m.node({2, 2, 2}), c = m.copy(n);
    for (int E = 1; E <= m.NET(); ++E)
      for (int k = 1; k <= 8; ++k)
        if (m.word(E, k) == n && m.centre(E, 8)[0] > 2) m.word(E, k) = c;
    m.place([](const MeshPoint& p) { return MeshPoint{2.0 * p[0], p[1], p[2]}; });
    m.CORD[3 * size_t(c - 1)] += shift;  // the shortest edge is 1
    const std::vector<char> walls(size_t(m.NP()) + 1, 0);
    const NodePlaces places = find_node_places(m.group(), m.NP());
    EXPECT_DOUBLE_EQ(places.tolerance, 1.0e-6);
    EXPECT_EQ(find_crack(places, walls).other, crack ? c : 0);
    EXPECT_EQ(find_unmatched_face(m.group(), places, walls).kind, Kind::INSIDE);
  }
}

// A wall node has every velocity held: both planar or all three spatial
// codes, and in fluid-solid runs its three solid codes too.
TEST(MeshTopology, WallNodesHoldEveryVelocity) {
  const struct {
    std::vector<int> codes;  // 11 per node, nodes 1 and 2
    int NETIP, INDFL;
    std::vector<char> walls;
  } cases[] = {
      {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 2, 1, {0, 1, 0}},
      {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 1, {0, 0, 1}},
      {{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0}, 3, 3, {0, 0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(wall_nodes(c.codes.data(), 2, c.NETIP, c.INDFL), c.walls);
}

// The cells of every size a strongly graded mesh uses find the element that
// holds a point as asking every element does: random points inside and
// outside a fan of sheared hexahedra whose size runs from 0.9 down to 0.002
// in every direction, away from the origin on the negative side.
TEST(ElementSearch, FindsWhatAskingEveryElementFinds) {
  auto fan = [](double w, double a, double b) { return MeshPoint{-5.0 + w, w * a, -3.0 + w * b}; };
  LatticeMesh m = hexahedra(4, 8);
  m.place([&](const MeshPoint& p) {
    return fan(std::pow(2.0, 3.0 * p[0]) / 4096.0, p[1] + 0.1 * p[0], p[2]);
  });
  const MeshGroup g = m.group();
  const ElementSearch search(g);
  std::mt19937 gen(20240611);
  // As many points along the fan in each cell as in the next, and some beyond.
  std::uniform_real_distribution<double> u(-1.0, 12.1), ab(-0.2, 4.6);
  int inside = 0;
  for (int n = 0; n < 4000; ++n) {
    const MeshPoint p = fan(std::pow(2.0, u(gen)) / 4096.0, ab(gen), ab(gen));
    int want = 0;
    for (int E = m.NET(); E >= 1; --E)
      if (search.holds(E, p)) want = E;
    inside += want != 0;
    ASSERT_EQ(search.element_at(p, 0), want) << p[0] << " " << p[1] << " " << p[2];
  }
  EXPECT_GT(inside, 1000);
}

}  // namespace
