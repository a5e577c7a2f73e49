#pragma once

namespace zirf {

// Rotates the point (X, Y) in place about (XC, YC) by ANG radians.
void ROTPLN(double& X, double& Y, double XC, double YC, double ANG);

}  // namespace zirf
