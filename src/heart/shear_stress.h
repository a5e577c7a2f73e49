#pragma once
// Shear stress of the heart-wall material for one pair of material axes from
// the tabulated shear curves.
#include "heart/heart_tables.h"

namespace zirf {

// At one point of an element of NODES nodes: G (3, NODES) the current
// gradients of the shape functions, U (3, NODES) the nodal displacements, M
// (3 x 3 by columns) the rotation whose rows are the current fibre, sheet and
// normal directions. Writes into row 3 + k of HOLZWRK.BL, k the pair number of
// the axes (I, J), the strain row of the current pair, e_I(a) (g_n . e_J). The
// amount of shear is that of the reference axes (HOLZWRK.Q0) under the
// reference gradients SOLKIN.DHDX0; STRESS and SLOPE come from loading curve
// (LEVEL, ISH) at its magnitude, odd in the shear. With ISHRTYPE 1 a curve
// that misses the origin is first scaled to pass through it, keeping its last
// point. NPTMAXSH above 50 stops the run with its message on ILST.
void HOLZSTRESS2DSH(const HeartTables& T, const double* G, const double* U, const double* M,
                    double& STRESS, double& SLOPE, int ILST, int LEVEL, int ISH, int I, int J,
                    int NODES);

// Copies loading shear curve (L, K) of N points into pairs XY. With ISHRTYPE 1
// and RESCALE, a curve whose stress at zero shear is not zero is scaled to
// pass through the origin, keeping its last point.
void copy_loading_shear_curve(const HeartTables& T, int L, int K, bool RESCALE, double* XY, int& N);

// Stops the run with its message on ILST when HEARTC.NPTMAXSH is above the 50
// points the shear curves may have.
void check_shear_points(int ILST);

// STRESS and SLOPE of loading shear curve (L, K) at the shear ESH, at its
// magnitude and odd in the shear; both are left alone where the curve has no
// segment.
void loading_shear_stress(const HeartTables& T, int L, int K, double ESH, double& STRESS,
                          double& SLOPE);

}  // namespace zirf
