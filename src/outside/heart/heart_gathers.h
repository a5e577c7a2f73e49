#pragma once
// Gathers of curves and per-point state for the heart-wall element routines,
// and the upward search of their curve brackets.
#include <cstdint>

namespace zirf {

// OUT pair i = TAB pair IP + (i - 1) STRIDE, i = 1..COUNT (pairs from 1).
void GATHPAIRS(const double* TAB, double* OUT, int IP, int STRIDE, int COUNT);

// Columns 1..3 of the 6 x 3 block OUT: the NCOMP values of point IP of S1, S2,
// S3 (NCOMP values per point). NCOMP above 6 stops the run.
void GATHSTATE(const double* S1, const double* S2, const double* S3, double* OUT, int IP,
               int NCOMP);

// The two-array form, into a 6 x 2 block.
void GATHSTATE2(const double* S1, const double* S2, double* OUT, int IP, int NCOMP);

// Moves bracket indices upward in ascending tables: IDX1(i) in TB(NB) for
// V3(i); IDX2(m, i), m = 1..NIDX, in TA(NA) for V1(i), V2(i), V2(i). An index
// whose entry lies below the value moves to the first entry above it, or to
// the table's end. NIDX above 3 stops the run.
void BRACKUP(const double* V1, const double* V2, const double* V3, int32_t* IDX2, int32_t* IDX1,
             const double* TA, const double* TB, int NITEM, int NA, int NB, int NIDX);

}  // namespace zirf
