#pragma once
// Elements that are inverted, folded or flat in the input mesh, refused at
// their connectivity card: the element loops weight every term by the
// Jacobian determinant, so such an element would enter with the wrong sign or
// none.
#include <array>
#include <cstdint>
#include <string>

namespace zirf {

// Where the map of one row from its reference element is not positive: the
// first place, in the order sampled, whose Jacobian determinant (taken with
// the sign of the row's own orientation) is not above 1.0E-10 of its mean.
// The loops sample the map only at their integration points, so a row that
// is positive there may still fold between them and its sides: a corner
// pushed in across its element (an angle of 180 degrees or more), a mid-side
// node of a 9-node quadrilateral moved towards the centre, an edge node of a
// 10-node tetrahedron moved off its edge. Each row is sampled at the points
// of the loops' rules and at its own nodes:
//  - quadrilaterals of 4 or 9 nodes (NETIP 2): the 2 x 2 and 3 x 3 points,
//    then the nodes;
//  - hexahedra of 8, 9 or 21 nodes (NETIP 3), by their eight corners: the
//    2 x 2 x 2 and 3 x 3 x 3 points, then the corners;
//  - tetrahedra of 10 or 11 nodes, by the map of all their nodes (edge nodes,
//    and the eleventh at the centroid), of the sign of their corners' map:
//    the points of the 4-, 5- and 11-point rules, then the nodes.
// A node of a quadrilateral or hexahedron on the same node as another of its
// words (two corners drawn together, a triangle or a prism written so) is not
// sampled: the map is zero there by the row's making. Rows of other kinds have
// a map of one determinant (tetrahedra) or none here: nothing is found.
struct RowFold {
  bool found = false;
  double det = 0.0;            // the determinant there
  int node = 0;                // the row's node word sampled there (1..N); 0: a point of a rule
  std::array<double, 3> at{};  // its natural coordinates, (r, s) of a quadrilateral
};
RowFold row_fold(const int32_t* row, int NETIP, int NDIM, const double* CORD);

// The first element of a group (rows of NDIM node words and the domain word)
// that the input refuses for its Jacobian, in element order: a row that
// row_fold finds, a tetrahedron without volume (of the rows, or of the pieces
// of rows cut into tetrahedra, SPLIT), then a tetrahedron against the
// orientation of most of the group (the loops take the signed volume, so a
// group numbered the other way round throughout runs alike, but one element
// against the rest enters with the opposite sign). ELEMENT 0: none; WHAT: the
// refusal's text; ORIENTATION: the sign of most of the group's tetrahedra
// when no row is refused before them (0: no tetrahedra). CORD: x, y, z per node.
struct JacobianFault {
  int element = 0;
  std::string what;
  int orientation = 0;
};
JacobianFault find_jacobian_fault(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT,
                                  const double* CORD);

// Refuses what find_jacobian_fault finds, at the element's connectivity card.
// A group of tetrahedra whose mesh moves keeps its orientation watched
// (elements/element_inversion.h).
void check_element_jacobians(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT,
                             const double* CORD);

}  // namespace zirf
