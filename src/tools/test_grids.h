#pragma once
// Structured test meshes written as main-input sections to a unit the caller
// has opened (a unit nobody opened writes its default file "fort.N").
// Each closes the unit and ends the run.

namespace zirf {

// A plane channel 2.0 wide and 40.0 long in 4-node quadrilaterals, graded
// across the width, walls and inflow prescribed, a parabolic inflow.
[[noreturn]] void GENCHAN2D(int U);

// A block of 100 x 5 x 30 hexahedra of edge 10.0, three materials by layer,
// the temperature held on the top and bottom faces.
[[noreturn]] void GENSLAB3D(int U);

}  // namespace zirf
