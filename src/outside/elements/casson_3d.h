#pragma once
// The Casson viscosity law of the planar elements (elements/viscosity.h) on
// the 3D shear rate.
namespace zirf {

// The Casson law of the 3D shear rate, as VISCLAW3D's arguments; no trace.
void VISCASS3D(const double* PJ, const double* V, double& AMU, int N);

}  // namespace zirf
