#pragma once
// Generators of input sections for test models: an annulus of quadrilaterals
// and a quarter of a thick cylinder of hexahedra for the potential problem,
// and a long strip of quadrilaterals with randomly loaded edges. Each writes
// to a channel its caller opened, closes it and ends the run (status 0).
#include <cstdint>

namespace zirf {

// 110 nodes on 11 rings of radius 1.0 to 2.0, 100 quadrilaterals, potentials
// 1..11 at nodes 1..11.
[[noreturn]] void POTMESH2D(int IUNIT);

// 216 nodes on 6 rings of radius 1.0 to 2.0 and 6 layers of height 0 to 1 over
// a quarter turn, 125 hexahedra, potentials 1..36 on the inner surface.
[[noreturn]] void POTMESH3D(int IUNIT);

// 110,011 nodes of a strip 0.1 wide and 100 long, 100,000 quadrilaterals in
// rows of 10, and a surface record for every first or last element of a row
// that the random marks chose, with its outer edge. MARK is work space of at
// least 110,011 integers.
[[noreturn]] void STRIPMESH(int IUNIT, int32_t* MARK);

}  // namespace zirf
