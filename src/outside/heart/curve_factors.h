#pragma once
// Hysteresis factors of the heart-wall curves: loading against reverse curve
// at the current stretch or shear, one way while the heart cycle loads and
// another while it reverses. Only the nodal-results routines use them.
#include "heart/heart_tables.h"

namespace zirf {

// Factors of the NCURVLEV(L) curves of level L = LEVELH(IDIR) of direction
// IDIR (1 fibre curves at LF; 2 and 3 sheet curves at LS and LN) into FACT1,
// FACT2 or FACT3 by IDIR: v_L / v_R while loading (or without hysteresis),
// (y_n - v_R) / (y_n - v_L) while reversing, y_n the last stress of the loading
// curve. A divisor of exactly zero gives 1; without reverse curves every
// factor is 1. NPTMAXSTR above 50 stops the run with its message on ILST.
void HOLZFACT(const HeartTables& T, const int* LEVELH, double LF, double LS, double LN,
              double* FACT1, double* FACT2, double* FACT3, int ILST, int IDIR);

// Factor of shear curve K of shear level LS at |SHEAR|: (v_L - y_1) / (v_R - y_1)
// while loading, (y_n - v_R) / (y_n - v_L) while reversing, y_1 and y_n the
// first and last stress of the reverse curve; a divisor of exactly zero gives
// 1, and so does a model without reverse shear curves.
void SHRFACT(const HeartTables& T, double SHEAR, double& FACTOR, int LS, int K);

}  // namespace zirf
