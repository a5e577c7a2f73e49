#pragma once
// Non-Newtonian viscosity laws at an integration point.
#include <cstdint>

namespace zirf {

// The shear-thinning law of the hexahedral elements: from the strain rate of
// the velocity field (PJ 3 x N global derivatives, V the x, y, z velocity
// blocks of N) AMU := 0.0035 + 0.1565 (1 + (8.2 S)^0.64)^(-3.6992481203007523);
// a strain-rate magnitude S below 1.0E-8 leaves AMU as it was.
void VISCLAW3D(const double* PJ, const double* V, double& AMU, int N);

// The Casson law of the planar elements over the node count of VISC2D (DX, DY
// the derivatives, V the x then y velocity blocks): writes VISC2D.AMI and a
// trace line to the VISC2D channel; a shear rate below 1.0E-8 changes nothing.
void VISCASSON(const double* DX, const double* DY, const double* V);

// The strain-rate magnitude S = sqrt(D : D / 2) of the velocity field at a
// point, as VISCLAW3D reads it.
double strain_rate_magnitude(const double* PJ, const double* V, int N);

// The Casson viscosity (0.6125 + 0.174 sqrt(gamma))^2 / gamma of a shear rate
// gamma (not 0).
double casson_viscosity(double gamma);

}  // namespace zirf
