// Holes in a flow mesh: the middle cell of 3 x 3 (x 3) elements of every
// family taken out is a closed boundary inside the mesh, found with its faces
// unless a node of it is held; the sound mesh, a corner cell taken out (a
// notch of the outer boundary) and two pieces side by side have none. Alike
// for cubes and a quarter ring, wherever the mesh lies.
#include "mesh_checks/mesh_holes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mesh_checks/lattice_mesh.h"

using namespace zirf;
using namespace zirf::testing;

namespace {

// The rows whose corners' mean lies in the cell of lattice point LOW (half
// cells) to LOW + 2 on each axis (the planar rows' z aside) taken out.
void take_out(LatticeMesh& m, int corners, const Lattice& low) {
  std::vector<int32_t> kept;
  for (int E = 1; E <= m.NET(); ++E) {
    const std::array<double, 3> c = m.centre(E, corners);
    bool inside = true;
    for (int a = 0; a < (m.NETIP == 2 ? 2 : 3); ++a)
      inside = inside && c[size_t(a)] > low[size_t(a)] && c[size_t(a)] < low[size_t(a)] + 2;
    if (inside) continue;
    const auto first = m.NEL.begin() + (m.NDIM + 1) * (E - 1);
    kept.insert(kept.end(), first, first + m.NDIM + 1);
  }
  m.NEL = kept;
}

struct Family {
  const char* name;
  LatticeMesh mesh;
  int corners;
  int hole_faces;  // of the middle cell
};

std::vector<Family> families() {
  return {{"4-node quadrilaterals", quadrilaterals(3, 4), 4, 4},
          {"9-node quadrilaterals", quadrilaterals(3, 9), 4, 4},
          {"8-node hexahedra", hexahedra(3, 8), 8, 6},
          {"9-node hexahedra", hexahedra(3, 9), 8, 6},
          {"4-node tetrahedra", tetrahedra(3, 4), 4, 12},
          {"10-node tetrahedra", tetrahedra(3, 10), 4, 12}};
}

const struct {
  const char* name;
  Place place;
} kPlaces[] = {
    {"cubes", [](const MeshPoint& p) { return p; }},
    {"a quarter ring",
     [](const MeshPoint& p) {
       const double r = 1.0 + p[0], a = p[1] * 3.141592653589793 / 6.0;
       return MeshPoint{r * std::cos(a), r * std::sin(a), p[2]};
     }},
};

const struct {
  const char* name;
  Lattice cell;      // the cell taken out; {-1, ...}: none
  bool held;         // the nodes of that cell held
  bool hole;         // a hole is found
  bool fluid_solid;  // the rows of the middle layer solid (domain word 2)
} kCases[] = {
    {"the whole mesh", {-1, -1, -1}, false, false, false},
    {"the middle cell out", {2, 2, 2}, false, true, false},
    {"the middle cell out, its nodes held", {2, 2, 2}, true, false, false},
    {"a corner cell out", {0, 0, 0}, false, false, false},
    {"the middle cell out of a solid layer", {2, 2, 2}, false, false, true},
};

TEST(MeshHoles, AreFoundInEveryFamilyUnlessHeldWhereverTheMeshLies) {
  for (const Family& family : families())
    for (const auto& place : kPlaces)
      for (const auto& c : kCases)
        for (double shift : {0.0, 1.0e3, 1.0e6}) {
          SCOPED_TRACE(std::string(family.name) + ", " + place.name + ", " + c.name +
                       ", moved by " + std::to_string(shift));
          LatticeMesh m = family.mesh;
          Lattice cell = c.cell;
          if (m.NETIP == 2) cell[2] = 0;
          if (cell[0] >= 0) take_out(m, family.corners, cell);
          if (c.fluid_solid)
            for (int E = 1; E <= m.NET(); ++E) {
              const double x = m.centre(E, family.corners)[0];
              if (x > 2 && x < 4) m.NEL[size_t((m.NDIM + 1) * E - 1)] = 2;
            }
          m.place(place.place);
          for (double& x : m.CORD) x += shift;
          std::vector<char> held(size_t(m.NP()) + 1, 0);
          for (int32_t N = 1; N <= m.NP() && c.held; ++N) {
            const Lattice& l = m.lattice[size_t(N - 1)];
            held[size_t(N)] = l[0] >= 2 && l[0] <= 4 && l[1] >= 2 && l[1] <= 4 &&
                              (m.NETIP == 2 || (l[2] >= 2 && l[2] <= 4));
          }
          const MeshHole hole = find_mesh_hole(m.group(), m.NP(), c.fluid_solid, held);
          ASSERT_EQ(!hole.faces.empty(), c.hole);
          if (!c.hole) continue;
          EXPECT_EQ(hole.count, family.hole_faces);
          ASSERT_EQ(hole.faces.size(), 3u);
          // Every face named is a face of its element beside the hole.
          for (const HoleFace& f : hole.faces) {
            std::array<int32_t, 4> faces[12];
            const int n = row_faces(m.group(), f.element, faces);
            bool found = false;
            for (int k = 0; k < n; ++k) {
              std::array<int32_t, 4> key = faces[k];
              std::sort(key.begin(), key.begin() + (key[3] ? 4 : key[2] ? 3 : 2));
              found = found || key == f.corners;
            }
            EXPECT_TRUE(found) << "element " << f.element;
            for (int32_t N : f.corners)
              if (N != 0) {
                const Lattice& l = m.lattice[size_t(N - 1)];
                EXPECT_TRUE(l[0] >= 2 && l[0] <= 4 && l[1] >= 2 && l[1] <= 4) << "node " << N;
              }
          }
          EXPECT_LE(hole.faces[0].element, hole.faces[1].element);
        }
}

}  // namespace
