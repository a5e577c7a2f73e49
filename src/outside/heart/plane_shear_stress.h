#pragma once
// The shear stress of heart/shear_stress.h in the plane form, on four nodes.
#include "heart/heart_tables.h"

namespace zirf {

// HOLZSTRESS2DSH on four nodes of two unknowns each (node by node): GX, GY the
// gradients of the four shape functions, M2 the 2 x 2 rotation (by columns,
// rows the directions), pair (1, 2) when IPAIR is 1, else (2, 1). The row goes
// to B (8 values); the shear is B . U.
void HOLZSTRESS2DSHP(const HeartTables& T, const double* GX, const double* GY, const double* U,
                     const double* M2, double* B, double& STRESS, double& SLOPE, int ILST,
                     int LEVEL, int IPAIR, int ISH);

}  // namespace zirf
