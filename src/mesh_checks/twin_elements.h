#pragma once
// An element given twice under two numbers: the same corners listed again
// (in any order, with any centre, bubble or mid-side nodes). Both rows enter
// the equations, so every term of that element counts twice, and the flow
// comes out wrong with a normal end (a channel of 9-node rows with one row
// doubled: velocities 0.5 of the peak off).
#include "mesh_checks/mesh_group.h"

namespace zirf {

struct TwinElements {
  int first = 0;   // the lower number of the pair; 0: every element has its own corners
  int second = 0;  // the element that repeats its corners
};

// The pair whose second element comes first in the numbering. The rows are
// sorted by their corners.
TwinElements find_twin_elements(const MeshGroup& M);

}  // namespace zirf
