#pragma once
// Pressure of the planar penalty form, p = -PENALT div v (with u / R added in
// axisymmetric models), at the reduced integration points of every element.
#include <cstdint>

namespace zirf {

// P(IDPRIT, NET): for each element the pressure at its points, r outer and s
// inner: the centre of a 4-node element, the 2 x 2 points of a 9-node one.
// The shape values are those of the coupled loop (viscosity AMI and density
// GUSM go to the shape routine); the hoop term uses the radius of the four
// corners.
// Meaningful only for PENALT > 1, which is when the step driver calls it.
void PRESGP2D(const double* GNODE, const int32_t* NEL, const double* CCORD, double* P, int INDAX,
              int NDIM, int IDPRIT, double PENALT, int NET, double AMI, int IIZLAZ, double GUSM,
              double AKT);

}  // namespace zirf
