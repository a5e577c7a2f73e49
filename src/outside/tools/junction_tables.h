#pragma once
// Section tables of a solved flow through a junction of three tube branches
// meshed with 8-node hexahedra. The layout comes from element 1: m =
// NEL(8,1) - NEL(5,1), NLAY = NP / (NEL(1,1) - NEL(5,1) - 1) - 1 element
// layers of EPL = NET / NLAY elements; within a layer the measuring block of
// branch k holds the local elements (k - 1) D + R + 1..k D, 2m - 2 rows of
// m - 1, R = (m - 1)(2m - 2), D = 2R. Line i = 0..2m - 3 takes row i of each
// block through all layers as the branch's section strip: its summed
// section-face areas (node words 1, 4, 8, 5) and mean element pressure.
//
// Each routine writes one record per line on channel 51 and stops before it
// opens the file when the layout does not fit the mesh.
#include "outside/tools/tube_walls.h"

namespace zirf {

// "ANG3D.TXT" (8D13.5): |X(NEL(2,e))| of strip 2's last element;
// 2 A3 (P2 - P1 - P3); 2 x the wall-shear force of the wall faces of every
// element outside the blocks' rows after row i; P2; 2 x that force of the
// blocks' rows 0..i.
void JUNCTAB(const TubeState& s);

// "ANG3D.TXT" (10D13.5): 2 |X(NEL(1,e))|; the two in-plane components of the
// pressure force for branches 120 degrees apart; 0; 0; the summed |NFORCE| of
// the wall nodes (signed test on VX) of the same elements as JUNCTAB.
void JUNCTAB120(const TubeState& s);

// "ANG3D33.TXT" (8D13.5): r/2; 2 A3 (P2 - P1 - P3); 2 x the wall-shear force
// of the elements whose centre lies in the band between the triangles T(XMAX)
// and T(r), r = (i + 1) 1.01 |XMIN| / (2 (m - 1)), XMAX and XMIN the extremes
// of X on the plane Y = 0; 2 x the part of it outside T(s), s twice line 0's
// position value.
void JUNCTAB33(const TubeState& s);

}  // namespace zirf
