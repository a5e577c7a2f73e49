#pragma once
// Deviatoric-volumetric terms of an 8-node heart element at one point: the
// normal stresses enter through their deviatoric parts and a mean stress from
// the compressibility curve through the volumetric row.
#include <cstdint>

namespace zirf {

// BV (9 x 24) and BT (10 x 24, rows 1..9 used) the local strain rows by
// columns, SIG the stresses (1..9), D the tangents (1..10, scaled in place by
// F, the normal ones by 2/3 F), EK (24 x 24) the stiffness and FE the forces,
// both accumulated, DB a 9 x 24 work array, FLAG the degrees of freedom taken
// (0 skips). With IVOL > 0 the mean stress and bulk modulus of COMPCURV
// (NPTMAXC points) at the volumetric strain EV enter force and stiffness; the
// curve is not read otherwise. NNODE nodes give 3 NNODE force entries.
void HOLZDEVSTF(const double* BV, const double* BT, const double* SIG, double* D,
                const double* COMPCURV, double* EK, double* DB, const int32_t* FLAG, double* FE,
                double F, int NNODE, int NPTMAXC, int IVOL, double EV);

}  // namespace zirf
