#pragma once
// Elements that are inverted or flat in the input mesh, refused at their
// connectivity card: the element loops weight every term by the Jacobian
// determinant, so such an element would enter with the wrong sign or none.
#include <cstdint>

namespace zirf {

// Quadrilaterals (NETIP 2) and hexahedra need a positive determinant at every
// point of the 2- and 3-point rules (hexahedra of 9 or 21 nodes by their eight
// corners). Tetrahedra, and the tetrahedra of rows cut into them (SPLIT), need
// a volume, and all of one orientation: the loops take the signed volume, so
// a group numbered the other way round throughout runs alike, but one element
// against the rest enters with the opposite sign. A group of tetrahedra whose
// mesh moves keeps its orientation watched (elements/element_inversion.h).
void check_element_jacobians(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT,
                             const double* CORD);

}  // namespace zirf
