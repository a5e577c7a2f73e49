#pragma once
// Element loops over rows cut into linear tetrahedra (split_rows.h):
// TETSPLIT8 for rows of 8 node words, TETSPLIT6 for rows of 6. Each call
// writes the prescribed values of the time into GNODE, rebuilds the wall-face
// counts INDEL (the hexahedral count of the rows' corners against LA.ID),
// hands every tetrahedron to TETELEM and runs the wall pass (PRISMWALL, into
// VNOD3) of every prism row; a pass that numbers no unknown (NEQ 0) forms no
// tetrahedron. Returns the list's material words; KKORAK and NPASS are not
// read.
#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

FluidMaterial TETSPLIT8(const LOOPARGSTET& LA, int KKORAK, int NPASS, int METOD);
FluidMaterial TETSPLIT6(const LOOPARGSTET& LA, int KKORAK, int NPASS, int METOD);

}  // namespace zirf
