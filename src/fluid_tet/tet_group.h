#pragma once
// Checks shared by the tetrahedral loops before they form a group.
#include <cstdint>

namespace zirf {

// Stops the run with a message on the console and channel IUNIT when NDIM is
// not a kind of the tetrahedral family (4, 5, 8, 10 or 11 functions).
void tet_require_kind(int NDIM, int IUNIT);

// The fluid material of element IEL with domain word m; one outside
// 1..NMATT stops the run with a message on the console and channel IUNIT.
int tet_fluid_material(int m, int IEL, int IUNIT);

}  // namespace zirf
