#pragma once
// Plain listings of arrays: force tables and one-value-per-line lists.
#include <cstdint>

namespace zirf {

// Fluid forces on NP nodes (pairs FX, FY per node) to the listing channel.
void FORCEPRT(const double* F, int NP, int IIZLAZ);

// N integers, or N reals, one per line.
void ILISTPRT(const int32_t* IA, int N, int IUNIT);
void RLISTPRT(const double* A, int N, int IUNIT);

// A table T(N, NC) of reals (first index fastest) under the fluid-force
// heading: each row as its number and its NC values.
void FORCETAB(const double* T, int N, int NC, int IUNIT);

}  // namespace zirf
