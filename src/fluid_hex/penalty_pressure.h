#pragma once
// Pressure of the penalty formulation at element centres, once per step after
// the equilibrium iterations: p = -PENALT div v of the converged velocities.
#include <cstdint>

namespace zirf {

// Rows of NEL carry NDIM node words and the domain word; NDIM 8 (hexahedra,
// the rows the step driver passes), 4 or 10 (tetrahedra) are evaluated, other
// counts leave PRESEL untouched. The table PRESEL (NET rows of IDPRIT values)
// is cleared first, so that after the call the first value of every fluid row
// holds this step's -PENALT div v at the element centre, and the other values
// and the rows of solid elements hold 0. A degenerate element (Jacobian
// determinant below 1.0E-15 at its centre, reported by the shape routine) keeps
// 0. The fourth position (the driver passes ID) is not read; AMI and ILANG only
// reach the shape routine.
void PENPRESEL(const double* GNODE, const int32_t* NEL, const double* CCORD, const int32_t* ID,
               double* PRESEL, int NET, int NDIM, int IDPRIT, double PENALT, int IIZLAZ,
               double AMI);

}  // namespace zirf
