#pragma once
// Section tables of a solved flow through a straight tube along Z meshed with
// 8-node hexahedra in 100 element layers, the elements of a layer numbered
// consecutively. Line q = 1..99 compares the inlet layer with layer q: the
// pressure force between them, the wall-shear force on the wall up to layer
// q and a reference proportional to the distance. Each routine stops before
// it opens its file when the mesh is smaller than its layout.
#include "outside/tools/tube_walls.h"

namespace zirf {

// "ANG3D.TXT" (8D13.5), N = NET / 100 elements per layer: the Z distance of
// node word 8 of element 1 and node word 1 of layer q's first element;
// 2 (P1 A1 - P2 A2) of layers 0 and q; 2 W of the wall faces of layers 0..q;
// the distance times 0.56 pi C11; 0; 0; the wall area.
void TUBETAB(const TubeState& s, double C11);

// "RESISTANCE.TXT" (9D13.5) on the fixed layout of 100 elements and 116
// nodes per layer: the length along the node chain (twice); 2 W; the pressure
// drop from the inlet times twice the inlet area; the length of twice the X
// and Z sums of the nodal forces of the wall nodes (signed test on VZ) from
// node 117 on; the length times 264.6 pi / 0.9940814917161465.
void TUBERESIST(const TubeState& s);

}  // namespace zirf
