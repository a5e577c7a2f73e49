#pragma once
// Element loop of the segregated scheme (METOD 4) on tetrahedra of 4, 10 or
// 11 functions, called once per pass: the pass's kind is the only one
// numbered in ID, so each pass assembles the pressure operator (IPMASK 0) or
// the momentum operator of one velocity component (IPMASK 1 to 3).
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// Writes every prescribed value at TIME into GNODE, rebuilds the wall-face
// counts INDEL from the input codes ID2 (TETFCLR), then forms every element
// (tet_segregated_terms.h, segregated form), adds its wall shear to VNOD3 and
// assembles it by the solver switches (sparse when SOLPTR.ISPARS is 1); a
// pass that numbers no unknown (NEQ 0) forms only the wall shear. A
// non-zero domain word is the node whose pressure every pressure position of
// the element takes; one outside 1..NP stops the run with a message, as does
// NDIM other than 4, 10 or 11. Returns the list's material words. NPASS is not
// read.
FluidMaterial TETSEGR(const LOOPARGSTET& LA, int METOD, int NPASS, const int32_t* ID2);

}  // namespace zirf
