#pragma once
// Normal stress of the heart-wall material along one material direction from
// the tabulated stretch curves.
#include "heart/heart_tables.h"

namespace zirf {

// Direction IDIR (1 fibre, 2 sheet, 3 normal): the stress and the tangent of
// the loading curves of level LEVELH(IDIR) at the stretch LAM(IDIR),
// interpolated between the two curves whose ratios bracket RATIO1 (fibre and
// sheet) or RATIO2 (normal). Fibre curves go with table direction 1, sheet
// and normal with direction 2. Only STRESS(IDIR) and TANG(IDIR) are written.
// NPTMAXSTR above 50 stops the run with its message on ILST.
void HOLZSTRESS(const HeartTables& T, const int* LEVELH, const double* LAM, double RATIO1,
                double RATIO2, double* STRESS, double* TANG, int ILST, int IDIR);

// The stop of the stretch-curve routines for NPTMAXSTR above 50.
void check_stretch_points(int ILST);

}  // namespace zirf
