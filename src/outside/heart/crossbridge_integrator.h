#pragma once
// Time integration of the cross-bridge state of one material point over a
// load interval in which the fibre stretch and the calcium change linearly:
// trapezoidal sub-steps of the kinetic fractions and bridge strains, each with
// the contractile shortening iterated until the bridge force equals the force
// of the series element.
#include "outside/heart/crossbridge_model.h"

namespace zirf {

// Advances ST from its stored start values (LAMOLD, CAOLD) to LAMEND, CAEND
// over DT and leaves the active stress (kPa) and stiffness in it. Sub-steps of
// DTAU when DT is a whole number of them (within 1.0E-8), otherwise max(1,
// round(DT/DTAU)) equal sub-steps of DT. A force that is not a number stops
// the integration: the console gets its line, the stress and stiffness of the
// last completed sub-step are kept, and false is returned.
bool crossbridge_integrate(double CAEND, double LAMEND, double DT, XbState& ST);

// The same scheme with the single-precision parameters and helpers; stress
// and stiffness in the bridge's own units.
bool XBINTEGF(double CAEND, double LAMEND, double DT, XbState& ST);

// Single-precision helpers of XBINTEGF.
float QUADVAL(double B, double A, double C, double X);   // A X^2 + B X + C
float QUADROOT(double B, double A, double C, double F);  // root of QUADVAL = F, rising if positive
float HSLCHG(double TAU, double LAMO, double LAMN, double DT, double SL);  // half-sarcomere change
float LININT(double TAU, double CO, double CN, double DT);                 // linear interpolation

}  // namespace zirf
